// The front end's display calls over the back end on the sim host.
#include "Display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Debug.h"
#include "alloc_fault.h"
#include "backend.h"
#include "log.h"
#include "tarn.h"

using tarn_test::log_messages;
using tarn_test::log_since;
using tarn_test::ptr_text;
using Lines = std::vector<std::string>;

namespace {
// The argument assertions are logged before the entering line, and the leaving line closes the
// call even when it fails. These strings are compared whole, so their padding counts too.
const std::string entering_new =
    "ENTERING: wrNewDisplay +++++++++++++++++++++++++++++++++++++++++++++";
const std::string leaving_new =
    "LEAVING: wrNewDisplay ----------------------------------------------";
const std::string entering_free =
    "ENTERING: wrFreeDisplay +++++++++++++++++++++++++++++++++++++++++++++";
const std::string leaving_free =
    "LEAVING: wrFreeDisplay ----------------------------------------------";

// The current level, read from which probe lines pass.
int current_level() {
  // Probes run from the highest level down, so the first to pass names the level: at level 2,
  // `probe 4' and `probe 3' are dropped, `probe 2' comes first, and substr(6) leaves "2". If none
  // passes the result is -2. The probes land in the log themselves, so a caller must compare its
  // own lines before calling this.
  const size_t mark = log_messages().size();
  for (int level : {4, 3, 2, 1, -1}) WR_LOG(level, "probe %d\n", level);
  const Lines passed = log_since(mark);
  return passed.empty() ? -2 : std::stoi(passed.front().substr(6));
}

// Gives the suite its name; the setup comes from Backend.
class Display : public tarn_test::Backend {};
}  // namespace

TEST_F(Display, NewDisplayAssertsItsArgumentsAndGoesOn) {
  wrDisplay* d = wrNewDisplay(0, 240, nullptr);
  // Copied before wrError is called, since that call can log a line and leaving_new would no
  // longer be last.
  const Lines lines = log_messages();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(
      Lines(lines.begin(), lines.begin() + 4),
      (Lines{" ASSERTION FAILED `(width > 0) && (height > 0)'", " ASSERTION FAILED `title != NULL'",
             entering_new, "(wrNewDisplay) new display of 0x240 title `(null)'"}));
  EXPECT_EQ(lines.back(), leaving_new);
  ASSERT_NE(d, nullptr);  // the record, all zeros: a 0-wide surface cannot be made
  EXPECT_EQ(wrError(), 200);
  EXPECT_STREQ(wrErrorText(), "Cannot create offscreen surface");
  EXPECT_EQ(d->width, 0u);
  wrFreeDisplay(d);
}

TEST_F(Display, ATitleCannotWriteALineOfItsOwn) {
  const char* lost = "(ddraw_window_proc) the session ends: the display is lost";
  // The title imitates a log record: a newline, a source marker, the message, a newline. Written
  // raw, it could be read back as a record equal to `lost'. The log must show each newline as the
  // two characters \n and the escape byte as the four characters \x1b, which keeps the text inside
  // the title's own line.
  const std::string title =
      std::string("game\n[file Src/Win/Win.cpp line 139]") + lost + "\n\x1b[2J";
  wrDisplay* d = wrNewDisplay(320, 240, title.c_str());
  ASSERT_EQ(wrError(), 0);
  const Lines messages = log_messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), std::string(lost)), 0);
  const std::string written =
      std::string("game\\n[file Src/Win/Win.cpp line 139]") + lost + "\\n\\x1b[2J";
  EXPECT_EQ(messages.at(1), "(wrNewDisplay) new display of 320x240 title `" + written + "'");
  EXPECT_EQ(messages.at(2), "ddraw display-new called: display " + tarn_test::address_text(d) +
                                ", 320x240 title `" + written + "'");
  wrFreeDisplay(d);
}

TEST_F(Display, NewDisplayWithoutMemoryReturnsNullAndSaysNothing) {
  __wr_set_debug_level(WR_LOG_DISPATCH);
  // The first allocation is the display record, so the call gives up before it reaches the back
  // end: no display-new line and no window.
  tarn_test::fail_allocation(1);
  EXPECT_EQ(wrNewDisplay(320, 240, "t"), nullptr);
  EXPECT_EQ(log_messages(),
            (Lines{entering_new, "(wrNewDisplay) new display of 320x240 title `t'",
                   " ASSERTION FAILED `d != NULL'",
                   "(__wr_text) setting error text to `Out of memory, or a size too large'",
                   "(__wr_error) setting error to 0x12C", leaving_new}));
  EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);
  EXPECT_EQ(sim_calls_of("CreateWindowExA"), 0u);
}

TEST_F(Display, FreeReleasesTheRecordAfterTheBackEnd) {
  wrDisplay* d = open_display();
  __wr_set_debug_level(WR_LOG_ALLOC);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrFreeDisplay(d), 0);
  const Lines lines = log_since(mark);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), entering_free);
  EXPECT_EQ(lines.back(), leaving_free);
  const std::string freed =
      "(__i__wr_free__) pointer " + ptr_text(d) + ", expression `d', file Src/Display.cpp";
  // Only the start is compared, as the source line and the comment follow it.
  EXPECT_EQ(lines[lines.size() - 2].substr(0, freed.size()), freed);
  // std::find gives end() when the line is absent; the distance is then lines.size(), which fails
  // the check below, so a missing teardown cannot pass.
  const auto teardown_end = std::find(lines.begin(), lines.end(), "im aliveN");
  EXPECT_LT(teardown_end - lines.begin(), static_cast<long>(lines.size()) - 2);
}

TEST_F(Display, NullArgumentsSayNoVerb) {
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
  // Returning early on a null argument must leave the debug level as it was set.
  EXPECT_EQ(current_level(), WR_LOG_DISPATCH);
  EXPECT_EQ(sim_call_count(), 0u);
  wrFreeFrame(f);
}

TEST_F(Display, PerFrameAndPollCallsAreSilentAndRestoreTheLevel) {
  wrDisplay* d = open_display();
  wrFrame* f = wrNewFrame(32, 20);
  for (int level : {4, 2, 1, -1, -2}) {
    SCOPED_TRACE(level);
    __wr_set_debug_level(level);
    const size_t mark = log_messages().size();
    const uint64_t locks = sim_calls_of("IDirectDrawSurface::Lock");
    EXPECT_EQ(wrShowFrame(d, f), 0);
    EXPECT_EQ(wrKbHit(), 0);
    EXPECT_EQ(wrKbQuit(), 0);
    uint32_t width = 0, height = 0;
    EXPECT_EQ(wrDisplaySize(d, &width, &height), 0);
    EXPECT_EQ(wrSetTitle(d, ("score " + std::to_string(level)).c_str()), 0);
    // Queues an event so that wrWaitEvent has one to return; the loop after it drains the rest.
    sim_key(VK_SPACE, 0, SIM_NOW);
    wrEvent event;
    EXPECT_EQ(wrWaitEvent(&event), 1);
    while (wrNextEvent(&event) == 1) {
    }
    // Compared before wrSay and current_level, which can write lines of their own.
    EXPECT_EQ(log_since(mark), Lines{});
    wrSay("keyboard-flush");
    EXPECT_EQ(sim_calls_of("IDirectDrawSurface::Lock"), locks + 1);  // the frame was drawn
    EXPECT_EQ(current_level(), level);
  }
  __wr_set_debug_level(WR_LOG_INITIAL);
  wrFreeFrame(f);
  wrFreeDisplay(d);
}
