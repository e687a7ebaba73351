/*
 * Runs the checks of c_api.c, which is compiled as C, from GoogleTest and inspects what they leave
 * behind. The first two tests read the log back; the fixture test has C code reopen a display and
 * compares the result with the simulated window.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Display.h"
#include "backend.h"
#include "log.h"

extern "C" int c_api_checks(void);
extern "C" void c_say_display_new(wrDisplay* d);
extern "C" int c_log_once_to(const char* path);

TEST(CApi, CallsWorkFromC) {
  EXPECT_EQ(c_api_checks(), 0);
  const std::vector<std::string> lines = tarn_test::raw_log();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[lines.size() - 2],
                               std::regex(R"(\[file tests/c_api\.c line [0-9]+\]from C 5)")));
  EXPECT_EQ(tarn_test::log_messages().back(), "plain");
}

TEST(CApi, TheLogIsSentFromC) {
  EXPECT_EQ(c_log_once_to("from-c.log"), 0);
  EXPECT_EQ(tarn_test::log_messages("from-c.log"), std::vector<std::string>{"to from-c.log"});
}

class CApiDisplay : public tarn_test::Backend {};

TEST_F(CApiDisplay, PlainIntArgumentsFromCAreReadWhole) {
  // A display of the library's whose window is gone takes a new one.
  wrDisplay* d = open_display(100, 100);
  // Frees the window but leaves d itself usable, so c_say_display_new can give the same display a
  // new size, 320 x 240 in place of 100 x 100.
  wrSay("display-free", d);
  c_say_display_new(d);
  EXPECT_EQ(wrError(), 0);
  EXPECT_EQ(d->width, 320u);
  EXPECT_EQ(d->height, 240u);
  EXPECT_STREQ(d->title, "from C");
  const sim_window info = window_info(window_of(d));
  EXPECT_EQ(info.rect.right - info.rect.left, 320);
  EXPECT_EQ(info.rect.bottom - info.rect.top, 240);
  wrFreeDisplay(d);
}
