// The sample program's own WinMain, run while the verb table holds no display
// verbs: making the display fails, and the program ends with status 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "leaks.h"
#include "log.h"
#include "platform.h"

TEST(Sample, EndsWithStatusOneWhenNoDisplayCanBeMade) {
  char command_line[] = "";
  // The program frees nothing on this path: the process end takes the display record.
  EXPECT_EQ(tarn_test::ignoring_leaks(
                [&] { return WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOW); }),
            1);
  EXPECT_EQ(tarn_test::log_messages(),
            (std::vector<std::string>{
                "ENTERING: wrNewDisplay +++++++++++++++++++++++++++++++++++++++++++++",
                "(wrNewDisplay) new display of 320x240 title `32x20 effect'",
                "(__wr_text) setting error text to `Non existant verb in wrSay call'",
                "(__wr_error) setting error to 0x6A",
                "LEAVING: wrNewDisplay ----------------------------------------------",
                "wrError called, returning 106",
            }));
}
