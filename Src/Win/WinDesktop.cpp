// The desktop around a display's window: its place, and the event of its moves.
#include "WinDesktop.h"

#include "Events.h"
#include "tarn.h"

namespace {

// The window system's points are 16-bit words in its messages.
constexpr int32_t nearest = -32768, farthest = 32767;

bool on_the_desktop(int32_t v) { return v >= nearest && v <= farthest; }

ddraw_window* live_own(const wrDisplay* d) {
  ddraw_window* own = ddraw_display_window(d);
  return own != nullptr && own->active == 1 ? own : nullptr;
}

}  // namespace

extern "C" {

int32_t* ddraw_set_window_pos(const wrDisplay* d, int32_t x, int32_t y) {
  static int32_t result;
  result = -1;
  const ddraw_window* own = live_own(d);
  if (own == nullptr || !on_the_desktop(x) || !on_the_desktop(y)) return &result;
  // The outer rectangle moves: the frame lies between its corner and the client area's.
  RECT outer = {};
  POINT client = {0, 0};
  if (!GetWindowRect(own->hwnd, &outer) || !ClientToScreen(own->hwnd, &client)) return &result;
  const int left = x - (client.x - outer.left), top = y - (client.y - outer.top);
  if (SetWindowPos(own->hwnd, nullptr, left, top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    result = 0;
  }
  return &result;
}

int32_t* ddraw_window_pos(const wrDisplay* d, int32_t* x, int32_t* y) {
  static int32_t result;
  result = -1;
  const ddraw_window* own = live_own(d);
  POINT client = {0, 0};
  if (own != nullptr && ClientToScreen(own->hwnd, &client)) {
    *x = client.x;
    *y = client.y;
    result = 0;
  }
  return &result;
}

void ddraw_move_event(ddraw_window* w, LPARAM point) {
  // The fullscreen window, and a window being torn down, stand for no place of the display.
  if (w == nullptr || w->ending == 1 || ddraw_display_window(w->owner) != w) return;
  const int32_t x = static_cast<int16_t>(LOWORD(point)), y = static_cast<int16_t>(HIWORD(point));
  if (x == w->moved_x && y == w->moved_y) return;
  w->moved_x = x;
  w->moved_y = y;
  wrEvent e = ddraw_event_of(*w, WR_EVENT_MOVE);
  e.x = x;
  e.y = y;
  __wr_event_push(&e);
}

}  // extern "C"
