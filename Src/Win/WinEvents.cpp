// Events: the window procedure's messages turned into events of the displays,
// the mouse as frame pixels, the keys held, the drawing area, titles and time.
#include <algorithm>
#include <iterator>

#include "Convert.h"
#include "Debug.h"
#include "Events.h"
#include "Lock.h"
#include "Restart.h"
#include "Win.h"
#include "WinDesktop.h"
#include "WinScaling.h"
#include "tarn.h"

// The public key names are the platform's own codes: checked against its
// headers in every build, Windows' own too.
static_assert(WR_VK_PRIOR == VK_PRIOR && WR_VK_NEXT == VK_NEXT && WR_VK_END == VK_END &&
              WR_VK_HOME == VK_HOME && WR_VK_INSERT == VK_INSERT && WR_VK_DELETE == VK_DELETE);
static_assert(WR_VK_NUMPAD0 == VK_NUMPAD0 && WR_VK_NUMPAD9 == VK_NUMPAD0 + 9 &&
              WR_VK_MULTIPLY == VK_MULTIPLY && WR_VK_ADD == VK_ADD &&
              WR_VK_SUBTRACT == VK_SUBTRACT && WR_VK_DECIMAL == VK_DECIMAL &&
              WR_VK_DIVIDE == VK_DIVIDE);
static_assert(WR_VK_F12 == VK_F1 + 11 && WR_VK_F13 == VK_F1 + 12 && WR_VK_F24 == VK_F1 + 23);
static_assert(WR_VK_OEM_1 == VK_OEM_1 && WR_VK_OEM_PLUS == VK_OEM_PLUS &&
              WR_VK_OEM_COMMA == VK_OEM_COMMA && WR_VK_OEM_MINUS == VK_OEM_MINUS &&
              WR_VK_OEM_PERIOD == VK_OEM_PERIOD && WR_VK_OEM_2 == VK_OEM_2 &&
              WR_VK_OEM_3 == VK_OEM_3 && WR_VK_OEM_4 == VK_OEM_4 && WR_VK_OEM_5 == VK_OEM_5 &&
              WR_VK_OEM_6 == VK_OEM_6 && WR_VK_OEM_7 == VK_OEM_7 && WR_VK_OEM_102 == VK_OEM_102);

namespace {

bool held_keys[256] = {};  // by virtual-key code, from the presses and releases
// The window of ours that activation went to last, until it lost it: the
// platform activates a new window before its record exists.
HWND active_hwnd = nullptr;

int64_t clock_start = -1;  // the performance counter at the first tick, -1 before
uint64_t ticks = 0;        // the last tick given: time never goes back
// A thread's own slots: two threads that pace their loops keep their rates.
struct Pacing {
  uint64_t next_slot = 0;
  uint32_t fps = 0;  // the rate of the slots; 0 before the first call
};

// WR_MOD_* of the modifier keys held.
uint32_t held_mods() {
  uint32_t mods = 0;
  if (held_keys[VK_SHIFT]) mods |= WR_MOD_SHIFT;
  if (held_keys[VK_CONTROL]) mods |= WR_MOD_CTRL;
  if (held_keys[VK_MENU]) mods |= WR_MOD_ALT;
  return mods;
}

// A point of w's client area as the pixel of the last frame shown there
// (before any, of a frame of the back surface's size): the pixel that the
// client area's pixel shows, through the picture's own two samplings: the
// blit's of the back surface onto the client area, then the converters' of
// the frame onto the back surface.
void frame_point(const ddraw_window& w, int32_t x, int32_t y, int32_t* fx, int32_t* fy) {
  *fx = -1;
  *fy = -1;
  RECT client = {};
  if (w.width == 0 || w.height == 0 || !GetClientRect(w.hwnd, &client)) return;
  const int64_t cw = client.right - client.left, ch = client.bottom - client.top;
  if (x < 0 || y < 0 || x >= cw || y >= ch) return;
  const uint32_t bx = tarn_sample(static_cast<uint32_t>(x), w.width, static_cast<uint32_t>(cw));
  const uint32_t by = tarn_sample(static_cast<uint32_t>(y), w.height, static_cast<uint32_t>(ch));
  const uint32_t frame_width = w.frame_width != 0 ? w.frame_width : w.width;
  const uint32_t frame_height = w.frame_height != 0 ? w.frame_height : w.height;
  ddraw_frame_pixel(&w, frame_width, frame_height, bx, by, fx, fy);
}

// The buttons held, as a mouse message's wParam gives them after it.
uint32_t buttons_of(WPARAM keys) {
  return ((keys & MK_LBUTTON) != 0 ? 1u : 0u) | ((keys & MK_RBUTTON) != 0 ? 2u : 0u) |
         ((keys & MK_MBUTTON) != 0 ? 4u : 0u) | ((keys & MK_XBUTTON1) != 0 ? 8u : 0u) |
         ((keys & MK_XBUTTON2) != 0 ? 16u : 0u);
}

// The button a message is of; a side button's names it in wParam's high word.
int button_of(UINT message, WPARAM keys) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return WR_BUTTON_LEFT;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return WR_BUTTON_RIGHT;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return WR_BUTTON_MIDDLE;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP: return HIWORD(keys) == XBUTTON2 ? WR_BUTTON_X2 : WR_BUTTON_X1;
    default: return 0;
  }
}

}  // namespace

extern "C" void ddraw_put_utf8(uint32_t c, char* text) {
  const auto as_char = [](uint32_t bits) { return static_cast<char>(bits); };
  if (c < 0x80) {
    *text++ = as_char(c);
  } else if (c < 0x800) {
    *text++ = as_char(0xC0 | (c >> 6));
    *text++ = as_char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *text++ = as_char(0xE0 | (c >> 12));
    *text++ = as_char(0x80 | ((c >> 6) & 0x3F));
    *text++ = as_char(0x80 | (c & 0x3F));
  } else {
    *text++ = as_char(0xF0 | (c >> 18));
    *text++ = as_char(0x80 | ((c >> 12) & 0x3F));
    *text++ = as_char(0x80 | ((c >> 6) & 0x3F));
    *text++ = as_char(0x80 | (c & 0x3F));
  }
  *text = '\0';
}

namespace {

bool high_surrogate(WPARAM unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool low_surrogate(WPARAM unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The first half of a character beyond 16 bits, until its second comes.
struct PendingHalf {
  HWND hwnd;
  WPARAM unit;  // 0 when none
};
PendingHalf pending_half = {nullptr, 0};

// The code point that a WM_CHAR's UTF-16 unit completes, or 0: the unit is
// the first half of a pair, or a half without its other (dropped).
uint32_t code_point_of(HWND hwnd, WPARAM unit) {
  const PendingHalf before = pending_half;
  pending_half = {nullptr, 0};
  if (high_surrogate(unit)) {
    pending_half = {hwnd, unit};
    return 0;
  }
  if (!low_surrogate(unit)) return static_cast<uint32_t>(unit);
  if (before.unit == 0 || before.hwnd != hwnd) return 0;
  return 0x10000 + ((static_cast<uint32_t>(before.unit) - 0xD800) << 10) +
         (static_cast<uint32_t>(unit) - 0xDC00);
}
}  // namespace

extern "C" {

wrEvent ddraw_event_of(const ddraw_window& w, int type) {
  wrEvent e = {};
  e.type = type;
  e.display = const_cast<wrDisplay*>(w.owner);
  e.x = -1;
  e.y = -1;
  return e;
}

void ddraw_key_event(ddraw_window* w, UINT message, WPARAM key, LPARAM flags) {
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  if (key < std::size(held_keys)) held_keys[key] = down;
  if (w == nullptr) return;
  wrEvent e = ddraw_event_of(*w, down ? WR_EVENT_KEY_DOWN : WR_EVENT_KEY_UP);
  e.code = ddraw_key_code(key);
  e.vk = static_cast<uint32_t>(key);
  e.mods = held_mods();
  e.repeat = down && (HIWORD(flags) & KF_REPEAT) != 0;
  __wr_event_push(&e);
}

void ddraw_char_event(ddraw_window* w, HWND hwnd, WPARAM unit) {
  const uint32_t c = unit <= 0xFFFF ? code_point_of(hwnd, unit) : 0;
  // Control characters (Enter, Backspace, Tab, Escape) are keys, not text.
  if (w == nullptr || c < 0x20 || c == 0x7F) return;
  wrEvent e = ddraw_event_of(*w, WR_EVENT_TEXT);
  static_assert(sizeof e.text >= 5, "room for any character's UTF-8");
  ddraw_put_utf8(c, e.text);
  __wr_event_push(&e);
}

void ddraw_mouse_event(ddraw_window* w, UINT message, WPARAM keys, LPARAM point) {
  if (w == nullptr) return;
  if (w->pointer_in == 0) {
    // The pointer came in: its leaving is to be told (WM_MOUSELEAVE).
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, w->hwnd, 0};
    if (TrackMouseEvent(&track)) w->pointer_in = 1;
  }
  w->mouse_x = static_cast<int16_t>(LOWORD(point));
  w->mouse_y = static_cast<int16_t>(HIWORD(point));
  w->buttons = buttons_of(keys);
  const int button = button_of(message, keys);
  const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
                    message == WM_MBUTTONDOWN || message == WM_XBUTTONDOWN;
  wrEvent e = ddraw_event_of(*w, button == 0 ? WR_EVENT_MOUSE_MOVE
                                 : down      ? WR_EVENT_MOUSE_DOWN
                                             : WR_EVENT_MOUSE_UP);
  frame_point(*w, w->mouse_x, w->mouse_y, &e.x, &e.y);
  e.button = button;
  e.buttons = w->buttons;
  __wr_event_push(&e);
}

void ddraw_wheel_event(ddraw_window* w, UINT message, WPARAM rotation, LPARAM point) {
  const int delta = static_cast<int16_t>(HIWORD(rotation));
  if (w == nullptr || delta == 0) return;
  // The point comes in screen coordinates.
  POINT origin = {0, 0};
  ClientToScreen(w->hwnd, &origin);
  w->mouse_x = static_cast<int16_t>(LOWORD(point)) - origin.x;
  w->mouse_y = static_cast<int16_t>(HIWORD(point)) - origin.y;
  w->buttons = buttons_of(LOWORD(rotation));
  wrEvent e = ddraw_event_of(*w, WR_EVENT_WHEEL);
  // One event a turn, whatever its size.
  (message == WM_MOUSEHWHEEL ? e.wheel_x : e.wheel) = delta > 0 ? 1 : -1;
  frame_point(*w, w->mouse_x, w->mouse_y, &e.x, &e.y);
  e.buttons = w->buttons;
  __wr_event_push(&e);
}

void ddraw_leave_event(ddraw_window* w) {
  if (w == nullptr) return;
  w->pointer_in = 0;
  w->mouse_x = -1;
  w->mouse_y = -1;
  // A window that shows its display no more (covered by the fullscreen one)
  // is left for the window that does: the display is not.
  if (ddraw_showing_record(w->owner) != w) return;
  wrEvent e = ddraw_event_of(*w, WR_EVENT_MOUSE_LEAVE);
  e.buttons = w->buttons;
  __wr_event_push(&e);
}

void ddraw_dpi_event(ddraw_window* w, uint32_t dpi) {
  if (w == nullptr || ddraw_showing_record(w->owner) != w) return;
  wrEvent e = ddraw_event_of(*w, WR_EVENT_DPI);
  e.dpi = dpi;
  __wr_event_push(&e);
}

void ddraw_size_event(ddraw_window* w) {
  if (w == nullptr) return;
  w->client_resized = 1;
  if (w->ending == 0) ddraw_report_size(w->owner);
}

void ddraw_report_size(const wrDisplay* d) {
  ddraw_window* own = ddraw_display_window(d);
  uint32_t width = 0, height = 0;
  if (own == nullptr || *ddraw_display_size(d, &width, &height) != 0) return;
  if (width == own->reported_width && height == own->reported_height) return;
  own->reported_width = width;
  own->reported_height = height;
  wrEvent e = ddraw_event_of(*own, WR_EVENT_RESIZE);
  e.width = width;
  e.height = height;
  __wr_event_push(&e);
}

void ddraw_close_event(ddraw_window* w) {
  if (w == nullptr) return;
  const wrEvent e = ddraw_event_of(*w, WR_EVENT_CLOSE);
  __wr_event_push(&e);
}

void ddraw_focus_event(HWND hwnd, WPARAM state) {
  const bool focused = LOWORD(state) != WA_INACTIVE;
  if (focused) {
    active_hwnd = hwnd;
  } else {  // releases while another window has the keys never come
    std::fill(std::begin(held_keys), std::end(held_keys), false);
    if (active_hwnd == hwnd) active_hwnd = nullptr;
  }
  const ddraw_window* w = ddraw_record_of(hwnd);
  if (w == nullptr) return;
  wrEvent e = ddraw_event_of(*w, WR_EVENT_FOCUS);
  e.focused = focused;
  __wr_event_push(&e);
}

void ddraw_window_listed(ddraw_window* w) {
  if (w->hwnd != active_hwnd) return;
  wrEvent e = ddraw_event_of(*w, WR_EVENT_FOCUS);
  e.focused = 1;
  __wr_event_push(&e);
}

uint32_t ddraw_mouse(const wrDisplay* d, int32_t* x, int32_t* y) {
  const ddraw_window* w = ddraw_showing_record(d);
  if (w == nullptr) {
    *x = -1;
    *y = -1;
    return 0;
  }
  frame_point(*w, w->mouse_x, w->mouse_y, x, y);
  return w->buttons;
}

void ddraw_restart_events(void) {
  pending_half = {nullptr, 0};
  std::fill(std::begin(held_keys), std::end(held_keys), false);
  active_hwnd = nullptr;
  clock_start = -1;
  ticks = 0;
}

int32_t* ddraw_key_down(uint32_t vk) {
  static int32_t down;
  ddraw_pump_messages(nullptr);
  down = vk < std::size(held_keys) && held_keys[vk] ? 1 : 0;
  return &down;
}

int32_t* ddraw_next_event(wrEvent* event) {
  static int32_t got;
  ddraw_pump_messages(nullptr);
  got = __wr_event_pop(event);
  return &got;
}

int32_t* ddraw_display_size(const wrDisplay* d, uint32_t* width, uint32_t* height) {
  static int32_t result;
  result = -1;
  const ddraw_window* w = ddraw_showing_record(d);
  RECT client = {};
  if (w != nullptr && GetClientRect(w->hwnd, &client)) {
    *width = static_cast<uint32_t>(client.right - client.left);
    *height = static_cast<uint32_t>(client.bottom - client.top);
    result = 0;
  }
  return &result;
}

int32_t* ddraw_show_cursor(const wrDisplay* d, int shown) {
  static int32_t result;
  // Where the pointer is now, and news of the display: a loop of this call
  // alone still hears that the display was lost.
  ddraw_pump_messages(nullptr);
  ddraw_window* own = ddraw_display_window(d);
  result = -1;
  if (own == nullptr || own->active != 1) return &result;
  own->cursor_hidden = shown ? 0 : 1;
  // With the pointer over the window now, at once; else at its next move in.
  if (own->pointer_in == 1) SetCursor(shown ? ddraw_cursor_of(own) : nullptr);
  result = 0;
  return &result;
}

int32_t* ddraw_display_dpi(const wrDisplay* d) {
  static int32_t dpi;
  dpi = 0;
  const ddraw_window* w = ddraw_showing_record(d);
  if (w == nullptr) return &dpi;
  // The window's context, as the screen that shows it: the vertical count,
  // which equals the horizontal one on every screen of this kind.
  if (HDC dc = GetDC(w->hwnd)) {
    dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(w->hwnd, dc);
  }
  if (dpi < 0) dpi = 0;
  return &dpi;
}

int32_t* ddraw_set_title(const wrDisplay* d, const char* title) {
  static int32_t result;
  const ddraw_window* own = ddraw_display_window(d);
  result = own != nullptr && own->active == 1 && SetWindowTextA(own->hwnd, title) ? 0 : -1;
  return &result;
}

const uint64_t* ddraw_ticks(void) {
  LARGE_INTEGER frequency, count;
  if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&count) ||
      frequency.QuadPart <= 0) {
    return &ticks;  // no clock: time stands still
  }
  if (clock_start < 0) clock_start = count.QuadPart;
  // In two parts, so that a fine clock does not overflow in the product.
  const uint64_t elapsed = static_cast<uint64_t>(count.QuadPart - clock_start);
  const uint64_t per_second = static_cast<uint64_t>(frequency.QuadPart);
  const uint64_t now = elapsed / per_second * 1000000 + elapsed % per_second * 1000000 / per_second;
  if (now > ticks) ticks = now;
  return &ticks;
}

void ddraw_pace(uint32_t fps) {
  if (fps == 0) return;
  const uint64_t period = 1000000 / fps;
  const uint64_t now = *ddraw_ticks();
  Pacing& pacing = wr_thread_state<Pacing>();
  if (fps != pacing.fps || now > pacing.next_slot + period) {
    // The first call, a new rate, or one more than a slot late: the slots
    // start afresh.
    pacing.fps = fps;
    pacing.next_slot = now + period;
    return;
  }
  if (now < pacing.next_slot) {
    const wr_unlocked waiting;  // other threads' calls run meanwhile
    Sleep(static_cast<DWORD>((pacing.next_slot - now + 999) / 1000));
  }
  pacing.next_slot += period;
}

}  // extern "C"
