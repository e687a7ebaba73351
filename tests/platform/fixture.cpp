/*
 * Turns the messages that reach the test windows into lines of text, and opens the windows and
 * DirectDraw objects the tests work with. Both window procedures go through record, which names
 * the window, appends a line to messages and takes the result from answer or from the default
 * procedure. This state sits in globals, which a window procedure can reach without a pointer to
 * the test, so SetUp clears it. Tests open windows, queue input, pump, and then compare what seen
 * hands over.
 */
#include "fixture.h"

#include <cstdio>
#include <map>

namespace platform_test {
namespace {

// Filled by record at a window's first message and kept after the window is destroyed, so later
// lines can still name it. SetUp empties it.
std::map<HWND, std::string> labels;
std::string next_label;
Lines messages;
Answer answer;

// Gives "-" for no window and "?" for a handle that record has not met. The lookup uses find
// because an empty entry inserted here would stop record from naming that window later.
std::string label(HWND window) {
  if (window == nullptr) return "-";
  const auto found = labels.find(window);
  return found != labels.end() ? found->second : "?";
}

// A message outside the table shows as its decimal number, such as "message 563" for WM_DROPFILES.
std::string message_name(UINT message) {
  static const std::map<UINT, std::string> names = {{WM_CREATE, "WM_CREATE"},
                                                    {WM_DESTROY, "WM_DESTROY"},
                                                    {WM_MOVE, "WM_MOVE"},
                                                    {WM_SIZE, "WM_SIZE"},
                                                    {WM_ACTIVATE, "WM_ACTIVATE"},
                                                    {WM_SETFOCUS, "WM_SETFOCUS"},
                                                    {WM_KILLFOCUS, "WM_KILLFOCUS"},
                                                    {WM_PAINT, "WM_PAINT"},
                                                    {WM_CLOSE, "WM_CLOSE"},
                                                    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
                                                    {WM_SETCURSOR, "WM_SETCURSOR"},
                                                    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
                                                    {WM_KEYDOWN, "WM_KEYDOWN"},
                                                    {WM_CHAR, "WM_CHAR"},
                                                    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
                                                    {WM_SYSCHAR, "WM_SYSCHAR"},
                                                    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
                                                    {WM_KEYUP, "WM_KEYUP"},
                                                    {WM_SYSKEYUP, "WM_SYSKEYUP"},
                                                    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
                                                    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
                                                    {WM_LBUTTONUP, "WM_LBUTTONUP"},
                                                    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
                                                    {WM_RBUTTONUP, "WM_RBUTTONUP"},
                                                    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
                                                    {WM_MBUTTONUP, "WM_MBUTTONUP"},
                                                    {WM_XBUTTONDOWN, "WM_XBUTTONDOWN"},
                                                    {WM_XBUTTONUP, "WM_XBUTTONUP"},
                                                    {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
                                                    {WM_MOUSEHWHEEL, "WM_MOUSEHWHEEL"},
                                                    {WM_MOUSELEAVE, "WM_MOUSELEAVE"}};
  const auto found = names.find(message);
  return found != names.end() ? found->second : "message " + std::to_string(message);
}

// Not padded, so zero gives "0x0". The cast matches the j length modifier, and a 64-bit value
// needs at most 19 bytes with the prefix and the NUL.
std::string hex(uintptr_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%jx", static_cast<uintmax_t>(value));
  return text;
}

// A point packed as the low and high words of lParam, each signed.
std::string point(LPARAM lparam) {
  // LOWORD and HIWORD are unsigned; without the casts, a point at x = -5 (0xFFFB) would read
  // 65531.
  return std::to_string(static_cast<int16_t>(LOWORD(lparam))) + "," +
         std::to_string(static_cast<int16_t>(HIWORD(lparam)));
}

// The tests compare these lines whole, so a change of spacing or number base here changes what
// they must expect.
std::string describe(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  std::string line = label(window) + " " + message_name(message);
  switch (message) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_PAINT:
    case WM_CLOSE: return line;
    case WM_SETFOCUS:
    // wParam is the other window of the focus change, "-" when there is none.
    case WM_KILLFOCUS: return line + " " + label(reinterpret_cast<HWND>(wparam));
    // The low word of wParam is the activation state and the high word is nonzero for a minimised
    // window: 0x10001 is WA_ACTIVE while minimised.
    case WM_ACTIVATE: return line + " " + hex(wparam) + " " + label(reinterpret_cast<HWND>(lparam));
    case WM_SIZE:
      // Sizes are unsigned, so they do not go through point.
      return line + " " + std::to_string(LOWORD(lparam)) + "x" + std::to_string(HIWORD(lparam));
    case WM_MOVE: return line + " " + point(lparam);
    case WM_MOUSELEAVE: return line;
    case WM_SETCURSOR:
    case WM_MOUSEACTIVATE:
      // The low word of lParam is the hit-test code and the high word the mouse message behind it:
      // "1 0x201" is HTCLIENT with WM_LBUTTONDOWN.
      return line + " " + label(reinterpret_cast<HWND>(wparam)) + " " +
             std::to_string(LOWORD(lparam)) + " " + hex(HIWORD(lparam));
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP: return line + " " + hex(wparam) + " " + point(lparam);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      // The high word is the signed rotation, the low word the buttons held: 0xFF100001 gives
      // "-240 0x1".
      return line + " " + std::to_string(static_cast<int16_t>(HIWORD(wparam))) + " " +
             hex(LOWORD(wparam)) + " " + point(lparam);
    // Keys and characters end here with lParam left out; a test that needs it reads it through
    // answer_with.
    default: return line + " " + hex(wparam);
  }
}

// Writes the message down, then answers it, or leaves it to the default processing.
LRESULT record(HWND window, UINT message, WPARAM wparam, LPARAM lparam, WNDPROC default_proc) {
  // WM_CREATE comes before CreateWindowExA returns the handle: name it now.
  if (labels.find(window) == labels.end()) labels[window] = next_label;
  // Written before the message is answered, so messages sent while it is handled are listed after
  // it.
  messages.push_back(describe(window, message, wparam, lparam));
  if (answer) {
    // Tested for presence, not value: an answer of 0 is returned as it is, and only nullopt goes
    // on to the default procedure.
    if (const std::optional<LRESULT> result = answer(window, message, wparam, lparam)) {
      return *result;
    }
  }
  return default_proc(window, message, wparam, lparam);
}

LRESULT CALLBACK recording_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return record(window, message, wparam, lparam, DefWindowProcA);
}

LRESULT CALLBACK wide_recording_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return record(window, message, wparam, lparam, DefWindowProcW);
}

}  // namespace

void Platform::SetUp() {
  // The reset comes before the registration below because it also drops window classes.
  sim_reset();
  labels.clear();
  messages.clear();
  next_label = "unnamed";
  // An answer left from an earlier test may hold references to that test's locals, so it must go
  // before a window receives anything.
  answer = nullptr;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = recording_proc;
  wc.lpszClassName = "recording";
  ASSERT_NE(RegisterClassExA(&wc), 0);
}

HWND Platform::open(const char* label_text, DWORD ex_style, DWORD style, int x, int y, int width,
                    int height) {
  // Must precede the creation, during which record already looks for the name.
  next_label = label_text;
  const HWND window = CreateWindowExA(ex_style, "recording", label_text, style, x, y, width, height,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  EXPECT_NE(window, nullptr) << label_text;
  return window;
}

HWND Platform::open_wide(const char* label_text) {
  // Registered at the first window: the other tests' call counts stay as they were.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = wide_recording_proc;
  wc.lpszClassName = L"wide recording";
  RegisterClassExW(&wc);  // 0 once registered
  next_label = label_text;
  // The narrow call does not make the window narrow: the form in which it hears characters follows
  // the registration of its class.
  const HWND window = CreateWindowExA(WS_EX_STATICEDGE, "wide recording", label_text,
                                      WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320, 240,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // The registration result is not checked above, so a class that failed to register shows up here
  // as a null window.
  EXPECT_NE(window, nullptr) << label_text;
  ShowWindow(window, SW_SHOW);
  return window;
}

HWND Platform::open_shown(const char* label_text, DWORD ex_style, DWORD style, int x, int y,
                          int width, int height) {
  const HWND window = open(label_text, ex_style, style, x, y, width, height);
  ShowWindow(window, SW_SHOW);
  return window;
}

HWND Platform::open_fullscreen_popup(const char* label_text) {
  return open_shown(label_text, WS_EX_TOPMOST, WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                    GetSystemMetrics(SM_CYSCREEN));
}

// The swap leaves messages empty, so a line is handed out once. Tests also call this and drop the
// result to discard messages from their preparation.
Lines Platform::seen() {
  Lines lines;
  lines.swap(messages);
  return lines;
}

// nullptr makes the function empty, which record takes as no answer. Whatever the function
// captures by reference must live until it is replaced or SetUp runs.
void Platform::answer_with(Answer a) { answer = std::move(a); }

void Platform::pump() {
  MSG msg;
  // PeekMessageA returns at once when the queue is empty, so the loop ends instead of waiting. A
  // character posted by TranslateMessage is picked up by a later round of the same loop.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void Platform::pump_wide() {
  MSG msg;
  // Taking the message with the wide function matters as much as the dispatch: the narrow one has
  // already turned 0x20AC into 0x3f.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

Display Platform::make_display(HWND window, DWORD width, DWORD height, DWORD level) {
  Display d;
  d.window = window;
  EXPECT_EQ(DirectDrawCreate(nullptr, &d.dd, nullptr), DD_OK);
  // DirectDraw wants the cooperative level set before a surface is created.
  EXPECT_EQ(d.dd->SetCooperativeLevel(window, level), DD_OK);
  DDSURFACEDESC desc = primary_desc();
  EXPECT_EQ(d.dd->CreateSurface(&desc, &d.primary, nullptr), DD_OK);
  EXPECT_EQ(d.dd->CreateClipper(0, &d.clipper, nullptr), DD_OK);
  // The primary surface is the whole screen; the clipper confines blits to the visible part of
  // this window.
  EXPECT_EQ(d.clipper->SetHWnd(0, window), DD_OK);
  EXPECT_EQ(d.primary->SetClipper(d.clipper), DD_OK);
  desc = offscreen_desc(width, height);
  EXPECT_EQ(d.dd->CreateSurface(&desc, &d.back, nullptr), DD_OK);
  return d;
}

DDSURFACEDESC primary_desc() {
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  // No size is given, as a primary surface takes its size from the display mode.
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  return desc;
}

DDSURFACEDESC offscreen_desc(DWORD width, DWORD height) {
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  // DirectDraw reads only the fields named here. With no pixel format named, the surface takes the
  // display's: 3 pixels at 32 bits make a row of 12 bytes.
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  desc.dwWidth = width;
  desc.dwHeight = height;
  return desc;
}

RECT client_on_screen(HWND window) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT r;
  GetClientRect(window, &r);
  // GetClientRect starts at 0,0, so the offset alone places it: a 190x70 client area at 105,75
  // ends at 295,145.
  OffsetRect(&r, origin.x, origin.y);
  return r;
}

sim_window window_info(HWND window) {
  sim_window all[16];
  const size_t n = sim_windows(all, 16);
  // The second bound keeps the loop inside the array should the returned count exceed 16.
  for (size_t i = 0; i < n && i < 16; i++) {
    if (all[i].hwnd == window) return all[i];
  }
  ADD_FAILURE() << "no such window";
  return sim_window{};
}

}  // namespace platform_test
