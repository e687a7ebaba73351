// Mouse input: the buttons held, and the messages of moves, buttons and the wheel.
#include "model/mouse.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "input.h"
#include "model/calls.h"
#include "model/cursor.h"
#include "model/focus.h"
#include "model/messages.h"
#include "model/window.h"

namespace model {
namespace {

struct Button {
  UINT down;
  UINT up;
  WPARAM held;
  WPARAM which;  // the side buttons' messages name the button in wParam's high word
};
// Buttons 1 (left), 2 (right), 3 (middle), 4 and 5 (the side buttons X1, X2).
constexpr Button buttons[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0},
                              {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 0},
                              {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, 0},
                              {WM_XBUTTONDOWN, WM_XBUTTONUP, MK_XBUTTON1, XBUTTON1},
                              {WM_XBUTTONDOWN, WM_XBUTTONUP, MK_XBUTTON2, XBUTTON2}};

WPARAM held = 0;                // the MK_ bits of the buttons down
HWND pointer_window = nullptr;  // the window the pointer moved over last, until it left
HWND tracked = nullptr;         // the window that asked for WM_MOUSELEAVE

// The low and high words, each a signed 16-bit number as the platform packs them.
uintptr_t words(int low, int high) {
  return (static_cast<uintptr_t>(high) & 0xFFFF) << 16 | (static_cast<uintptr_t>(low) & 0xFFFF);
}

LPARAM point_lparam(int x, int y) { return static_cast<LPARAM>(words(x, y)); }

// A press on a window that is not active asks it with WM_MOUSEACTIVATE; the
// default answer activates it (WA_CLICKACTIVE, which gives it the focus), so
// that the keys typed next go to it. False when the answer drops the press.
bool keeps_press(HWND window, UINT press) {
  if (active_window() == window) return true;
  const LRESULT answer = send(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window),
                              static_cast<LPARAM>(words(HTCLIENT, static_cast<int>(press))));
  if (find_window(window) == nullptr) return false;  // its procedure destroyed it
  if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT) activate(window, WA_CLICKACTIVE);
  return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// The pointer is over window now (null: over none of ours). The window it
// left hears WM_MOUSELEAVE if it asked for it.
void pointer_over(HWND window) {
  if (window == pointer_window) return;
  if (tracked != nullptr && tracked == pointer_window) {
    post(tracked, WM_MOUSELEAVE, 0, 0);
    tracked = nullptr;
  }
  pointer_window = window;
  if (window == nullptr) desktop_cursor();
}

}  // namespace

void forget_mouse() {
  held = 0;
  pointer_window = nullptr;
  tracked = nullptr;
}

void mouse_window_gone(HWND window) {
  if (tracked == window) tracked = nullptr;
  if (pointer_window == window) pointer_over(nullptr);
}

}  // namespace model

using namespace model;

void model_post_mouse_move(HWND window, int x, int y) {
  if (find_window(window) == nullptr) return;
  pointer_over(window);
  // The window sets the cursor's shape as the pointer moves over its client area.
  send(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
       static_cast<LPARAM>(words(HTCLIENT, WM_MOUSEMOVE)));
  if (find_window(window) == nullptr) return;  // its procedure destroyed it
  post(window, WM_MOUSEMOVE, held, point_lparam(x, y));
}

void model_post_mouse_leave(HWND window) {
  if (window == pointer_window) pointer_over(nullptr);
}

BOOL WINAPI TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (const auto fault = enter(Op::TrackMouseEvent)) return as_result<BOOL>(*fault);
  if (track == nullptr || track->cbSize != sizeof *track || (track->dwFlags & TME_LEAVE) == 0 ||
      find_window(track->hwndTrack) == nullptr) {
    return FALSE;
  }
  if (track->dwFlags & TME_CANCEL) {
    if (tracked == track->hwndTrack) tracked = nullptr;
  } else if (pointer_window != track->hwndTrack) {
    post(track->hwndTrack, WM_MOUSELEAVE, 0, 0);  // not over it: left already
  } else {
    tracked = track->hwndTrack;
  }
  return TRUE;
}

void model_post_mouse_button(HWND window, int button, bool down, int x, int y) {
  if (button < 1 || button > static_cast<int>(std::size(buttons))) return;
  const Button& b = buttons[button - 1];
  held = down ? held | b.held : held & ~b.held;
  if (find_window(window) == nullptr || (down && !keeps_press(window, b.down))) return;
  post(window, down ? b.down : b.up, held | b.which << 16, point_lparam(x, y));
}

void model_post_wheel(HWND window, int notches, int x, int y, bool horizontal) {
  const Window* w = find_window(window);
  if (w == nullptr || notches == 0) return;
  // The rotation is a signed 16-bit number of WHEEL_DELTA steps.
  constexpr int most = INT16_MAX / WHEEL_DELTA;
  const int rotation = std::clamp(notches, -most, most) * WHEEL_DELTA;
  const RECT client = client_on_screen(*w);
  // Only the point's low 16 bits are kept: wrapping in 64 bits cannot overflow.
  const int64_t screen_x = int64_t{client.left} + x, screen_y = int64_t{client.top} + y;
  // To the window under the pointer, whichever has the focus.
  post(window, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, words(LOWORD(held), rotation),
       point_lparam(static_cast<int>(screen_x), static_cast<int>(screen_y)));
}
