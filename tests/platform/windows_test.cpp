// Classes, window metrics and placement, z-order, showing, activation and
// focus, destruction, and stale handles.
#include <algorithm>
#include <functional>
#include <vector>

#include "fixture.h"

using namespace platform_test;

namespace {

// A record that registers as it stands: the braces zero what is not set here, so a test can spoil
// one field and know that this field alone caused the refusal.
WNDCLASSEXA a_class(const char* name) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = name;
  return wc;
}

// Titles from front to back, hidden windows included. There is room for 16; the tests that use it
// open three at most.
Lines order_of_windows() {
  sim_window all[16];
  const size_t n = sim_windows(all, 16);
  Lines titles;
  for (size_t i = 0; i < n; i++) titles.push_back(all[i].title);
  return titles;
}

}  // namespace

using Windows = Platform;

TEST_F(Windows, RegistrationRefusesAWrongSizeMissingPartsAndATakenName) {
  struct Case {
    const char* name;
    std::function<void(WNDCLASSEXA&)> spoil;
  } cases[] = {
      {"the 32-bit record size", [](WNDCLASSEXA& wc) { wc.cbSize = 48; }},
      {"no procedure", [](WNDCLASSEXA& wc) { wc.lpfnWndProc = nullptr; }},
      {"no name", [](WNDCLASSEXA& wc) { wc.lpszClassName = nullptr; }},
      {"a name taken", [](WNDCLASSEXA& wc) { wc.lpszClassName = "recording"; }},
  };
  // Each row starts from a new good record, so one row's damage cannot carry over into the next.
  // The last row needs "recording" to be registered before the test begins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WNDCLASSEXA wc = a_class("fresh");
    c.spoil(wc);
    EXPECT_EQ(RegisterClassExA(&wc), 0);
  }
  EXPECT_EQ(RegisterClassExA(nullptr), 0);
  const WNDCLASSEXA wc = a_class("fresh");
  // Success here also shows that the refused attempts left no class called "fresh" behind; the
  // same call again then fails because the name is taken.
  EXPECT_NE(RegisterClassExA(&wc), 0);
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  EXPECT_EQ(CreateWindowExA(0, "unregistered", "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            nullptr, nullptr),
            nullptr);
  // With no array and no room the call only counts, so 0 means the failed creation left no window.
  EXPECT_EQ(sim_windows(nullptr, 0), 0u);
}

// The client area loses 4 pixels a side for a sizing frame, 3 for a fixed frame with caption, 1
// for a border, 1 more for a static edge, and 20 at the top for the caption. First row: left
// 10+4+1=15, top 20+5+20=45, right 10+320-5=325, bottom 20+240-5=255. In the last row the right
// side would be 6-5=1, left of the left side at 5, so it stops at 5 and the width is 0.
TEST_F(Windows, ClientAreaIsTheOuterRectangleLessFrameCaptionAndEdge) {
  struct Case {
    const char* name;
    DWORD ex_style, style;
    int x, y, w, h;
    RECT client;  // screen coordinates
  } cases[] = {
      {"overlapped with static edge",
       WS_EX_STATICEDGE,
       WS_OVERLAPPEDWINDOW,
       10,
       20,
       320,
       240,
       {15, 45, 325, 255}},
      {"overlapped", 0, WS_OVERLAPPEDWINDOW, 10, 20, 320, 240, {14, 44, 326, 256}},
      {"popup", WS_EX_TOPMOST, WS_POPUP, 0, 0, 640, 480, {0, 0, 640, 480}},
      {"popup with static edge", WS_EX_STATICEDGE, WS_POPUP, 5, 5, 100, 50, {6, 6, 104, 54}},
      {"fixed frame and caption",
       0,
       WS_OVERLAPPEDWINDOW & ~(WS_THICKFRAME | WS_MAXIMIZEBOX),
       10,
       20,
       320,
       240,
       {13, 43, 327, 257}},
      {"popup with a sizing frame", 0, WS_POPUP | WS_THICKFRAME, 0, 0, 100, 50, {4, 4, 96, 46}},
      {"popup with a border", 0, WS_POPUP | WS_BORDER, 0, 0, 100, 50, {1, 1, 99, 49}},
      {"smaller than its frame",
       WS_EX_STATICEDGE,
       WS_OVERLAPPEDWINDOW,
       0,
       0,
       6,
       40,
       {5, 25, 5, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND w = open(c.name, c.ex_style, c.style, c.x, c.y, c.w, c.h);
    RECT client;
    ASSERT_TRUE(GetClientRect(w, &client));
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    // GetClientRect counts from the client area's own corner, so it can confirm only the size;
    // ClientToScreen below supplies the position.
    EXPECT_EQ(client.right, c.client.right - c.client.left);
    EXPECT_EQ(client.bottom, c.client.bottom - c.client.top);
    POINT origin{0, 0};
    ASSERT_TRUE(ClientToScreen(w, &origin));
    EXPECT_EQ(origin.x, c.client.left);
    EXPECT_EQ(origin.y, c.client.top);
    const sim_window info = window_info(w);
    EXPECT_EQ(info.rect.left, c.x);
    EXPECT_EQ(info.rect.bottom, c.y + c.h);
    EXPECT_EQ(info.client.right, c.client.right);
    EXPECT_EQ(info.style, c.style);
    EXPECT_EQ(info.ex_style, c.ex_style);
    EXPECT_STREQ(info.title, c.name);
  }
}

// The reverse of the sum in the test before: the same widths are added outwards. For the plain
// overlapped row, left is 10-4=6, top 20-4-20=-4, right 650+4=654 and bottom 500+4=504.
TEST_F(Windows, AdjustWindowRectExGivesTheOuterRectangleOfTheClientAreaAsked) {
  const DWORD fixed = WS_OVERLAPPEDWINDOW & ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
  struct Case {
    const char* name;
    DWORD ex_style, style;
    RECT outer;  // of the client area {10, 20, 650, 500}
  } cases[] = {
      {"overlapped", 0, WS_OVERLAPPEDWINDOW, {6, -4, 654, 504}},
      {"overlapped with static edge", WS_EX_STATICEDGE, WS_OVERLAPPEDWINDOW, {5, -5, 655, 505}},
      {"fixed frame and caption", 0, fixed, {7, -3, 653, 503}},
      {"popup", 0, WS_POPUP, {10, 20, 650, 500}},
      {"popup with a sizing frame", 0, WS_POPUP | WS_THICKFRAME, {6, 16, 654, 504}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT r{10, 20, 650, 500};
    ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, FALSE, c.ex_style));
    EXPECT_EQ(r.left, c.outer.left);
    EXPECT_EQ(r.top, c.outer.top);
    EXPECT_EQ(r.right, c.outer.right);
    EXPECT_EQ(r.bottom, c.outer.bottom);
    // A window made that size has the client area asked.
    const HWND w =
        open(c.name, c.ex_style, c.style, r.left, r.top, r.right - r.left, r.bottom - r.top);
    // Going back through a real window ties the two calculations together: if a frame width
    // changes in one and not in the other, these lines fail.
    EXPECT_EQ(window_info(w).client.left, 10);
    EXPECT_EQ(window_info(w).client.top, 20);
    EXPECT_EQ(window_info(w).client.right, 650);
    EXPECT_EQ(window_info(w).client.bottom, 500);
  }
  EXPECT_FALSE(AdjustWindowRectEx(nullptr, WS_OVERLAPPEDWINDOW, FALSE, 0));
  // At the edge of the coordinates the rectangle stops there, without overflowing.
  RECT edge{0, 0, INT32_MAX, INT32_MAX};
  ASSERT_TRUE(AdjustWindowRectEx(&edge, WS_OVERLAPPEDWINDOW, FALSE, 0));
  // Adding the 4-pixel frame to INT32_MAX would overflow, so the right side stays where it is,
  // while the top still moves by 4+20 to -24.
  EXPECT_EQ(edge.right, INT32_MAX);
  EXPECT_EQ(edge.top, -24);
}

// The n-th window stands at 32 times n on both axes, up to 8*32=256, and the ninth is back at 32.
// The loop destroys none of them, so the return to 32 does not come from a place becoming free.
TEST_F(Windows, DefaultPlacementCascadesAndStartsOverAfterEight) {
  const LONG expected[] = {32, 64, 96, 128, 160, 192, 224, 256, 32};
  for (const LONG at : expected) {
    const HWND w = open("w", 0, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT);
    const RECT r = window_info(w).rect;
    EXPECT_EQ(r.left, at);
    EXPECT_EQ(r.top, at);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 240);
  }
}

TEST_F(Windows, TopmostWindowsStayAboveTheOthersAndActivationRaises) {
  const HWND a = open_shown("a");
  open_shown("p", WS_EX_TOPMOST, WS_POPUP, 0, 0, 640, 480);
  // Opened but not shown: b still takes its place in the order, in front of a and behind the
  // topmost p.
  const HWND b = open("b");
  EXPECT_EQ(order_of_windows(), (Lines{"p", "b", "a"}));
  SetActiveWindow(a);
  // Activation raises a above b, but no further than just below p.
  EXPECT_EQ(order_of_windows(), (Lines{"p", "a", "b"}));
  EXPECT_TRUE(window_info(a).visible);
  EXPECT_FALSE(window_info(b).visible);
}

TEST_F(Windows, ShowingActivatesAndTheDefaultHandlingGivesTheFocus) {
  const HWND a = open("a");
  // ShowWindow returns whether the window was visible before, not whether the call worked, so the
  // first showing gives FALSE.
  EXPECT_FALSE(ShowWindow(a, SW_SHOW));
  // Reading the lines with seen() also empties the record, so each check covers only what happened
  // since the last one. A "-" means there is no other window.
  EXPECT_EQ(seen(), (Lines{"a WM_CREATE", "a WM_SHOWWINDOW 0x1", "a WM_ACTIVATE 0x1 -",
                           "a WM_SETFOCUS -"}));
  const HWND b = open_shown("b");
  // The order matters: a is told it is inactive before b is told it is active, and the focus moves
  // only after both, from within the default handling of b's WM_ACTIVATE.
  EXPECT_EQ(seen(), (Lines{"b WM_CREATE", "b WM_SHOWWINDOW 0x1", "a WM_ACTIVATE 0x0 b",
                           "b WM_ACTIVATE 0x1 a", "a WM_KILLFOCUS b", "b WM_SETFOCUS a"}));
  // The library's own sequence after showing changes nothing more.
  EXPECT_TRUE(ShowWindow(b, SW_SHOW));
  EXPECT_EQ(SetFocus(b), b);
  EXPECT_EQ(SetActiveWindow(b), b);
  EXPECT_TRUE(SetForegroundWindow(b));
  EXPECT_EQ(seen(), Lines{});
  // Focus on an inactive window activates it first.
  EXPECT_EQ(SetFocus(a), b);
  EXPECT_EQ(seen(), (Lines{"b WM_ACTIVATE 0x0 a", "a WM_ACTIVATE 0x1 b", "b WM_KILLFOCUS a",
                           "a WM_SETFOCUS b"}));
  EXPECT_EQ(SetFocus(nullptr), a);
  EXPECT_EQ(seen(), (Lines{"a WM_KILLFOCUS -"}));
}

TEST_F(Windows, SetFocusGivesTheFocusWhenTheProcedureKeepsActivationToItself) {
  answer_with([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Answering here keeps the message from the default handling, which is what would set the
    // focus; an empty answer lets the other messages go on to it.
    if (message == WM_ACTIVATE) return 0;
    return std::nullopt;
  });
  const HWND a = open_shown("a");
  EXPECT_EQ(seen(), (Lines{"a WM_CREATE", "a WM_SHOWWINDOW 0x1", "a WM_ACTIVATE 0x1 -"}));
  // Null is the previous focus, not a failure: a was active without having the focus. As it is
  // already active, no second WM_ACTIVATE comes.
  EXPECT_EQ(SetFocus(a), nullptr);
  EXPECT_EQ(seen(), (Lines{"a WM_SETFOCUS -"}));
}

TEST_F(Windows, HidingHandsActivationOn) {
  const HWND a = open_shown("a");
  const HWND b = open_shown("b");
  seen();
  EXPECT_TRUE(ShowWindow(b, SW_HIDE));
  // The hidden window still exists, so b is told of losing both activation and focus, unlike a
  // destroyed window in the next test.
  EXPECT_EQ(seen(), (Lines{"b WM_SHOWWINDOW 0x0", "b WM_ACTIVATE 0x0 a", "a WM_ACTIVATE 0x1 b",
                           "b WM_KILLFOCUS a", "a WM_SETFOCUS b"}));
  EXPECT_FALSE(ShowWindow(b, SW_HIDE));
  EXPECT_FALSE(window_info(b).visible);
  EXPECT_TRUE(window_info(a).visible);
}

TEST_F(Windows, DestructionHandsActivationAndFocusToTheNextVisibleWindow) {
  const HWND a = open_shown("a");
  // This window lies in front of a, yet activation must pass it over because it is not visible.
  open("hidden");
  const HWND p = open_shown("p", WS_EX_TOPMOST, WS_POPUP, 0, 0, 640, 480);
  seen();
  EXPECT_TRUE(DestroyWindow(p));
  // p gets WM_DESTROY and no WM_ACTIVATE or WM_KILLFOCUS, though a is still told that p was the
  // one before it.
  EXPECT_EQ(seen(), (Lines{"p WM_DESTROY", "a WM_ACTIVATE 0x1 p", "a WM_SETFOCUS p"}));
  EXPECT_EQ(order_of_windows(), (Lines{"a", "hidden"}));
  EXPECT_FALSE(DestroyWindow(p));
  EXPECT_TRUE(DestroyWindow(a));
  EXPECT_EQ(seen(), (Lines{"a WM_DESTROY"}));
  // The return value is the window active until now: null, since the only window left is hidden
  // and did not take over from a.
  EXPECT_EQ(SetActiveWindow(nullptr), nullptr);
}

TEST_F(Windows, ARefusedCreationDestroysTheWindowAndGivesNull) {
  answer_with([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // An answer of -1 to WM_CREATE refuses the window; it still gets WM_DESTROY, so a procedure
    // can release what it had set up.
    if (message == WM_CREATE) return -1;
    return std::nullopt;
  });
  EXPECT_EQ(CreateWindowExA(0, "recording", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_EQ(seen(), (Lines{"unnamed WM_CREATE", "unnamed WM_DESTROY"}));
  EXPECT_EQ(sim_windows(nullptr, 0), 0u);
}

TEST_F(Windows, EveryCallWithADestroyedOrUnknownHandleFailsWithoutAMessage) {
  const HWND dead = open_shown("dead");
  open_shown("live");
  DestroyWindow(dead);
  seen();
  const HWND never_issued = reinterpret_cast<HWND>(uintptr_t{0xBAD0});
  for (const HWND h : {dead, never_issued}) {
    SCOPED_TRACE(h == dead ? "destroyed" : "never issued");
    // Values that are easy to recognise, checked after the calls to show that a failing call
    // leaves the caller's records as they were.
    RECT r{1, 2, 3, 4};
    POINT pt{5, 6};
    PAINTSTRUCT ps{};
    MSG msg{h, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    EXPECT_FALSE(DestroyWindow(h));
    EXPECT_FALSE(ShowWindow(h, SW_SHOW));
    EXPECT_FALSE(UpdateWindow(h));
    EXPECT_EQ(SetFocus(h), nullptr);
    EXPECT_EQ(SetActiveWindow(h), nullptr);
    EXPECT_FALSE(SetForegroundWindow(h));
    EXPECT_FALSE(GetClientRect(h, &r));
    EXPECT_FALSE(ClientToScreen(h, &pt));
    EXPECT_EQ(BeginPaint(h, &ps), nullptr);
    EXPECT_FALSE(EndPaint(h, &ps));
    EXPECT_FALSE(PeekMessageA(&msg, h, 0, 0, PM_REMOVE));
    EXPECT_EQ(DefWindowProcA(h, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_TRUE(TranslateMessage(&msg));  // a key message, but no WM_CHAR for a dead window
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(pt.x, 5);
    EXPECT_EQ(ps.hdc, nullptr);
  }
  EXPECT_EQ(seen(), Lines{});
  pump();
  // The queue held only the live window's paint, so none of the calls above left a message behind,
  // TranslateMessage included.
  EXPECT_EQ(seen(), (Lines{"live WM_PAINT"}));
  EXPECT_EQ(order_of_windows(), (Lines{"live"}));
}

TEST_F(Windows, SetWindowTextGivesTheWindowANewTitle) {
  const HWND a = open_shown("a");
  seen();
  EXPECT_TRUE(SetWindowTextA(a, "a new title"));
  EXPECT_STREQ(window_info(a).title, "a new title");
  // A null text is accepted and gives an empty title.
  EXPECT_TRUE(SetWindowTextA(a, nullptr));
  EXPECT_STREQ(window_info(a).title, "");
  char text[] = "copied";
  EXPECT_TRUE(SetWindowTextA(a, text));
  // Changing the caller's buffer after the call must not reach the window, which shows that the
  // title is copied.
  text[0] = 'X';
  EXPECT_STREQ(window_info(a).title, "copied");
  EXPECT_EQ(seen(), Lines{});
  DestroyWindow(a);
  EXPECT_FALSE(SetWindowTextA(a, "gone"));
}

TEST_F(Windows, CursorCounterCountsEveryCallAndTheSystemsCursorsAreTheOnlyOnes) {
  // The counter starts at 0 and ShowCursor returns the new value: two hides give -2, so it takes
  // two shows to get back to 0, and a third gives 1.
  const int expected[] = {-1, -2, -1, 0, 1};
  const BOOL shows[] = {FALSE, FALSE, TRUE, TRUE, TRUE};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(ShowCursor(shows[i]), expected[i]);
    EXPECT_EQ(sim_cursor_count(), expected[i]);
  }
  // Each system cursor is a cursor of its own, as SetCursor then says.
  const LPCSTR system[] = {IDC_ARROW,  IDC_IBEAM,   IDC_WAIT, IDC_CROSS, IDC_SIZEWE,
                           IDC_SIZENS, IDC_SIZEALL, IDC_NO,   IDC_HAND};
  std::vector<HCURSOR> given;
  for (const LPCSTR name : system) {
    const HCURSOR c = LoadCursorA(nullptr, name);
    ASSERT_NE(c, nullptr);
    // Counts earlier handles equal to this one; a handle shared by two names would make it 1.
    EXPECT_EQ(std::count(given.begin(), given.end(), c), 0);
    given.push_back(c);
    SetCursor(c);
    // These names are small numbers carried in a pointer, not text, so the cast gets back the
    // number that the shape is reported by.
    EXPECT_EQ(sim_cursor_shape(), static_cast<int>(reinterpret_cast<uintptr_t>(name)));
  }
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(32516)), nullptr);
  // System cursors belong to no module, so asking for one with the program's own handle finds
  // nothing.
  EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), IDC_ARROW), nullptr);
  SetCursor(nullptr);
  EXPECT_EQ(sim_cursor_shape(), 0);
  EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
  EXPECT_EQ(GetModuleHandleA("user32"), nullptr);
}
