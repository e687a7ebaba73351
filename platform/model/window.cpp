#include "model/window.h"

#include <algorithm>
#include <limits>

#include "host.h"
#include "model/calls.h"
#include "model/classes.h"
#include "model/clipboard.h"
#include "model/drop.h"
#include "model/focus.h"
#include "model/handles.h"
#include "model/icon.h"
#include "model/messages.h"
#include "model/mouse.h"
#include "model/objects.h"
#include "model/screen.h"

namespace model {
namespace {

// Frame metrics: what lies between a window's outer rectangle and its client area.
struct Insets {
  LONG left, top, right, bottom;
};
// A sizing frame (WS_THICKFRAME) is 4 pixels on every side; without one, a
// fixed frame (WS_DLGFRAME, part of WS_CAPTION) 3, a plain border 1.
constexpr LONG sizing_frame = 4;
constexpr LONG fixed_frame = 3;
constexpr LONG border = 1;
// WS_CAPTION: a 20-pixel caption above the client area.
constexpr LONG caption = 20;
// WS_EX_STATICEDGE: one pixel more on every side.
constexpr LONG static_edge = 1;

// CW_USEDEFAULT: positions cascade from (32, 32) in steps of 32 and start
// over after 8; a size given so is 320 by 240.
constexpr LONG cascade_origin = 32;
constexpr LONG cascade_step = 32;
constexpr int cascade_length = 8;
constexpr int default_width = 320;
constexpr int default_height = 240;

// The table and z must hold the same handles: whatever adds or erases a record has to update both.
struct Windows {
  Table<HWND, Window> live;
  std::vector<HWND> z;  // the live windows, topmost first
  int cascade = 0;      // windows placed by default since the reset
};

// Allocated once and never destroyed, as every table of the model: it stays
// reachable until the very end of the process.
Windows& windows() {
  static Windows* state = new Windows;
  return *state;
}

// The widest frame wins and frames do not add up. WS_CAPTION without WS_THICKFRAME gives 3 pixels
// at the sides and bottom and 3 + 20 = 23 on top; WS_EX_STATICEDGE makes that 4 and 24.
Insets insets_of(DWORD style, DWORD ex_style) {
  LONG frame = 0;
  if (style & WS_THICKFRAME) {
    frame = sizing_frame;
  } else if (style & WS_DLGFRAME) {
    frame = fixed_frame;
  } else if (style & WS_BORDER) {
    frame = border;
  }
  if (ex_style & WS_EX_STATICEDGE) frame += static_edge;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set: a mere border has no
  // caption.
  const LONG top = (style & WS_CAPTION) == WS_CAPTION ? caption : 0;
  return Insets{frame, frame + top, frame, frame};
}

Insets insets_of(const Window& w) { return insets_of(w.style, w.ex_style); }

// Edges are summed in 64 bits and then held to the range of LONG, so windows at extreme positions
// do not overflow.
LONG clamp_long(int64_t v) {
  return static_cast<LONG>(
      std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

// Turns the arguments of CreateWindowExA into an outer rectangle. Negative sizes count as 0, so
// right and bottom never lie before left and top.
RECT place(int x, int y, int width, int height) {
  if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
    // One default coordinate is enough to use up a step. The first window lands at 32, the eighth
    // at 32 + 32 * 7 = 256 and the ninth at 32 again.
    const LONG at = cascade_origin + cascade_step * (windows().cascade++ % cascade_length);
    if (x == CW_USEDEFAULT) x = at;
    if (y == CW_USEDEFAULT) y = at;
  }
  if (width == CW_USEDEFAULT) width = default_width;
  if (height == CW_USEDEFAULT) height = default_height;
  return RECT{x, y, clamp_long(int64_t{x} + std::max(width, 0)),
              clamp_long(int64_t{y} + std::max(height, 0))};
}

bool topmost(HWND window) {
  const Window* w = find_window(window);
  return w != nullptr && (w->ex_style & WS_EX_TOPMOST) != 0;
}

void remove_from_z(HWND window) { std::erase(windows().z, window); }

// Packs two values into the 16-bit halves of a message parameter: 640 and 480 give 0x01E00280. The
// masks keep a negative low value from spilling into the high half.
LPARAM pack(LONG low, LONG high) {
  return static_cast<LPARAM>((static_cast<uint32_t>(high) & 0xFFFF) << 16 |
                             (static_cast<uint32_t>(low) & 0xFFFF));
}

// The window as the host must show it.
HostWindow shown(const Window& w) {
  return HostWindow{w.title.c_str(),
                    w.rect,
                    client_on_screen(w),
                    w.style,
                    w.ex_style,
                    w.visible,
                    fullscreen_on(w, screen_rect())};
}

// The host hears of the window's change and of its end, where it asks to.
void tell_changed(HWND window, const Window& w) {
  if (host.changed != nullptr) host.changed(window, shown(w));
}
void tell_closed(HWND window) {
  if (host.closed != nullptr) host.closed(window);
}

}  // namespace

Window* find_window(HWND window) { return windows().live.find(window); }

// Where the frame is larger than the window the client area becomes empty, not inverted: a window
// 4 pixels wide with a 3-pixel frame has its client's left and right both at 3 from its left edge.
RECT client_on_screen(const Window& w) {
  const Insets i = insets_of(w);
  const LONG left = clamp_long(int64_t{w.rect.left} + i.left);
  const LONG top = clamp_long(int64_t{w.rect.top} + i.top);
  return RECT{left, top, std::max(left, clamp_long(int64_t{w.rect.right} - i.right)),
              std::max(top, clamp_long(int64_t{w.rect.bottom} - i.bottom))};
}

// The reverse of client_on_screen: a client area of (0, 0, 640, 480) with a caption and a fixed
// frame gives (-3, -23, 643, 483).
RECT outer_of_client(RECT client, DWORD style, DWORD ex_style) {
  const Insets i = insets_of(style, ex_style);
  return RECT{clamp_long(int64_t{client.left} - i.left), clamp_long(int64_t{client.top} - i.top),
              clamp_long(int64_t{client.right} + i.right),
              clamp_long(int64_t{client.bottom} + i.bottom)};
}

RECT client_rect(const Window& w) {
  const RECT c = client_on_screen(w);
  return RECT{0, 0, c.right - c.left, c.bottom - c.top};
}

// Returns a copy, so a caller can walk it while window procedures create, raise or destroy
// windows.
std::vector<HWND> z_order() { return windows().z; }

// Keeps topmost windows ahead of all others: a topmost window goes to the very front, another just
// behind the last topmost one. Removing it first keeps each handle in the list once.
void raise(HWND window) {
  remove_from_z(window);
  std::vector<HWND>& z = windows().z;
  const auto band = topmost(window) ? z.begin() : std::find_if_not(z.begin(), z.end(), topmost);
  z.insert(band, window);
}

void invalidate(HWND window) {
  if (Window* w = find_window(window)) {
    const RECT c = client_rect(*w);
    // An empty client area has nothing to paint, so a request still pending is cleared as well.
    w->needs_paint = c.right > 0 && c.bottom > 0;
  }
}

void move_window(HWND window, RECT outer) {
  Window* w = find_window(window);
  if (w == nullptr) return;
  const RECT before = client_on_screen(*w);
  w->rect = outer;
  const RECT after = client_on_screen(*w);
  invalidate(window);
  tell_changed(window, *w);
  if (after.right - after.left != before.right - before.left ||
      after.bottom - after.top != before.bottom - before.top) {
    send(window, WM_SIZE, 0, pack(after.right - after.left, after.bottom - after.top));
  }
  if (after.left != before.left || after.top != before.top) {
    send(window, WM_MOVE, 0, pack(after.left, after.top));
  }
}

bool destroy_window(HWND window) {
  Window* w = find_window(window);
  if (w == nullptr || w->destroying) return false;
  w->destroying = true;
  w->visible = false;
  w->needs_paint = false;
  drop_messages(window);
  send(window, WM_DESTROY, 0, 0);
  // The procedure may have reset the platform, which closed the window already.
  if (windows().live.records.erase(window) > 0) {
    remove_from_z(window);
    drop_messages(window);   // what the procedure posted to itself
    take_back_from(window);  // the canvas goes with the window
    tell_closed(window);
  }
  hand_on_activation(window);
  mouse_window_gone(window);
  clipboard_window_gone(window);
  drop_window_gone(window);
  icon_window_gone(window);
  return true;
}

// Covering is enough: on a 640 by 480 screen a topmost popup at (-1, -1, 641, 481) counts too.
bool fullscreen_on(const Window& w, const RECT& screen) {
  const RECT& r = w.rect;
  return (w.style & WS_POPUP) && (w.ex_style & WS_EX_TOPMOST) && r.left <= screen.left &&
         r.top <= screen.top && r.right >= screen.right && r.bottom >= screen.bottom;
}

// move_window sends messages, so a window in the copied order may be destroyed before its turn and
// is looked up again. The second loop takes a fresh order, and so reaches windows created
// meanwhile.
void screen_changed(RECT old_screen, RECT new_screen) {
  for (HWND h : z_order()) {
    const Window* w = find_window(h);
    if (w != nullptr && fullscreen_on(*w, old_screen)) {
      move_window(h, new_screen);
    }
  }
  for (HWND h : z_order()) invalidate(h);
}

void close_all_windows() {
  for (HWND h : windows().z) {
    take_back_from(h);
    tell_closed(h);
  }
  windows() = Windows{};
}

size_t window_count() { return windows().live.records.size(); }

size_t picture_bytes() {
  size_t bytes = 0;
  for (const auto& [handle, w] : windows().live.records) {
    if (w.picture) bytes += w.picture->bytes.capacity();
  }
  return bytes;
}

}  // namespace model

using namespace model;

HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE,
                            LPVOID) {
  if (const auto fault = enter(Op::CreateWindowExA)) return as_result<HWND>(*fault);
  const WindowClass* c = find_class(class_name);
  // Child windows and menus are not modelled.
  if (c == nullptr || parent != nullptr || menu != nullptr) return nullptr;
  const HWND h = windows().live.add(
      Kind::window, Window{c->proc, c->unicode, c->cursor, style, ex_style,
                           place(x, y, width, height), window_name != nullptr ? window_name : ""});
  const Window& w = *find_window(h);
  raise(h);
  if (host.open != nullptr && !host.open(h, shown(w))) {
    windows().live.records.erase(h);
    remove_from_z(h);
    return nullptr;
  }
  // A procedure refuses its window by answering WM_CREATE with -1.
  if (send(h, WM_CREATE, 0, 0) == -1) destroy_window(h);
  return find_window(h) != nullptr ? h : nullptr;
}

BOOL WINAPI DestroyWindow(HWND window) {
  if (const auto fault = enter(Op::DestroyWindow)) return as_result<BOOL>(*fault);
  return destroy_window(window) ? TRUE : FALSE;
}

BOOL WINAPI ShowWindow(HWND window, int show) {
  if (const auto fault = enter(Op::ShowWindow)) return as_result<BOOL>(*fault);
  Window* w = find_window(window);
  if (w == nullptr) return FALSE;
  const bool was_visible = w->visible;
  if (show == SW_SHOW) {
    if (!was_visible) {
      send(window, WM_SHOWWINDOW, TRUE, 0);
      if (find_window(window) == nullptr) return FALSE;  // destroyed by its procedure
      w->visible = true;
      invalidate(window);
      tell_changed(window, *w);
    }
    make_active(window);
  } else if (show == SW_HIDE && was_visible) {
    send(window, WM_SHOWWINDOW, FALSE, 0);
    if (find_window(window) == nullptr) return TRUE;  // destroyed by its procedure
    w->visible = false;
    tell_changed(window, *w);
    hand_on_activation(window);
  }
  return was_visible ? TRUE : FALSE;
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
  if (const auto fault = enter(Op::SetWindowTextA)) return as_result<BOOL>(*fault);
  Window* w = find_window(window);
  if (w == nullptr) return FALSE;
  w->title = text != nullptr ? text : "";
  tell_changed(window, *w);
  return TRUE;
}
