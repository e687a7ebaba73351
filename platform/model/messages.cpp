#include "model/messages.h"

#include <deque>

#include "host.h"
#include "model/calls.h"
#include "model/focus.h"
#include "model/icon.h"
#include "model/window.h"

namespace model {
namespace {

std::deque<MSG>& queue() {
  static auto* state = new std::deque<MSG>;
  return *state;
}

// Set by a host that reports printable text typed without Alt: those
// characters of keys would come twice.
bool host_reports_text = false;

bool in_range(UINT message, UINT filter_min, UINT filter_max) {
  return (filter_min == 0 && filter_max == 0) || (filter_min <= message && message <= filter_max);
}

// The window that WM_PAINT is generated for: the topmost with an update
// region that the filter takes, or null.
HWND window_to_paint(HWND filter) {
  for (HWND h : z_order()) {
    if ((filter == nullptr || h == filter) && find_window(h)->needs_paint) return h;
  }
  return nullptr;
}

bool anything_to_retrieve() { return !queue().empty() || window_to_paint(nullptr) != nullptr; }

// The character a key gives, or 0: no shift state is modelled, so letters are lower case.
WPARAM character_of(WPARAM key) {
  if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE) {
    return key;
  }
  if (key >= '0' && key <= '9') return key;
  if (key >= 'A' && key <= 'Z') return key - 'A' + 'a';
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return key - VK_NUMPAD0 + '0';
  return 0;
}

void validate(HWND window) {
  if (Window* w = find_window(window)) w->needs_paint = false;
}

// The queue keeps a character as its UTF-16 unit. The narrow functions hear
// its byte in the code page, whose first 256 characters are the code points'
// own: '?' for any other unit, each half of a surrogate pair included.
bool carries_character(UINT message) { return message == WM_CHAR || message == WM_SYSCHAR; }
WPARAM narrow_character(WPARAM unit) { return unit <= 0xFF ? unit : '?'; }
WPARAM widen_character(WPARAM byte) { return byte & 0xFF; }

BOOL peek(MSG* msg, HWND window, UINT filter_min, UINT filter_max, UINT remove, bool wide) {
  if (msg == nullptr || (window != nullptr && find_window(window) == nullptr)) return FALSE;
  host.pump(false);
  if (window != nullptr && find_window(window) == nullptr) return FALSE;
  std::deque<MSG>& q = queue();
  for (auto m = q.begin(); m != q.end(); ++m) {
    if ((window == nullptr || m->hwnd == window) && in_range(m->message, filter_min, filter_max)) {
      *msg = *m;
      if (!wide && carries_character(msg->message)) msg->wParam = narrow_character(msg->wParam);
      if (remove & PM_REMOVE) q.erase(m);
      return TRUE;
    }
  }
  // WM_PAINT comes last, and stays until the update region is validated.
  if (!in_range(WM_PAINT, filter_min, filter_max)) return FALSE;
  const HWND paint = window_to_paint(window);
  if (paint == nullptr) return FALSE;
  *msg = MSG{paint, WM_PAINT, 0, 0, 0, POINT{0, 0}};
  return TRUE;
}

// A message retrieved by the narrow or the wide functions, to its window's
// procedure, which hears a character as its own kind does.
LRESULT dispatch(const MSG* msg, bool wide) {
  if (msg == nullptr) return 0;
  const Window* w = find_window(msg->hwnd);
  WPARAM wparam = msg->wParam;
  if (w != nullptr && w->unicode != wide && carries_character(msg->message)) {
    wparam = wide ? narrow_character(wparam) : widen_character(wparam);
  }
  return send(msg->hwnd, msg->message, wparam, msg->lParam);
}

LRESULT default_processing(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const Window* w = find_window(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_CLOSE: destroy_window(window); break;
    case WM_PAINT: validate(window); break;
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) == SC_CLOSE) post(window, WM_CLOSE, 0, 0);
      break;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    case WM_SETICON: return set_icon(window, wparam, reinterpret_cast<HICON>(lparam));
    case WM_SETCURSOR:
      // Over the client area the class's cursor, where it has one.
      if (LOWORD(lparam) != HTCLIENT || w->cursor == nullptr) return FALSE;
      SetCursor(w->cursor);
      return TRUE;
    case WM_ACTIVATE:
      // An activated window takes the focus, unless it is minimised.
      if (LOWORD(wparam) != WA_INACTIVE && HIWORD(wparam) == 0 && active_window() == window) {
        set_focus(window);
      }
      break;
  }
  return 0;
}

}  // namespace

LRESULT send(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const Window* w = find_window(window);
  if (w == nullptr) return 0;
  return w->proc(window, message, wparam, lparam);
}

void post(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (find_window(window) == nullptr) return;
  queue().push_back(MSG{window, message, wparam, lparam, 0, POINT{0, 0}});
}

void post_first(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (find_window(window) == nullptr) return;
  queue().push_front(MSG{window, message, wparam, lparam, 0, POINT{0, 0}});
}

void drop_messages(HWND window) {
  std::erase_if(queue(), [window](const MSG& m) { return m.hwnd == window; });
}

void forget_messages() { queue().clear(); }

void take_text_from_host(bool reports_text) { host_reports_text = reports_text; }

}  // namespace model

using namespace model;

BOOL WINAPI PeekMessageA(MSG* msg, HWND window, UINT filter_min, UINT filter_max, UINT remove) {
  if (const auto fault = enter(Op::PeekMessageA)) return as_result<BOOL>(*fault);
  return peek(msg, window, filter_min, filter_max, remove, false);
}

BOOL WINAPI PeekMessageW(MSG* msg, HWND window, UINT filter_min, UINT filter_max, UINT remove) {
  if (const auto fault = enter(Op::PeekMessageW)) return as_result<BOOL>(*fault);
  return peek(msg, window, filter_min, filter_max, remove, true);
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (const auto fault = enter(Op::TranslateMessage)) return as_result<BOOL>(*fault);
  if (msg == nullptr) return FALSE;
  if (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) return TRUE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  const WPARAM c = character_of(msg->wParam);
  const bool from_host = host_reports_text && msg->message == WM_KEYDOWN && c >= ' ';
  if (c != 0 && !from_host) {
    // Posted, it comes before the input that followed its key, as on the platform.
    post_first(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, c, msg->lParam);
  }
  return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (const auto fault = enter(Op::DispatchMessageA)) return as_result<LRESULT>(*fault);
  return dispatch(msg, false);
}

LRESULT WINAPI DispatchMessageW(const MSG* msg) {
  if (const auto fault = enter(Op::DispatchMessageW)) return as_result<LRESULT>(*fault);
  return dispatch(msg, true);
}

BOOL WINAPI WaitMessage(void) {
  if (const auto fault = enter(Op::WaitMessage)) return as_result<BOOL>(*fault);
  if (anything_to_retrieve()) return TRUE;
  return host.pump(true) ? TRUE : FALSE;
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (const auto fault = enter(Op::DefWindowProcA)) return as_result<LRESULT>(*fault);
  return default_processing(window, message, wparam, lparam);
}

LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (const auto fault = enter(Op::DefWindowProcW)) return as_result<LRESULT>(*fault);
  return default_processing(window, message, wparam, lparam);
}

BOOL WINAPI UpdateWindow(HWND window) {
  if (const auto fault = enter(Op::UpdateWindow)) return as_result<BOOL>(*fault);
  const Window* w = find_window(window);
  if (w == nullptr) return FALSE;
  if (w->needs_paint) send(window, WM_PAINT, 0, 0);
  return TRUE;
}

HDC WINAPI BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (const auto fault = enter(Op::BeginPaint)) return as_result<HDC>(*fault);
  Window* w = find_window(window);
  if (w == nullptr || paint == nullptr) return nullptr;
  // The window's own device context; drawing through it is not modelled.
  const HDC dc = reinterpret_cast<HDC>(window);
  *paint =
      PAINTSTRUCT{dc, FALSE, w->needs_paint ? client_rect(*w) : RECT{0, 0, 0, 0}, FALSE, FALSE, {}};
  w->needs_paint = false;
  return dc;
}

BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (const auto fault = enter(Op::EndPaint)) return as_result<BOOL>(*fault);
  return find_window(window) != nullptr && paint != nullptr ? TRUE : FALSE;
}
