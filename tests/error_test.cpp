/*
 * Checks the library's error state, a code and a text pointer, through the setters __wr_text and
 * __wr_error and the readers wrError and wrErrorText. These calls log what they do, so the tests
 * compare both the values and the whole log in call order. The tests do no reset of their own:
 * each needs an empty log at its start, and the first also needs a clear error state.
 */
#include "Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log.h"
#include "tarn.h"

using tarn_test::log_messages;
using Lines = std::vector<std::string>;

TEST(ErrorState, StartsClear) {
  EXPECT_EQ(wrError(), 0);
  EXPECT_EQ(wrErrorText(), nullptr);
  EXPECT_EQ(log_messages(),
            (Lines{"wrError called, returning 0", "wrErrorText called, returning `(null)'"}));
}

TEST(ErrorState, CodeZeroClearsTheText) {
  __wr_text("Cannot create clipper");
  __wr_error(0);
  EXPECT_EQ(wrError(), 0);
  EXPECT_EQ(wrErrorText(), nullptr);
  // Setting 0 logs the code first and then the line __wr_text writes for a null text.
  EXPECT_EQ(log_messages(), (Lines{
                                "(__wr_text) setting error text to `Cannot create clipper'",
                                "(__wr_error) setting error to 0x0",
                                "(__wr_text) setting error text to `(null)'",
                                "wrError called, returning 0",
                                "wrErrorText called, returning `(null)'",
                            }));
}

TEST(ErrorState, OtherCodesKeepTheTextAndStick) {
  // Static, so the stored pointer stays valid after the test returns.
  static const char text[] = "Cannot create clipper";
  __wr_text(text);
  __wr_error(200);
  __wr_error(106);
  EXPECT_EQ(wrError(), 106);
  EXPECT_EQ(wrErrorText(), text);  // the pointer itself, never a copy
  // A second read gives the same code: reading does not reset it.
  EXPECT_EQ(wrError(), 106);
  EXPECT_EQ(log_messages(), (Lines{
                                "(__wr_text) setting error text to `Cannot create clipper'",
                                "(__wr_error) setting error to 0xC8",
                                "(__wr_error) setting error to 0x6A",
                                "wrError called, returning 106",
                                "wrErrorText called, returning `Cannot create clipper'",
                                "wrError called, returning 106",
                            }));
}

TEST(ErrorState, NoMemorySetsTextThenCode) {
  __wr_error_no_memory();
  EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);
  EXPECT_STREQ(wrErrorText(), "Out of memory, or a size too large");
  // The setter logs the code in hex and the reader in decimal: 0x12C is 256 + 32 + 12 = 300.
  EXPECT_EQ(log_messages(),
            (Lines{
                "(__wr_text) setting error text to `Out of memory, or a size too large'",
                "(__wr_error) setting error to 0x12C",
                "wrError called, returning 300",
                "wrErrorText called, returning `Out of memory, or a size too large'",
            }));
}
