// The desktop around a display's window: its place and the event of its
// moves, its icon, files dropped on it, the pointer's shape.
#include "WinDesktop.h"

#include <iterator>

#include "Alloc.h"
#include "Events.h"
#include "WinText.h"
#include "tarn.h"

namespace {

// The window system's points are 16-bit words in its messages.
constexpr int32_t nearest = -32768, farthest = 32767;

bool on_the_desktop(int32_t v) { return v >= nearest && v <= farthest; }

// The system's cursors by WR_CURSOR_*, as their numbers (IDC_ARROW, IDC_IBEAM, ...).
constexpr WORD system_cursors[] = {32512, 32513, 32514, 32515, 32649, 32644, 32645, 32646, 32648};

HCURSOR system_cursor(int32_t shape) {
  return LoadCursorA(nullptr, MAKEINTRESOURCEA(system_cursors[shape]));
}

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
  // In 64 bits: a window the platform keeps far away cannot overflow the sum.
  const int64_t left = int64_t{x} - (int64_t{client.x} - outer.left);
  const int64_t top = int64_t{y} - (int64_t{client.y} - outer.top);
  if (left < INT32_MIN || left > INT32_MAX || top < INT32_MIN || top > INT32_MAX) return &result;
  if (SetWindowPos(own->hwnd, nullptr, static_cast<int>(left), static_cast<int>(top), 0, 0,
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

int32_t* ddraw_set_icon(const wrDisplay* d, const wrFrame* icon) {
  static int32_t result;
  result = -1;
  ddraw_window* own = live_own(d);
  if (own == nullptr) return &result;
  HICON made = nullptr;
  if (icon != nullptr) {
    const uint32_t w = icon->buffer.w, h = icon->buffer.h;
    if (w == 0 || h == 0 || w > 256 || h > 256) return &result;
    // A mask of no bit set: every pixel of the colour shows. Rows of whole 16-bit words.
    const uint32_t mask_bytes = (w + 15) / 16 * 2 * h;
    void* mask_bits = __wr_alloc(mask_bytes, "an icon's mask");
    if (mask_bits == nullptr) return &result;
    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmColor =
        CreateBitmap(static_cast<int>(w), static_cast<int>(h), 1, 32, icon->buffer.block);
    info.hbmMask = CreateBitmap(static_cast<int>(w), static_cast<int>(h), 1, 1, mask_bits);
    if (info.hbmColor != nullptr && info.hbmMask != nullptr) made = CreateIconIndirect(&info);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);  // the icon has its copy
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    __wr_free(mask_bits, "an icon's mask");
    if (made == nullptr) return &result;
  }
  SendMessageA(own->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made));
  SendMessageA(own->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made));
  if (own->icon != nullptr) DestroyIcon(own->icon);
  own->icon = made;
  result = 0;
  return &result;
}

void ddraw_drop_event(ddraw_window* w, HDROP drop) {
  const UINT files = w != nullptr ? DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0) : 0;
  for (UINT i = 0; i < files; i++) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    if (length == 0 || length >= UINT32_MAX / sizeof(WCHAR) - 1) continue;
    auto* name = static_cast<WCHAR*>(
        __wr_alloc(static_cast<uint32_t>((length + 1) * sizeof(WCHAR)), "a dropped file's name"));
    if (name == nullptr) continue;  // this one is lost
    const UINT copied = DragQueryFileW(drop, i, name, length + 1);
    wrEvent e = ddraw_event_of(*w, WR_EVENT_DROP);
    e.path = ddraw_utf8_of(name, copied, "a dropped file's path");
    __wr_free(name, "a dropped file's name");
    if (e.path != nullptr) __wr_event_push(&e);
  }
  DragFinish(drop);
}

int32_t* ddraw_set_cursor(const wrDisplay* d, int32_t shape) {
  static int32_t result;
  result = -1;
  // Where the pointer is now, as for wrShowCursor.
  ddraw_pump_messages(nullptr);
  ddraw_window* own = live_own(d);
  if (own == nullptr || shape < 0 || shape >= static_cast<int32_t>(std::size(system_cursors)))
    return &result;
  const HCURSOR cursor = system_cursor(shape);
  if (cursor == nullptr) return &result;
  own->cursor = cursor;
  if (own->pointer_in == 1 && own->cursor_hidden == 0) SetCursor(cursor);
  result = 0;
  return &result;
}

HCURSOR ddraw_cursor_of(const ddraw_window* w) {
  return w->cursor != nullptr ? w->cursor : system_cursor(WR_CURSOR_ARROW);
}

}  // extern "C"
