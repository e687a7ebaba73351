// Rectangles, points, a window's place and the screen's metrics.

#include <algorithm>

#include "model/calls.h"
#include "model/screen.h"
#include "model/window.h"

using namespace model;

namespace {
// Coordinates wrap as 32-bit numbers do, without overflowing an int.
LONG add(LONG a, int b) { return static_cast<LONG>(static_cast<int64_t>(a) + b); }
}  // namespace

// Reads the mode afresh at each call, so the answer follows a mode change. An index other than
// these two gives 0.
int WINAPI GetSystemMetrics(int index) {
  // A fault from enter becomes the result at once, before an argument is looked at or written
  // through; the functions below all begin this way.
  if (const auto fault = enter(Op::GetSystemMetrics)) return as_result<int>(*fault);
  if (index == SM_CXSCREEN) return static_cast<int>(screen_mode().width);
  if (index == SM_CYSCREEN) return static_cast<int>(screen_mode().height);
  return 0;
}

BOOL WINAPI GetClientRect(HWND window, RECT* rect) {
  if (const auto fault = enter(Op::GetClientRect)) return as_result<BOOL>(*fault);
  const Window* w = find_window(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = client_rect(*w);
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND window, POINT* point) {
  if (const auto fault = enter(Op::ClientToScreen)) return as_result<BOOL>(*fault);
  const Window* w = find_window(window);
  if (w == nullptr || point == nullptr) return FALSE;
  // The client area's origin on the screen is the offset: with the origin at (100, 50), the client
  // point (5, 7) becomes (105, 57).
  const RECT client = client_on_screen(*w);
  *point = POINT{add(point->x, client.left), add(point->y, client.top)};
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND window, RECT* rect) {
  if (const auto fault = enter(Op::GetWindowRect)) return as_result<BOOL>(*fault);
  const Window* w = find_window(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = w->rect;
  return TRUE;
}

// The window to insert after is ignored. The call succeeds only with both SWP_NOZORDER and
// SWP_NOACTIVATE set, and otherwise moves nothing.
BOOL WINAPI SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  if (const auto fault = enter(Op::SetWindowPos)) return as_result<BOOL>(*fault);
  const Window* w = find_window(window);
  // The order of windows and activation are not changed through this call.
  if (w == nullptr || (flags & SWP_NOZORDER) == 0 || (flags & SWP_NOACTIVATE) == 0) return FALSE;
  const RECT r = w->rect;
  const LONG left = (flags & SWP_NOMOVE) ? r.left : x, top = (flags & SWP_NOMOVE) ? r.top : y;
  // Taken in 64 bits because the difference of two 32-bit edges may not fit an int: edges
  // -2000000000 and 2000000000 are 4000000000 apart. Cast to int and added back to the left edge,
  // that wraps round to the same right edge. A negative width or height asked for counts as 0.
  const int64_t w_now = (flags & SWP_NOSIZE) ? int64_t{r.right} - r.left : std::max(width, 0);
  const int64_t h_now = (flags & SWP_NOSIZE) ? int64_t{r.bottom} - r.top : std::max(height, 0);
  move_window(window, RECT{left, top, add(left, static_cast<int>(w_now)),
                           add(top, static_cast<int>(h_now))});
  return TRUE;
}

// The four edges move alike: {10, 10, 30, 20} by (5, -10) becomes {15, 0, 35, 10}.
BOOL WINAPI OffsetRect(RECT* rect, int dx, int dy) {
  if (const auto fault = enter(Op::OffsetRect)) return as_result<BOOL>(*fault);
  if (rect == nullptr) return FALSE;
  *rect =
      RECT{add(rect->left, dx), add(rect->top, dy), add(rect->right, dx), add(rect->bottom, dy)};
  return TRUE;
}

// The edges are stored as given, neither ordered nor checked, so left may exceed right.
BOOL WINAPI SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (const auto fault = enter(Op::SetRect)) return as_result<BOOL>(*fault);
  if (rect == nullptr) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

// Menus are not modelled: a menu bar adds nothing.
BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD ex_style) {
  if (const auto fault = enter(Op::AdjustWindowRectEx)) return as_result<BOOL>(*fault);
  if (rect == nullptr) return FALSE;
  *rect = outer_of_client(*rect, style, ex_style);
  return TRUE;
}
