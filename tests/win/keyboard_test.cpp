/*
 * Checks the keyboard calls against a simulated Windows: sim_key queues presses or schedules them
 * for the next wait, and the tests compare the code read back, the log lines and the number of
 * platform calls made. A single code is pending at a time, 0 standing for none. wrKbHit and
 * wrKbQuit take in queued messages and leave the code in place, while wrKbGet waits if nothing is
 * pending, then returns the code and flushes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Debug.h"
#include "Error.h"
#include "Win/Win.h"
#include "backend.h"
#include "log.h"

using tarn_test::log_messages;
using tarn_test::log_since;
using Lines = std::vector<std::string>;

namespace {
class Keyboard : public tarn_test::Backend {};
}  // namespace

TEST_F(Keyboard, VirtualKeysGiveTheirCodes) {
  open_display();
  struct Case {
    uint32_t key;
    // Digits of the main row give 1100 plus the digit, with '0' counted as ten: 1110. Keys with no
    // code of their own, numpad digits included, give 9999, so the press still registers.
    int code;
  } cases[] = {
      {VK_RETURN, 1004}, {VK_ESCAPE, 2000},      {VK_SPACE, 1005}, {VK_LEFT, 1002}, {VK_UP, 1000},
      {VK_RIGHT, 1003},  {VK_DOWN, 1001},        {'0', 1110},      {'1', 1101},     {'5', 1105},
      {'9', 1109},       {VK_NUMPAD0 + 5, 9999}, {VK_F1, 9999},    {'A', 9999},     {VK_TAB, 9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    sim_key(c.key, 0, SIM_NOW);
    EXPECT_EQ(wrKbGet(), c.code);
    EXPECT_EQ(wrKbHit(), 0);  // consumed
  }
}

TEST_F(Keyboard, SystemKeysGiveNoCode) {
  open_display();
  sim_key(VK_F10, 1, SIM_NOW);
  // With 0 as second argument a letter gives 9999, as 'A' does above; as a system key it must
  // leave nothing pending.
  sim_key('X', 1, SIM_NOW);
  EXPECT_EQ(wrKbHit(), 0);
}

TEST_F(Keyboard, OnlyTheLatestKeyIsKeptAndPollsLeaveItPending) {
  open_display();
  sim_key(VK_UP, 0, SIM_NOW);
  sim_key(VK_DOWN, 0, SIM_NOW);
  EXPECT_EQ(wrKbHit(), 1);
  EXPECT_EQ(wrKbHit(), 1);
  EXPECT_EQ(wrKbQuit(), 0);
  EXPECT_EQ(wrKbGet(), 1001);
  // A held key repeats its press, also after a flush.
  sim_key(VK_UP, 0, SIM_NOW);
  // The press is still only queued here, so the flush has to take in waiting messages as well as
  // clear the code; otherwise the next poll would return 1.
  EXPECT_EQ(wrKbFlush(), 0);
  EXPECT_EQ(wrKbHit(), 0);
  sim_key(VK_UP, 0, SIM_NOW);
  EXPECT_EQ(wrKbGet(), 1000);
}

TEST_F(Keyboard, QuitComesFromEscapeAndFromClosing) {
  wrDisplay* d = open_display();
  EXPECT_EQ(wrKbQuit(), 0);
  sim_key(VK_ESCAPE, 0, SIM_NOW);
  EXPECT_EQ(wrKbQuit(), 1);
  // Clears the 2000 left by Escape, so that the next quit can only come from the close request.
  wrKbFlush();
  sim_close(window_of(d), SIM_NOW);
  EXPECT_EQ(wrKbQuit(), 1);
  EXPECT_EQ(wrKbGet(), 2000);
  // Closing asks; only display-free destroys the window.
  EXPECT_TRUE(is_live(window_of(d)));
  EXPECT_TRUE(window_info(window_of(d)).visible);
}

TEST_F(Keyboard, WaitSleepsUntilAKeyComes) {
  open_display();
  wrKbHit();  // takes the first paint, so that only the key can end the wait
  sim_key(VK_SPACE, 0, SIM_AT_NEXT_WAIT);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrKbGet(), 1005);
  // The key arrives during the first sleep; a wait that spun on polling would count 0.
  EXPECT_EQ(sim_calls_of("WaitMessage"), 1u);
  EXPECT_EQ(log_since(mark), (Lines{"ddraw keyboard-wait-key called", "(wrKbGet) key is 1005",
                                    "ddraw keyboard-flush called"}));
}

TEST_F(Keyboard, WaitReturnsAPendingCodeAtOnce) {
  open_display();
  sim_key('7', 0, SIM_NOW);
  EXPECT_EQ(wrKbHit(), 1);
  sim_key('8', 0, SIM_NOW);  // queued, but the wait does not pump
  // The bare verb is used because wrKbGet would also flush, losing both the 7 and the queued 8.
  EXPECT_EQ(wrSay("keyboard-wait-key"), 0);
  EXPECT_EQ(wrSayValue(), 1107);
  EXPECT_EQ(sim_calls_of("WaitMessage"), 0u);
  EXPECT_EQ(wrKbHit(), 1);  // still pending; this poll sees the 8
  EXPECT_EQ(wrSayValue(), 1108);
}

TEST_F(Keyboard, WaitWithoutADisplayAnswersAtOnce) {
  // A failed set-up's window is no display's: the key wait does not wait on it.
  struct Case {
    const char* name;
    // The failed display is not freed, so its window still exists when the key is requested.
    bool failed_display_kept;
    bool display_made_and_freed;
  } cases[] = {{"no display ever", false, false},
               {"every display freed", false, true},
               {"a failed set-up's window", true, false},
               {"a failed set-up's window, a display freed beside it", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.failed_display_kept) {
      sim_fail("IDirectDraw::CreateSurface", 1, DDERR_OUTOFMEMORY);
      wrNewDisplay(64, 48, "half made");
      ASSERT_EQ(wrError(), WR_ERROR_BACKEND);
    }
    if (c.display_made_and_freed) {
      wrDisplay* d = open_display();
      sim_key('1', 0, SIM_NOW);
      wrKbHit();  // a code is pending: the wait replaces it all the same
      wrFreeDisplay(d);
    }
    const size_t mark = log_messages().size();
    // With no display no key could end a sleep, so the answer is 9999; where a display was freed,
    // it replaces the pending 1101.
    EXPECT_EQ(wrKbGet(), 9999);
    EXPECT_EQ(log_since(mark), (Lines{"ddraw keyboard-wait-key called",
                                      "silly thing: no displays and app requesting keys...",
                                      "(wrKbGet) key is 9999", "ddraw keyboard-flush called"}));
    EXPECT_EQ(sim_calls_of("WaitMessage"), 0u);
  }
}

TEST_F(Keyboard, ResultCellIsReadWhenAsked) {
  open_display();
  EXPECT_EQ(wrSay("keyboard-last-key"), 0);
  EXPECT_EQ(wrSayValue(), 0);
  sim_key(VK_RETURN, 0, SIM_NOW);
  ddraw_pump_messages(nullptr);
  EXPECT_EQ(wrSayValue(), 1004);  // the cell now, not at the time of the verb
  // Verbs match by whole name: a mere prefix of keyboard-last-key is unknown.
  EXPECT_EQ(wrSay("keyboard-last"), WR_ERROR_NO_VERB);
  EXPECT_EQ(wrSayValue(), 1004);  // a miss keeps the result
}

TEST_F(Keyboard, KeyboardVerbsLeaveTheErrorAlone) {
  __wr_text("Cannot create clipper");
  __wr_error(200);
  EXPECT_EQ(wrSay("keyboard-flush"), 0);
  EXPECT_EQ(wrSay("keyboard-last-key"), 0);
  EXPECT_EQ(wrError(), 200);
  // The contrast: this verb does reset the error, so the 200 above survived because of the
  // keyboard verbs.
  EXPECT_EQ(wrSay("os-info"), 0);
  EXPECT_EQ(wrError(), 0);
}

TEST_F(Keyboard, ScreenSaverAndPowerRequestsAreSwallowed) {
  HWND hwnd = window_of(open_display());
  struct Case {
    // Windows keeps the low four bits of this value for itself, so they must be masked off before
    // comparing: 0xF143 still counts as SC_SCREENSAVE (0xF140), while 0xF180 is not
    // SC_MONITORPOWER (0xF170).
    WPARAM command;
    bool swallowed;
  } cases[] = {
      {SC_SCREENSAVE, true}, {SC_SCREENSAVE | 3, true},       {SC_MONITORPOWER | 2, true},
      {SC_CLOSE, false},     {SC_MONITORPOWER + 0x10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The count runs on across cases, and the window procedure returns 0 either way, so only the
    // difference shows whether a command was passed on.
    const uint64_t defaults = sim_calls_of("DefWindowProcW");
    EXPECT_EQ(ddraw_window_proc(hwnd, WM_SYSCOMMAND, c.command, 0), 0);
    EXPECT_EQ(sim_calls_of("DefWindowProcW") - defaults, c.swallowed ? 0u : 1u);
  }
  // The default course of SC_CLOSE is a close request.
  EXPECT_EQ(wrKbQuit(), 1);
}
