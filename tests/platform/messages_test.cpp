// The message queue: sent against posted, WM_PAINT, the window filter,
// destruction, the default handling, translation and waiting.
#include "fixture.h"

using namespace platform_test;

using Messages = Platform;

// Exercises the message queue by scheduling input with the sim_ calls, retrieving it with
// PeekMessageA or pump, and comparing the lines that the window procedure logged. Calling seen
// returns those lines and clears them, so a bare call discards the noise of the setup. With
// answer_with a test supplies a message's result itself, and an empty optional leaves the message
// to the usual handling.
TEST_F(Messages, CreationIsSentInsideTheCallAndPostedInputWaitsForPeek) {
  HWND returned = nullptr;
  HWND created = nullptr;
  answer_with([&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_CREATE) {
      created = w;
      EXPECT_EQ(returned, nullptr);  // CreateWindowExA has not returned yet
    }
    return std::nullopt;
  });
  returned = open_shown("a");
  EXPECT_EQ(created, returned);
  seen();
  sim_key(VK_ESCAPE, 0, SIM_NOW);
  EXPECT_EQ(seen(), Lines{});
  pump();
  // The character is posted while the key is being pumped, yet still comes before the paint that
  // was pending all along.
  EXPECT_EQ(seen(), (Lines{"a WM_KEYDOWN 0x1b", "a WM_CHAR 0x1b", "a WM_PAINT"}));
}

TEST_F(Messages, PaintComesLastAndStaysUntilValidated) {
  const HWND a = open_shown("a");
  sim_key(VK_SPACE, 0, SIM_NOW);
  MSG m;
  // The key is taken but not translated, so no WM_CHAR is queued and the paint is next.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  // PM_REMOVE does not use up a WM_PAINT: it comes back for as long as the update region is not
  // empty.
  for (int i = 0; i < 2; i++) {
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, a);
    EXPECT_EQ(m.message, WM_PAINT);
  }
  PAINTSTRUCT ps{};
  // BeginPaint empties the update region, which is what ends the repeated WM_PAINT.
  EXPECT_NE(BeginPaint(a, &ps), nullptr);
  EXPECT_EQ(ps.rcPaint.right, 310);
  EXPECT_EQ(ps.rcPaint.bottom, 210);
  EXPECT_TRUE(EndPaint(a, &ps));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_NE(BeginPaint(a, &ps), nullptr);
  EXPECT_EQ(ps.rcPaint.right, 0);  // nothing left to paint
  seen();
  EXPECT_TRUE(UpdateWindow(a));
  EXPECT_EQ(seen(), Lines{});  // an empty update region paints nothing
  sim_expose(a, SIM_NOW);
  // The range admits only WM_KEYDOWN, so the paint is not returned here and is left for
  // UpdateWindow to send directly.
  EXPECT_FALSE(PeekMessageA(&m, a, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
  EXPECT_TRUE(UpdateWindow(a));
  EXPECT_EQ(seen(), (Lines{"a WM_PAINT"}));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // the default handling validated
}

TEST_F(Messages, PeekWithAWindowTakesOnlyThatWindowsMessagesAndTheRangeFilters) {
  answer_with([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_CLOSE) return 0;  // keep the windows
    return std::nullopt;
  });
  const HWND a = open_shown("a");
  const HWND b = open_shown("b");
  // Clears the paints of both windows, which would otherwise turn the expected empty peeks below
  // into hits.
  pump();
  sim_close(a, SIM_NOW);
  sim_close(b, SIM_NOW);
  sim_key(VK_UP, 0, SIM_NOW);  // to b, which has the focus
  MSG m;
  // The key was queued last, but the range passes over both earlier close requests and leaves them
  // in place.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
  EXPECT_EQ(m.wParam, VK_UP);
  ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
  EXPECT_EQ(m.message, WM_CLOSE);
  EXPECT_FALSE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
  // PM_NOREMOVE leaves the request queued, so the next peek finds it again.
  ASSERT_TRUE(PeekMessageA(&m, a, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_CLOSE);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, a);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, DestructionDropsTheWindowsMessagesAndNoProcedureRunsForItAfterwards) {
  const HWND a = open_shown("a");
  const HWND b = open_shown("b");
  pump();
  sim_close(a, SIM_NOW);
  sim_key(VK_RETURN, 0, SIM_NOW);  // to b
  MSG for_a;
  // Keeps a copy of the message, to be dispatched after its window is gone.
  ASSERT_TRUE(PeekMessageA(&for_a, a, 0, 0, PM_NOREMOVE));
  seen();
  EXPECT_TRUE(DestroyWindow(a));
  EXPECT_EQ(seen(), (Lines{"a WM_DESTROY"}));
  EXPECT_EQ(DispatchMessageA(&for_a), 0);
  // For a live window this would start the close sequence; for a destroyed one it gives 0 and logs
  // nothing.
  EXPECT_EQ(DefWindowProcA(a, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));  // a's close request is gone
  EXPECT_EQ(m.hwnd, b);
  EXPECT_EQ(m.message, WM_KEYDOWN);
  pump();
  EXPECT_EQ(seen(), (Lines{"b WM_KEYDOWN 0xd", "b WM_CHAR 0xd"}));
  EXPECT_FALSE(DestroyWindow(a));
  EXPECT_TRUE(window_info(b).visible);
}

TEST_F(Messages, DefaultHandlingClosesOnSysCommandCloseAndIgnoresTheScreenSaver) {
  open_shown("a");
  const HWND b = open_shown("b");
  pump();
  seen();
  // The low four bits of a system command are not part of it: SC_SCREENSAVE | 3 arrives as 0xf143
  // and must still be recognised.
  sim_syscommand(b, SC_SCREENSAVE | 3, SIM_NOW);
  sim_syscommand(b, SC_MONITORPOWER | 2, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"b WM_SYSCOMMAND 0xf143", "b WM_SYSCOMMAND 0xf172"}));
  sim_syscommand(b, SC_CLOSE, SIM_NOW);
  pump();
  // The default handling turns SC_CLOSE into WM_CLOSE, and that into destruction; activation and
  // focus then pass to the remaining window.
  EXPECT_EQ(seen(), (Lines{"b WM_SYSCOMMAND 0xf060", "b WM_CLOSE", "b WM_DESTROY",
                           "a WM_ACTIVATE 0x1 b", "a WM_SETFOCUS b"}));
}

TEST_F(Messages, TranslationPostsTheKeysCharacterAndDispatchGivesTheProceduresResult) {
  // Letters come out in lower case as Shift is up: 'A' 0x41 gives 0x61. Numpad 3 is key 0x63 but
  // character 0x33. Arrow and function keys give no character.
  struct Case {
    UINT key;
    int system;
    Lines expected;
  } cases[] = {
      {VK_ESCAPE, 0, {"a WM_KEYDOWN 0x1b", "a WM_CHAR 0x1b"}},
      {'A', 0, {"a WM_KEYDOWN 0x41", "a WM_CHAR 0x61"}},
      {'7', 0, {"a WM_KEYDOWN 0x37", "a WM_CHAR 0x37"}},
      {VK_NUMPAD0 + 3, 0, {"a WM_KEYDOWN 0x63", "a WM_CHAR 0x33"}},
      {VK_LEFT, 0, {"a WM_KEYDOWN 0x25"}},
      {VK_F1, 0, {"a WM_KEYDOWN 0x70"}},
      {'X', 1, {"a WM_SYSKEYDOWN 0x58", "a WM_SYSCHAR 0x78"}},
      {VK_F10, 1, {"a WM_SYSKEYDOWN 0x79"}},
  };
  open_shown("a");
  pump();
  seen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    sim_key(c.key, c.system, SIM_NOW);
    pump();
    EXPECT_EQ(seen(), c.expected);
  }
  // Set only after the table has run, since it would answer the key messages there as well.
  answer_with([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_KEYDOWN) return 1234;
    return std::nullopt;
  });
  sim_key(VK_SPACE, 0, SIM_NOW);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(DispatchMessageA(&m), 1234);
}

TEST_F(Messages, WaitReturnsAtOnceWithSomethingToRetrieveAndDeliversInputAtTheNextWait) {
  open_shown("a");
  pump();
  // The pump that follows does not bring this key; only a wait does.
  sim_key(VK_SPACE, 0, SIM_AT_NEXT_WAIT);
  pump();
  open_shown("b");  // an update region to retrieve
  seen();
  EXPECT_TRUE(WaitMessage());
  pump();
  // No key line here: the first wait returned for the paint and left the scheduled key alone.
  EXPECT_EQ(seen(), (Lines{"b WM_PAINT"}));
  EXPECT_TRUE(WaitMessage());
  // The second wait only queues the key; the procedure runs when it is pumped, in b, which has the
  // focus by then.
  EXPECT_EQ(seen(), Lines{});
  pump();
  EXPECT_EQ(seen(), (Lines{"b WM_KEYDOWN 0x20", "b WM_CHAR 0x20"}));
}

using MessagesDeathTest = Platform;

// EXPECT_DEATH runs its statement in a child process, so the test itself lives on and can schedule
// a key for the second check. That key is due after five frames, and a waiting program presents
// none.
TEST_F(MessagesDeathTest, WaitWithNothingDueEndsTheProgramLoudly) {
  open_shown("a");
  pump();
  EXPECT_DEATH(WaitMessage(), "sim: WaitMessage with no input due: the program would wait");
  sim_key(VK_SPACE, 0, 5);
  EXPECT_DEATH(WaitMessage(), "scheduled after presented frames can never come");
}
