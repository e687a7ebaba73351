// Input from the sim host: where keys and characters go, what key and mouse
// messages carry, when scheduled input arrives, activation, moves and
// exposure from outside; reset and the process end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fixture.h"

using namespace platform_test;

using Input = Platform;

// Takes away one receiver after another: first the focus, then the active window, until only the
// topmost window p is left to hear the keys.
TEST_F(Input, KeysGoToTheFocusWindowElseTheActiveElseTheTopmost) {
  const HWND a = open_shown("a");
  open("p", WS_EX_TOPMOST, WS_POPUP, 0, 0, 640, 480);  // topmost, never shown nor active
  pump();
  seen();
  sim_key('1', 0, SIM_NOW);
  sim_key_up('1', 0, SIM_NOW);
  sim_char('!', SIM_NOW);
  pump();
  // The key's own character, posted, comes before the input queued after the key.
  EXPECT_EQ(seen(),
            (Lines{"a WM_KEYDOWN 0x31", "a WM_CHAR 0x31", "a WM_KEYUP 0x31", "a WM_CHAR 0x21"}));
  // Only the focus goes; a stays active and is next in line for the keys. The call to seen drops
  // the message this causes.
  SetFocus(nullptr);
  seen();
  sim_key('2', 0, SIM_NOW);
  // The second argument says that Alt is down, which turns the release into WM_SYSKEYUP while the
  // press before it stays an ordinary WM_KEYDOWN.
  sim_key_up('2', 1, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_KEYDOWN 0x32", "a WM_CHAR 0x32", "a WM_SYSKEYUP 0x32"}));
  // With a inactive there is neither a focus nor an active window, so the key falls to p although
  // p was never shown.
  sim_activate(a, WA_INACTIVE, 0, SIM_NOW);
  sim_key('3', 0, SIM_NOW);
  sim_char('#', SIM_NOW);
  pump();
  // There is no WM_KILLFOCUS for a, because its focus was already taken by SetFocus(nullptr).
  EXPECT_EQ(seen(), (Lines{"a WM_ACTIVATE 0x0 -", "p WM_KEYDOWN 0x33", "p WM_CHAR 0x33",
                           "p WM_CHAR 0x23"}));
}

// What the procedure received, with lParam whole.
struct Received {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  // Comparing vectors of Received with EXPECT_EQ needs this; the default compares all three
  // members.
  bool operator==(const Received&) const = default;
};

// GoogleTest finds this through the type's namespace, so it must stay in the same one as Received.
// Without it a failure would print the raw bytes.
void PrintTo(const Received& r, std::ostream* os) {
  *os << std::hex << "{0x" << r.message << ", 0x" << r.wparam << ", 0x" << r.lparam << "}";
}

// The low word of lParam is the repeat count, here 1. Bit 29 (0x20000000) is Alt, bit 30
// (0x40000000) says the key was down before, and bit 31 (0x80000000) marks a release. A release
// with Alt sets all three: 0xE0000001.
TEST_F(Input, KeyMessagesCarryTheRepeatCountAltPreviousStateAndTransition) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as these lambdas capture nothing.
    void (*send)();
    Received expected;
  } cases[] = {
      {"press", [] { sim_key('A', 0, SIM_NOW); }, {WM_KEYDOWN, 'A', 0x00000001}},
      {"repeat", [] { sim_key_repeat('A', 0, SIM_NOW); }, {WM_KEYDOWN, 'A', 0x40000001}},
      {"release", [] { sim_key_up('A', 0, SIM_NOW); }, {WM_KEYUP, 'A', 0xC0000001}},
      {"system press", [] { sim_key(VK_F10, 1, SIM_NOW); }, {WM_SYSKEYDOWN, VK_F10, 0x20000001}},
      {"system repeat",
       [] { sim_key_repeat(VK_MENU, 1, SIM_NOW); },
       {WM_SYSKEYDOWN, VK_MENU, 0x60000001}},
      {"system release", [] { sim_key_up('X', 1, SIM_NOW); }, {WM_SYSKEYUP, 'X', 0xE0000001}},
      {"character", [] { sim_char('x', SIM_NOW); }, {WM_CHAR, 'x', 0x00000001}},
  };
  open_shown("a");
  // Empties the queue of what opening the window left there, so that the single peek for each case
  // below finds the key.
  pump();
  std::vector<Received> received;
  // Only looks on: nullopt sends the message on to the default procedure.
  answer_with([&](HWND, UINT message, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
    received.push_back({message, wparam, lparam});
    return std::nullopt;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received.clear();
    c.send();
    MSG m;
    // Taken and dispatched by hand, without TranslateMessage: pump would turn the press of A into
    // a WM_CHAR as well, and received would hold two entries.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    DispatchMessageA(&m);
    EXPECT_EQ(received, std::vector<Received>{c.expected});
  }
}

TEST_F(Input, ACharacterIsItsCodePointUpTo255AndAQuestionMarkBeyond) {
  // 0xFF and 0x100 are the two sides of the limit. 0x1F600 needs two UTF-16 units and gives two
  // question marks, while 0x110000, past the last code point 0x10FFFF, gives one.
  const struct {
    uint32_t code_point;
    Lines heard;
  } cases[] = {{'a', {"a WM_CHAR 0x61"}},
               {0xE9, {"a WM_CHAR 0xe9"}},
               {0xFF, {"a WM_CHAR 0xff"}},
               {0x100, {"a WM_CHAR 0x3f"}},
               {0x20AC, {"a WM_CHAR 0x3f"}},
               {0x1F600, {"a WM_CHAR 0x3f", "a WM_CHAR 0x3f"}},  // each half of the pair
               {0x110000, {"a WM_CHAR 0x3f"}}};
  open_shown("a");
  pump();
  seen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code_point);
    sim_char(c.code_point, SIM_NOW);
    pump();  // translating a character makes nothing more
    EXPECT_EQ(seen(), c.heard);
  }
}

TEST_F(Input, TheWideFunctionsHandOutACharacterAsUtf16AndEachDispatchAsItsWindowHearsIt) {
  // A character beyond 255 arrives whole only if both the function that takes it and the class of
  // the window are wide; either one being narrow makes it 0x3f. Characters up to 255 look the same
  // in all three columns.
  const struct {
    uint32_t code_point;
    // A code point above 0xFFFF comes as a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
    // upper ten bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00. A lone half
    // passes unchanged, and a value past 0x10FFFF becomes 0xFFFD.
    Lines wide;    // a window of the wide class, the wide functions
    Lines narrow;  // a window of the narrow class, the wide functions
    Lines peeked;  // a window of the wide class, the narrow functions
  } cases[] = {
      {'a', {"w WM_CHAR 0x61"}, {"n WM_CHAR 0x61"}, {"w WM_CHAR 0x61"}},
      {0xE9, {"w WM_CHAR 0xe9"}, {"n WM_CHAR 0xe9"}, {"w WM_CHAR 0xe9"}},
      {0x20AC, {"w WM_CHAR 0x20ac"}, {"n WM_CHAR 0x3f"}, {"w WM_CHAR 0x3f"}},
      {0x65E5, {"w WM_CHAR 0x65e5"}, {"n WM_CHAR 0x3f"}, {"w WM_CHAR 0x3f"}},
      {0x1F600,
       {"w WM_CHAR 0xd83d", "w WM_CHAR 0xde00"},
       {"n WM_CHAR 0x3f", "n WM_CHAR 0x3f"},
       {"w WM_CHAR 0x3f", "w WM_CHAR 0x3f"}},
      {0x10FFFF,
       {"w WM_CHAR 0xdbff", "w WM_CHAR 0xdfff"},
       {"n WM_CHAR 0x3f", "n WM_CHAR 0x3f"},
       {"w WM_CHAR 0x3f", "w WM_CHAR 0x3f"}},
      {0xDC00, {"w WM_CHAR 0xdc00"}, {"n WM_CHAR 0x3f"}, {"w WM_CHAR 0x3f"}},  // a half alone
      {0x110000, {"w WM_CHAR 0xfffd"}, {"n WM_CHAR 0x3f"}, {"w WM_CHAR 0x3f"}},
  };
  const HWND n = open_shown("n");
  const HWND w = open_wide("w");
  // What the window hears of the character typed with the focus on it.
  const auto typed = [&](HWND to, uint32_t code_point, bool wide) {
    // The character goes to the window with the focus. The pump and the seen after this remove the
    // messages of the focus change, so that the result holds characters only.
    SetFocus(to);
    wide ? pump_wide() : pump();
    seen();
    sim_char(code_point, SIM_NOW);
    wide ? pump_wide() : pump();
    return seen();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code_point);
    // The three calls cover wide window with wide pump, narrow window with wide pump, and wide
    // window with narrow pump.
    EXPECT_EQ(typed(w, c.code_point, true), c.wide);
    EXPECT_EQ(typed(n, c.code_point, true), c.narrow);
    EXPECT_EQ(typed(w, c.code_point, false), c.peeked);
  }
}

// The low word of wParam holds the buttons down after the event: left 0x1, right 0x2, middle 0x10,
// X1 0x20, X2 0x40. With right, middle and X1 held it is 0x32, and pressing X1 puts 1 in the high
// word, hence 0x10032.
TEST_F(Input, MouseMessagesCarryTheButtonsHeldAfterThemAndTheClientPoint) {
  const HWND b = open_shown("b");
  const HWND a = open_shown("a");  // active: its presses activate nothing
  pump();
  seen();
  // The cases build on each other: buttons pressed in one stay held in the next, even over another
  // window, so they cannot be reordered or run alone.
  struct Case {
    const char* name;
    // A std::function, because the lambdas capture the window handles and so do not convert to
    // plain pointers.
    std::function<void()> send;
    // Coordinates keep their low 16 bits, read as signed: 70000 - 65536 is 4464, and -70000 +
    // 65536 is -4464. A point outside the client area, such as -5,400, still goes to the window
    // named in the call.
    Lines heard;
  } cases[] = {
      // A move sets the cursor first, its hit-test code HTCLIENT with the message.
      {"move",
       [&] { sim_mouse_move(a, 10, 20, SIM_NOW); },
       {"a WM_SETCURSOR a 1 0x200", "a WM_MOUSEMOVE 0x0 10,20"}},
      {"left down",
       [&] { sim_mouse_button(a, 1, 1, 10, 20, SIM_NOW); },
       {"a WM_LBUTTONDOWN 0x1 10,20"}},
      {"right down",
       [&] { sim_mouse_button(a, 2, 1, 11, 21, SIM_NOW); },
       {"a WM_RBUTTONDOWN 0x3 11,21"}},
      {"dragged outside",
       [&] { sim_mouse_move(a, -5, 400, SIM_NOW); },
       {"a WM_SETCURSOR a 1 0x200", "a WM_MOUSEMOVE 0x3 -5,400"}},
      {"middle down",
       [&] { sim_mouse_button(a, 3, 1, -5, 400, SIM_NOW); },
       {"a WM_MBUTTONDOWN 0x13 -5,400"}},
      {"left up", [&] { sim_mouse_button(a, 1, 0, 0, 0, SIM_NOW); }, {"a WM_LBUTTONUP 0x12 0,0"}},
      // The side buttons name themselves in the high word.
      {"X1 down",
       [&] { sim_mouse_button(a, 4, 1, 3, 4, SIM_NOW); },
       {"a WM_XBUTTONDOWN 0x10032 3,4"}},
      {"X2 down",
       [&] { sim_mouse_button(a, 5, 1, 3, 4, SIM_NOW); },
       {"a WM_XBUTTONDOWN 0x20072 3,4"}},
      {"moved, both held",
       [&] { sim_mouse_move(a, 5, 6, SIM_NOW); },
       {"a WM_SETCURSOR a 1 0x200", "a WM_MOUSEMOVE 0x72 5,6"}},
      {"X1 up", [&] { sim_mouse_button(a, 4, 0, 5, 6, SIM_NOW); }, {"a WM_XBUTTONUP 0x10052 5,6"}},
      {"X2 up", [&] { sim_mouse_button(a, 5, 0, 5, 6, SIM_NOW); }, {"a WM_XBUTTONUP 0x20012 5,6"}},
      {"over another window",
       [&] { sim_mouse_move(b, 1, 2, SIM_NOW); },
       {"b WM_SETCURSOR b 1 0x200", "b WM_MOUSEMOVE 0x12 1,2"}},
      {"right up", [&] { sim_mouse_button(b, 2, 0, 1, 2, SIM_NOW); }, {"b WM_RBUTTONUP 0x10 1,2"}},
      {"middle up", [&] { sim_mouse_button(b, 3, 0, 1, 2, SIM_NOW); }, {"b WM_MBUTTONUP 0x0 1,2"}},
      {"16 bits each",
       [&] { sim_mouse_move(b, 70000, -70000, SIM_NOW); },
       {"b WM_SETCURSOR b 1 0x200", "b WM_MOUSEMOVE 0x0 4464,-4464"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send();
    pump();
    EXPECT_EQ(seen(), c.heard);
  }
}

TEST_F(Input, TheWheelGoesToTheWindowUnderThePointerWithTheScreenPoint) {
  // Placed explicitly, since the expected screen points depend on it: client point 10,20 is 115,95
  // on the screen.
  const HWND a = open_shown("a", WS_EX_STATICEDGE, WS_OVERLAPPEDWINDOW, 100, 50);
  open_shown("b");  // active, with the focus
  pump();
  seen();
  // a's client area begins at (105, 75).
  sim_wheel(a, 1, 10, 20, SIM_NOW);
  // The button stays down from here on, which is why later wheel messages carry 0x1 and the first
  // one 0x0. As b is active, the press also activates a.
  sim_mouse_button(a, 1, 1, 0, 0, SIM_NOW);
  // A notch is 120 units, so -2 gives -240.
  sim_wheel(a, -2, 0, 0, SIM_NOW);
  sim_wheel(a, 0, 0, 0, SIM_NOW);  // no turn: no message
  pump();
  // The press's activation is sent as it arrives, before the posted wheel is taken.
  EXPECT_EQ(seen(),
            (Lines{"a WM_MOUSEACTIVATE a 1 0x201", "b WM_ACTIVATE 0x0 a", "a WM_ACTIVATE 0x2 b",
                   "b WM_KILLFOCUS a", "a WM_SETFOCUS b", "a WM_MOUSEWHEEL 120 0x0 115,95",
                   "a WM_LBUTTONDOWN 0x1 0,0", "a WM_MOUSEWHEEL -240 0x1 105,75"}));
  // With no focus anywhere, the wheel messages that follow can reach a only through the pointer.
  SetFocus(nullptr);
  seen();
  // 1000 notches would be 120000. 273 notches make 32760, the largest multiple of 120 that a
  // signed 16-bit value holds, since 274 would make 32880. The client point -105,-75 is 0,0 on the
  // screen.
  sim_wheel(a, 1000, -105, -75, SIM_NOW);  // as many notches as the rotation's 16 bits hold
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_MOUSEWHEEL 32760 0x1 0,0"}));
  // The horizontal wheel the same way, positive to the right.
  sim_hwheel(a, 2, 10, 20, SIM_NOW);
  // The limit is the same downwards: -273 notches, or -32760.
  sim_hwheel(a, -1000, 0, 0, SIM_NOW);
  sim_hwheel(a, 0, 0, 0, SIM_NOW);
  pump();
  EXPECT_EQ(seen(),
            (Lines{"a WM_MOUSEHWHEEL 240 0x1 115,95", "a WM_MOUSEHWHEEL -32760 0x1 105,75"}));
}

TEST_F(Input, FilesDroppedOnAWindowThatAcceptsThemAreADropOfTheirNames) {
  const HWND a = open_shown("a");
  const HWND b = open_shown("b");
  // The names are given as UTF-8 bytes: plain ASCII, two- and four-byte sequences, and a byte 0xFF
  // that UTF-8 does not allow, which must come out as U+FFFD.
  const char* paths[] = {"/tmp/plain.png", "/home/\xC3\xA9t\xC3\xA9/\xF0\x9F\x98\x80",
                         "C:\\bad \xFF byte"};
  MSG m{};
  sim_drop(a, paths, 3, SIM_NOW);  // a does not accept files yet: nothing
  // The filter looks at WM_DROPFILES alone, so messages left from opening the windows do not
  // count, and PM_NOREMOVE leaves the queue as it is.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_DROPFILES, WM_DROPFILES, PM_NOREMOVE));
  DragAcceptFiles(a, TRUE);
  sim_drop(a, paths, 3, SIM_NOW);
  // b has not called DragAcceptFiles, so this drop must vanish; the unfiltered peek after the
  // first message confirms it.
  sim_drop(b, paths, 1, SIM_NOW);
  ASSERT_TRUE(PeekMessageA(&m, a, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_DROPFILES, WM_DROPFILES, PM_NOREMOVE));
  // wParam carries the drop handle, which stays valid until DragFinish.
  const auto drop = reinterpret_cast<HDROP>(m.wParam);
  EXPECT_EQ(sim_drops(), 1u);
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0), 3u);
  const std::vector<std::u16string> names = {u"/tmp/plain.png", u"/home/\u00e9t\u00e9/\U0001F600",
                                             u"C:\\bad \uFFFD byte"};
  for (UINT i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    // Without a buffer the call returns the length in UTF-16 units, not counting the NUL. The
    // second name has 12, as its last character takes two units.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    EXPECT_EQ(length, names[i].size());
    // The filler is not zero, so the check of name[length] shows that the call wrote the NUL
    // itself.
    std::vector<WCHAR> name(length + 1, 0x7777);
    EXPECT_EQ(DragQueryFileW(drop, i, name.data(), length + 1), length);
    EXPECT_EQ(std::u16string(name.begin(), name.begin() + length), names[i]);
    EXPECT_EQ(name[length], 0);
  }
  // Cut to the room given, with its NUL; no room, nothing; no such file, 0.
  WCHAR cut[5] = {1, 1, 1, 1, 1};
  // Room for 5 units holds 4 of the name and the NUL, and the result counts only the 4.
  EXPECT_EQ(DragQueryFileW(drop, 0, cut, 5), 4u);
  EXPECT_EQ(std::u16string(cut, cut + 4), u"/tmp");
  EXPECT_EQ(cut[4], 0);
  EXPECT_EQ(DragQueryFileW(drop, 0, cut, 0), 0u);
  // The files are numbered from 0, so 3 is the first index past the end.
  EXPECT_EQ(DragQueryFileW(drop, 3, nullptr, 0), 0u);
  DragFinish(drop);
  EXPECT_EQ(sim_drops(), 0u);
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0), 0u);  // let go
  // Refused again, or destroyed, a window takes no more.
  DragAcceptFiles(a, FALSE);
  sim_drop(a, paths, 1, SIM_NOW);
  DragAcceptFiles(b, TRUE);
  // b accepts files by now, so only its destruction can be the reason that the next drop does not
  // arrive.
  DestroyWindow(b);
  sim_drop(b, paths, 1, SIM_NOW);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_DROPFILES, WM_DROPFILES, PM_NOREMOVE));
  // Drops that were turned away leave no handle behind for somebody to finish.
  EXPECT_EQ(sim_drops(), 0u);
}

TEST_F(Input, APressOnAnInactiveWindowActivatesItAsItsMouseActivationAnswerSays) {
  struct Case {
    const char* name;
    int button;
    // 0 is free to mean this because the MA_ values start at 1.
    LRESULT answer;  // 0: the default answer
    Lines heard;
  } cases[] = {
      {"left, the default",
       1,
       0,
       {"a WM_MOUSEACTIVATE a 1 0x201", "b WM_ACTIVATE 0x0 a", "a WM_ACTIVATE 0x2 b",
        "b WM_KILLFOCUS a", "a WM_SETFOCUS b", "a WM_LBUTTONDOWN 0x1 3,4", "a WM_KEYDOWN 0x41"}},
      {"right",
       2,
       0,
       {"a WM_MOUSEACTIVATE a 1 0x204", "b WM_ACTIVATE 0x0 a", "a WM_ACTIVATE 0x2 b",
        "b WM_KILLFOCUS a", "a WM_SETFOCUS b", "a WM_RBUTTONDOWN 0x2 3,4", "a WM_KEYDOWN 0x41"}},
      {"middle, activated and dropped",
       3,
       MA_ACTIVATEANDEAT,
       {"a WM_MOUSEACTIVATE a 1 0x207", "b WM_ACTIVATE 0x0 a", "a WM_ACTIVATE 0x2 b",
        "b WM_KILLFOCUS a", "a WM_SETFOCUS b", "a WM_KEYDOWN 0x41"}},
      {"not activated",
       1,
       MA_NOACTIVATE,
       {"a WM_MOUSEACTIVATE a 1 0x201", "a WM_LBUTTONDOWN 0x1 3,4", "b WM_KEYDOWN 0x41"}},
      {"neither", 1, MA_NOACTIVATEANDEAT, {"a WM_MOUSEACTIVATE a 1 0x201", "b WM_KEYDOWN 0x41"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs b active and no button held, which the case before has changed. SetUp also
    // clears the previous answer, which refers to that round's c.
    SetUp();  // a fresh platform
    const HWND a = open_shown("a");
    open_shown("b");
    pump();
    seen();
    answer_with([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // Only the mouse activation is answered; the other messages take the default path, so
      // activation and focus change as usual.
      if (message == WM_MOUSEACTIVATE && c.answer != 0) return c.answer;
      return std::nullopt;
    });
    sim_mouse_button(a, c.button, 1, 3, 4, SIM_NOW);
    // Shows where the focus ended up: a hears the key if the press activated it, otherwise b does.
    sim_key('A', 0, SIM_NOW);  // typed next: to the window with the focus
    pump();
    Lines heard = seen();
    // The pump turns the press of A into a WM_CHAR too; it adds nothing to the question and is
    // left out of the expected lines.
    std::erase_if(heard,
                  [](const std::string& l) { return l.find("WM_CHAR") != std::string::npos; });
    EXPECT_EQ(heard, c.heard);
  }
  // A press on the active window, and a release, activate nothing.
  answer_with(nullptr);
  // A newly shown window is active with the focus, so a press on it sends no WM_MOUSEACTIVATE.
  const HWND c = open_shown("c");
  pump();
  seen();
  sim_mouse_button(c, 1, 1, 0, 0, SIM_NOW);
  sim_mouse_button(c, 1, 0, 0, 0, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"c WM_LBUTTONDOWN 0x1 0,0", "c WM_LBUTTONUP 0x0 0,0"}));
}

TEST_F(Input, InputAfterFramesArrivesOnceThatManyLocksWereAttempted) {
  const Display d = make_display(open_shown("a"), 4, 4);
  pump();
  seen();
  // Due once three locks of the back surface have been tried, whether or not they succeed. The
  // steps below go through one success, one forced failure and one lost surface.
  sim_key(VK_ESCAPE, 0, 3);
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  ASSERT_EQ(d.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  d.back->Unlock(nullptr);
  pump();
  // The count starts at this call: the lock above does not matter, and the next one fails.
  sim_fail("IDirectDrawSurface::Lock", 1, DDERR_GENERIC);
  EXPECT_EQ(d.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_GENERIC);
  // The primary refuses the lock, and the attempt is not counted: after three calls to Lock,
  // sim_frames is 2.
  EXPECT_EQ(d.primary->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_CANTLOCKSURFACE);
  pump();
  EXPECT_EQ(sim_frames(), 2u);
  EXPECT_EQ(seen(), Lines{});
  // The third counted attempt fails with DDERR_SURFACELOST and still makes the key due.
  sim_lose_surfaces();
  EXPECT_EQ(d.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(seen(), Lines{});  // due now, delivered at the next pump
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_KEYDOWN 0x1b", "a WM_CHAR 0x1b"}));
  EXPECT_EQ(sim_frames(), 3u);
}

TEST_F(Input, ActivationFromOutsideIsSentInsideThePeekThatDeliversIt) {
  const HWND a = open_shown("a");
  open_shown("b");
  pump();
  seen();
  sim_activate(a, WA_CLICKACTIVE, 0, SIM_NOW);
  // The activation is only queued so far; no procedure has run.
  EXPECT_EQ(seen(), Lines{});
  MSG m;
  // Sent messages go straight to the procedures during the peek and are not handed out, so it
  // returns FALSE although four lines were recorded.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(seen(), (Lines{"b WM_ACTIVATE 0x0 a", "a WM_ACTIVATE 0x2 b", "b WM_KILLFOCUS a",
                           "a WM_SETFOCUS b"}));
  // The third argument marks the window as minimised and appears as 1 in the high word: 0x10000
  // here and 0x10001 for the activation that follows.
  sim_activate(a, WA_INACTIVE, 1, SIM_NOW);
  sim_activate(a, WA_ACTIVE, 1, SIM_NOW);  // minimised: no focus
  pump();
  EXPECT_EQ(seen(),
            (Lines{"a WM_ACTIVATE 0x10000 -", "a WM_KILLFOCUS -", "a WM_ACTIVATE 0x10001 -"}));
}

TEST_F(Input, AMoveOrResizeBySizeAndMoveMessagesAndAPaint) {
  const HWND a = open_shown("a");
  pump();
  seen();
  // The frame takes 5 pixels on the left, right and bottom and 25 at the top, so a 200x100 window
  // at 100,50 has a 190x70 client area at 105,75.
  sim_move(a, 100, 50, 200, 100, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_SIZE 190x70", "a WM_MOVE 105,75", "a WM_PAINT"}));
  // The left edge 105 plus the width 190.
  EXPECT_EQ(client_on_screen(a).right, 295);
  sim_move(a, 100, 50, 0, 0, SIM_NOW);  // minimised: nothing to paint
  // The client area is empty now, so even an exposure gives no WM_PAINT.
  sim_expose(a, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_SIZE 0x0"}));
  // Back at the same place, so the size changes but the position does not: there is no WM_MOVE.
  sim_move(a, 100, 50, 200, 100, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_SIZE 190x70", "a WM_PAINT"}));
  sim_expose(a, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_PAINT"}));
}

// Disturbs one kind of state after another, resets, and then checks that each is back at its
// start: windows, classes, objects, mode, cursor, pitch, armed failures, buttons and queued input.
TEST_F(Input, ResetGivesAFreshPlatformWithoutCallingAProcedure) {
  const HWND a = open_shown("a");
  const HWND p = open_fullscreen_popup("p");
  const Display d = make_display(p, 320, 240, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  d.dd->SetDisplayMode(320, 240, 16);
  ShowCursor(FALSE);
  sim_set_pitch_alignment(64);
  // Armed but not used before the reset; if it survived, the GetSystemMetrics check below would
  // get 0 instead of 640.
  sim_fail("GetSystemMetrics", 1, 0);
  // Leaves the left button held, which the last mouse move of the test must no longer report.
  sim_mouse_button(a, 1, 1, 0, 0, SIM_NOW);
  pump();
  // Queued after the pump, so that it is still waiting when the reset comes.
  sim_key(VK_SPACE, 0, SIM_NOW);
  // Empties the list, so that any line found after the reset could come only from the reset
  // itself.
  seen();
  sim_reset();
  EXPECT_EQ(seen(), Lines{});
  EXPECT_EQ(sim_call_count(), 0u);
  EXPECT_EQ(sim_windows(nullptr, 0), 0u);
  // The old handle no longer names a window.
  EXPECT_FALSE(ShowWindow(a, SW_SHOW));
  // Calls through pointers from before the reset still return, but report that nothing is there.
  EXPECT_EQ(d.dd->Release(), 0u);
  EXPECT_EQ(d.back->IsLost(), DDERR_INVALIDOBJECT);
  EXPECT_EQ(sim_cursor_count(), 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(sim_current_mode().bits, 32u);
  EXPECT_EQ(sim_frames(), 0u);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "recording";
  // The same class name can be registered again only if the reset removed the earlier class.
  EXPECT_NE(RegisterClassExA(&wc), 0);
  const HWND again = CreateWindowExA(0, "recording", "new", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr,
                                     nullptr, nullptr);
  // New handles differ from the old ones, so a stale handle cannot reach a new window by accident.
  // The same is checked for the DirectDraw object.
  EXPECT_NE(again, a);
  EXPECT_NE(again, p);
  IDirectDraw* dd = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
  EXPECT_NE(dd, d.dd);
  dd->SetCooperativeLevel(again, DDSCL_NORMAL);
  IDirectDrawSurface* back = nullptr;
  DDSURFACEDESC desc = offscreen_desc(3, 1);
  ASSERT_EQ(dd->CreateSurface(&desc, &back, nullptr), DD_OK);
  DDSURFACEDESC locked{};
  locked.dwSize = sizeof locked;
  ASSERT_EQ(back->Lock(nullptr, &locked, 0, nullptr), DD_OK);
  // 3 pixels of 4 bytes. With the alignment of 64 still in force, the pitch would be a multiple of
  // 64.
  EXPECT_EQ(locked.lPitch, 12);
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // the key went with the reset
  sim_mouse_move(again, 1, 1, SIM_NOW);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 0u);  // no button held
}

using InputDeathTest = Platform;

// The statement runs in a child process that ends through std::exit. If the clean-up sent a
// message to a window, the answer would call _exit(3), and the exit code would be 3 instead of 0.
TEST_F(InputDeathTest, TheProcessEndGivesEverythingBackWithoutCallingAProcedure) {
  EXPECT_EXIT(
      {
        const HWND a = open_shown("a");
        const HWND p = open_fullscreen_popup("p");
        make_display(a, 320, 240);
        const Display full = make_display(p, 320, 240, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
        full.dd->SetDisplayMode(320, 240, 16);
        answer_with([](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { _exit(3); });
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

namespace {

// What the console handlers below were called with, as "name event".
std::vector<std::string>* console_calls = nullptr;

// FALSE passes the event on to the handler registered before this one. console_calls must point to
// a live vector by the time an event is delivered.
BOOL WINAPI first_handler(DWORD event) {
  console_calls->push_back("first " + std::to_string(event));
  return FALSE;
}

// TRUE ends the search: earlier handlers are not asked and the process goes on.
BOOL WINAPI keeping_handler(DWORD event) {
  console_calls->push_back("keeping " + std::to_string(event));
  return TRUE;
}

}  // namespace

TEST_F(Input, AConsoleEventAsksTheLastHandlerFirstUntilOneKeepsTheProcess) {
  std::vector<std::string> calls;
  console_calls = &calls;
  EXPECT_FALSE(SetConsoleCtrlHandler(nullptr, TRUE));         // ignoring Ctrl+C is not modelled
  EXPECT_FALSE(SetConsoleCtrlHandler(first_handler, FALSE));  // not registered
  ASSERT_TRUE(SetConsoleCtrlHandler(first_handler, TRUE));
  ASSERT_TRUE(SetConsoleCtrlHandler(keeping_handler, TRUE));
  // keeping_handler was registered last and is asked first, so first_handler hears neither event.
  sim_console_event(CTRL_C_EVENT, SIM_NOW);
  sim_console_event(CTRL_BREAK_EVENT, SIM_NOW);
  pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"keeping 0", "keeping 1"}));

  calls.clear();
  // After these three calls the order is first, keeping, first, as a handler can be registered
  // twice. The event goes through the last first_handler to keeping_handler and stops there.
  ASSERT_TRUE(SetConsoleCtrlHandler(keeping_handler, FALSE));
  ASSERT_TRUE(SetConsoleCtrlHandler(keeping_handler, TRUE));
  ASSERT_TRUE(SetConsoleCtrlHandler(first_handler, TRUE));
  sim_console_event(CTRL_C_EVENT, SIM_NOW);
  pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"first 0", "keeping 0"}));
  // calls is a local, so the pointer must not outlive this test.
  console_calls = nullptr;
}

TEST_F(InputDeathTest, AConsoleEventNoHandlerKeepsEndsTheProcessWithItsExitHandlers) {
  // Captures this because pump is a member. In the child, the handler returning FALSE is
  // registered last and asked first, so with keeping set the event still reaches keeping_handler.
  const auto ends = [this](DWORD event, bool keeping) {
    // _Exit runs no exit handlers, so a process that was kept would fail on both counts: code 5,
    // and no text on stderr.
    EXPECT_EXIT(
        {
          if (keeping) SetConsoleCtrlHandler(keeping_handler, TRUE);
          SetConsoleCtrlHandler([](DWORD) -> BOOL { return FALSE; }, TRUE);
          std::atexit([] { std::fputs("exit handlers ran", stderr); });
          sim_console_event(event, SIM_NOW);
          pump();
          std::_Exit(5);  // kept
        },
        ::testing::ExitedWithCode(0x3A), "exit handlers ran");
  };
  std::vector<std::string> calls;
  // Set before the child starts, because keeping_handler writes through it there. The child
  // changes its own copy, and calls stays empty in this process.
  console_calls = &calls;
  ends(CTRL_C_EVENT, false);
  ends(CTRL_BREAK_EVENT, false);
  // Only an interrupt or a break can be kept.
  for (const DWORD event :
       {DWORD{CTRL_CLOSE_EVENT}, DWORD{CTRL_LOGOFF_EVENT}, DWORD{CTRL_SHUTDOWN_EVENT}}) {
    ends(event, true);
  }
  console_calls = nullptr;
}

TEST_F(InputDeathTest, MisuseOfTheControlApiEndsTheTestWithAMessage) {
  // One more than the limit of 1024.
  const std::vector<sim_mode> too_many(1025, sim_mode{640, 480, 32});
  const sim_mode odd_bits = {640, 480, 12};
  struct Case {
    const char* name;
    // Plain pointers, so the lambdas cannot capture; the two checks that need the locals above
    // stand after the loop. The values lie just outside the ranges, such as buttons 0 and 6 where
    // 1 to 5 exist.
    void (*misuse)();
    const char* message;
  } cases[] = {
      {"bits", [] { sim_set_screen(640, 480, 12); }, "bits must be 8, 15, 16, 24 or 32"},
      {"size", [] { sim_set_screen(0, 480, 32); }, "width and height must be 1 to 65535"},
      {"alignment", [] { sim_set_pitch_alignment(0); }, "alignment must be 1 to 4096"},
      {"nth", [] { sim_fail("ShowCursor", 0, 0); }, "counts calls from 1"},
      {"state", [] { sim_activate(nullptr, 3, 0, SIM_NOW); }, "activation state must be"},
      {"button", [] { sim_mouse_button(nullptr, 6, 1, 0, 0, SIM_NOW); }, "mouse button must be"},
      {"button 0", [] { sim_mouse_button(nullptr, 0, 1, 0, 0, SIM_NOW); }, "mouse button must be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each misuse ends only its child process, so the loop goes on. The message is a pattern
    // searched for in the child's stderr, so part of the text is enough.
    EXPECT_DEATH(c.misuse(), c.message);
  }
  EXPECT_DEATH(sim_set_modes(too_many.data(), too_many.size()), "at most 1024 modes");
  EXPECT_DEATH(sim_set_modes(&odd_bits, 1), "bits must be");
}
