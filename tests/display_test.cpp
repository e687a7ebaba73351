// The display and key calls with no display verbs in the table: each says its
// verb, which the dispatcher does not know.
#include "Display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Debug.h"
#include "alloc_fault.h"
#include "log.h"
#include "tarn.h"

using tarn_test::as_patterns;
using tarn_test::join;
using tarn_test::log_messages;
using tarn_test::log_since;
using tarn_test::ptr_text;
using Lines = std::vector<std::string>;

namespace {
const std::string entering_new =
    "ENTERING: wrNewDisplay +++++++++++++++++++++++++++++++++++++++++++++";
const std::string leaving_new =
    "LEAVING: wrNewDisplay ----------------------------------------------";
const std::string entering_free =
    "ENTERING: wrFreeDisplay +++++++++++++++++++++++++++++++++++++++++++++";
const std::string leaving_free =
    "LEAVING: wrFreeDisplay ----------------------------------------------";
const Lines no_verb = {"(__wr_text) setting error text to `Non existant verb in wrSay call'",
                       "(__wr_error) setting error to 0x6A"};

// The current level, read from which probe lines pass.
int current_level() {
  const size_t mark = log_messages().size();
  for (int level : {4, 3, 2, 1, -1}) WR_LOG(level, "probe %d\n", level);
  const Lines passed = log_since(mark);
  return passed.empty() ? -2 : std::stoi(passed.front().substr(6));
}
}  // namespace

TEST(Display, NewDisplaySaysDisplayNewBetweenItsLines) {
  const size_t mark = log_messages().size();
  wrDisplay* d = wrNewDisplay(320, 240, "32x20 effect");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(log_since(mark),
            join({{entering_new, "(wrNewDisplay) new display of 320x240 title `32x20 effect'"},
                  no_verb,
                  {leaving_new}}));
  EXPECT_EQ(wrError(), WR_ERROR_NO_VERB);
  EXPECT_EQ(d->width, 0u);  // nothing filled it
  EXPECT_EQ(d->title, nullptr);
  wrFreeDisplay(d);
}

TEST(Display, NewDisplayAssertsItsArguments) {
  wrDisplay* d = wrNewDisplay(0, 240, nullptr);
  EXPECT_EQ(log_messages(), join({{" ASSERTION FAILED `(width > 0) && (height > 0)'",
                                   " ASSERTION FAILED `title != NULL'", entering_new,
                                   "(wrNewDisplay) new display of 0x240 title `(null)'"},
                                  no_verb,
                                  {leaving_new}}));
  wrFreeDisplay(d);
}

TEST(Display, NewDisplayWithoutMemoryReturnsNullAndSaysNothing) {
  __wr_set_debug_level(WR_LOG_DISPATCH);
  tarn_test::fail_allocation(1);
  EXPECT_EQ(wrNewDisplay(320, 240, "t"), nullptr);
  EXPECT_EQ(log_messages(),
            (Lines{entering_new, "(wrNewDisplay) new display of 320x240 title `t'",
                   " ASSERTION FAILED `d != NULL'",
                   "(__wr_text) setting error text to `Out of memory, or a size too large'",
                   "(__wr_error) setting error to 0x12C", leaving_new}));
  EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);
}

TEST(Display, FreeDisplaySaysDisplayFreeAndReleasesTheRecord) {
  wrDisplay* d = wrNewDisplay(320, 240, "t");
  __wr_set_debug_level(WR_LOG_ALLOC);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrFreeDisplay(d), 0);
  const Lines expected = {
      entering_free,
      "(wrSay) application says `display-free'",
      "(wrSay) `display-free' is NOT a valid verb",
      no_verb[0],
      no_verb[1],
      "(__i__wr_free__) pointer " + ptr_text(d) +
          ", expression `d', file Src/Display.cpp, line {int}, comment `a wrDisplay'",
      leaving_free,
  };
  EXPECT_EQ(as_patterns(log_since(mark), expected), expected);
}

TEST(Display, NullArgumentsSayNoVerb) {
  __wr_set_debug_level(WR_LOG_DISPATCH);
  wrFrame* f = wrNewFrame(1, 1);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrFreeDisplay(nullptr), 0);
  EXPECT_EQ(wrShowFrame(nullptr, nullptr), 0);
  EXPECT_EQ(wrShowFrame(nullptr, f), 0);
  EXPECT_EQ(log_since(mark),
            (Lines{" ASSERTION FAILED `d != NULL'", entering_free, leaving_free,
                   " ASSERTION FAILED `d != NULL'", " ASSERTION FAILED `f != NULL'",
                   " ASSERTION FAILED `d != NULL'"}));
  EXPECT_EQ(current_level(), WR_LOG_DISPATCH);
  wrFreeFrame(f);
}

TEST(Display, PerFrameAndPollCallsAreSilentAndRestoreTheLevel) {
  wrDisplay* d = wrNewDisplay(320, 240, "t");
  wrFrame* f = wrNewFrame(32, 20);
  for (int level : {4, 2, 1, -1, -2}) {
    SCOPED_TRACE(level);
    __wr_set_debug_level(level);
    const size_t mark = log_messages().size();
    EXPECT_EQ(wrShowFrame(d, f), 0);
    EXPECT_EQ(wrKbHit(), 0);
    EXPECT_EQ(wrKbQuit(), 0);
    EXPECT_EQ(log_since(mark), Lines{});
    EXPECT_EQ(current_level(), level);
  }
  __wr_set_debug_level(WR_LOG_INITIAL);
  wrFreeFrame(f);
  wrFreeDisplay(d);
}

TEST(Keyboard, GetSaysWaitThenFlush) {
  __wr_set_debug_level(WR_LOG_DISPATCH);
  EXPECT_EQ(wrKbGet(), 0);
  EXPECT_EQ(log_messages(),
            join({{"(wrSay) application says `keyboard-wait-key'",
                   "(wrSay) `keyboard-wait-key' is NOT a valid verb"},
                  no_verb,
                  {"(wrKbGet) key is 0", "(wrSay) application says `keyboard-flush'",
                   "(wrSay) `keyboard-flush' is NOT a valid verb"},
                  no_verb}));
  EXPECT_EQ(wrKbFlush(), WR_ERROR_NO_VERB);  // wrSay's own status
}
