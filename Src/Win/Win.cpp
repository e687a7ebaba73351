// The window registry, the window class and procedure, the message pump, the
// blit and the keyboard.
#include "Win.h"

#include <utility>

#include "Alloc.h"
#include "Debug.h"
#include "Error.h"
#include "Events.h"
#include "Lock.h"
#include "Restart.h"
#include "WinClipboard.h"
#include "WinDesktop.h"
#include "tarn.h"

extern "C" {

wlist* ddraw_windows = nullptr;
ddraw_window* full_win = nullptr;
ddraw_window* full_orig_win = nullptr;
int32_t last_key = WR_KEY_NONE;
int32_t destroying = 0;
#define TARN_CLASS_NAME "TARNclass"
const char ddraw_class_name[] = TARN_CLASS_NAME;

}  // extern "C"

static_assert(sizeof ddraw_class_name <= sizeof(ddraw_window::class_name));

namespace {

int32_t class_pending = 1;
uint32_t windows_listed = 0;  // the registry's records ever: the next window index
int32_t session_ending = 0;   // 1 once WM_ENDSESSION has been logged

// The first record of the registry that pred accepts, or null.
template <typename Pred>
ddraw_window* first_record(Pred pred) {
  for (wlist_member* m = ddraw_windows != nullptr ? ddraw_windows->first : nullptr; m != nullptr;
       m = m->next) {
    ddraw_window* w = static_cast<ddraw_window*>(m->p);
    if (pred(*w)) return w;
  }
  return nullptr;
}

// Whether some display of the registry has a live window: the wait for a key
// has nothing else to wait for.
bool any_display_window() {
  return first_record([](const ddraw_window& w) { return w.active == 1; }) != nullptr;
}

// Whether some window can bring an event: a failed set-up's window counts
// too while its display lasts, since its close request is an event.
bool any_live_window() { return any_display_window() || ddraw_any_remnant() != 0; }

// The registry position of the record, or the size when it is not there.
uint32_t position_of(const ddraw_window* w) {
  uint32_t i = 0;
  for (wlist_member* m = ddraw_windows != nullptr ? ddraw_windows->first : nullptr; m != nullptr;
       m = m->next, i++) {
    if (m->p == w) break;
  }
  return i;
}

// The active registry record of hwnd, or null.
ddraw_window* active_record_of(HWND hwnd) {
  return first_record([hwnd](const ddraw_window& w) { return w.active == 1 && w.hwnd == hwnd; });
}

// Other threads' calls run while this one waits.
void wait_for_a_message() {
  const wr_unlocked waiting;
  WaitMessage();
}

void repaint(HWND hwnd) {
  PAINTSTRUCT paint = {};
  BeginPaint(hwnd, &paint);
  // While fullscreen, every paint redraws the fullscreen window.
  ddraw_window* w = full_win != nullptr ? full_win : active_record_of(hwnd);
  if (w != nullptr) ddraw_blit_window(w);
  EndPaint(hwnd, &paint);
}

}  // namespace

extern "C" {

int ddraw_register_class(void) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (class_pending != 1) return 0;
  ddraw_declare_dpi_awareness();  // before the first window
  // A failed registration left an empty registry; this one takes its place.
  if (ddraw_windows != nullptr) __wlist_free_all(ddraw_windows);
  ddraw_windows = __wlist_new();
  // Registered wide, so that its windows hear every character as UTF-16: the
  // narrow procedure hears only the code page's.
  static const WCHAR wide_class_name[] = L"" TARN_CLASS_NAME;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ddraw_window_proc;
  wc.hInstance = instance;
  // The system's arrow by its number: IDC_ARROW is a wide text where UNICODE
  // is defined, and the back end calls the narrow functions.
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.lpszClassName = wide_class_name;
  if (RegisterClassExW(&wc) != 0) {
    class_pending = 0;
    return 0;
  }
  return ddraw_fail_text_first("Cannot register new class");
}

LRESULT CALLBACK ddraw_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Held already inside a call; taken again where a wait gave it up (the
  // platform's wait runs the procedure for messages sent to the window).
  const wr_locked lock;
  switch (message) {
    case WM_CLOSE:
    case WM_DESTROY:
      if (destroying == 1) return DefWindowProcW(hwnd, message, wParam, lParam);
      last_key = WR_KEY_QUIT;  // the application decides whether to close
      if (message == WM_CLOSE) ddraw_close_event(ddraw_record_of(hwnd));
      return 0;
    case WM_ACTIVATE:
      // A switch's mode hides the cursor (the desktop's own keeps it).
      if (full_win != nullptr && full_win->at_desktop == 0 && wParam == WA_ACTIVE)
        ShowCursor(FALSE);
      // A window minimised as it loses activation carries the flag in the high word.
      if (full_win != nullptr && full_win->at_desktop == 0 && LOWORD(wParam) == WA_INACTIVE)
        ShowCursor(TRUE);
      ddraw_focus_event(hwnd, wParam);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: repaint(hwnd); return 0;
    case WM_KEYDOWN:
      last_key = ddraw_key_code(wParam);
      ddraw_key_event(ddraw_record_of(hwnd), message, wParam, lParam);
      return 0;
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      ddraw_key_event(ddraw_record_of(hwnd), message, wParam, lParam);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_CHAR: ddraw_char_event(ddraw_record_of(hwnd), hwnd, wParam); return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: ddraw_mouse_event(ddraw_record_of(hwnd), message, wParam, lParam); return 0;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
      ddraw_mouse_event(ddraw_record_of(hwnd), message, wParam, lParam);
      return TRUE;  // the side buttons' messages are answered so when handled
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      ddraw_wheel_event(ddraw_record_of(hwnd), message, wParam, lParam);
      return 0;
    case WM_MOUSELEAVE: ddraw_leave_event(ddraw_record_of(hwnd)); return 0;
    case WM_SETCURSOR:
      // Over the client area of a display that hides it, no cursor; of one
      // that chose a shape, that one (its own window's, fullscreen too).
      if (const ddraw_window* w = ddraw_record_of(hwnd);
          LOWORD(lParam) == HTCLIENT && w != nullptr) {
        const ddraw_window* own = ddraw_display_window(w->owner);
        if (own == nullptr) own = w;
        if (own->cursor_hidden == 1 || own->cursor != nullptr) {
          SetCursor(own->cursor_hidden == 1 ? nullptr : own->cursor);
          return TRUE;
        }
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_DPICHANGED:
      // The drawing area keeps its size in pixels: the suggested rectangle
      // is not taken.
      ddraw_dpi_event(ddraw_record_of(hwnd), HIWORD(wParam));
      return 0;
    case WM_SIZE:
      ddraw_size_event(ddraw_record_of(hwnd));
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_DROPFILES:
      ddraw_drop_event(ddraw_record_of(hwnd), reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_MOVE:
      ddraw_move_event(ddraw_record_of(hwnd), lParam);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_ENDSESSION:
      // The platform ends the process when this returns: the mode goes back,
      // then the last line of the log, written at every level but the
      // lowest, as the windows all hear it.
      if (wParam == TRUE && session_ending == 0) {
        session_ending = 1;
        ddraw_give_back_mode();
        WR_LOG(WR_LOG_ASSERT, "(ddraw_window_proc) the session ends: the display is lost\n");
      }
      return 0;
    case WM_SYSCOMMAND:
      // Keep the screen saver and monitor power saving off while we are active.
      if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER) return 0;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

HWND ddraw_any_window(void) {
  const ddraw_window* w = first_record([](const ddraw_window& r) { return r.active == 1; });
  return w != nullptr ? w->hwnd : nullptr;
}

void ddraw_pump_messages(HWND hwnd) {
  MSG msg;
  // The wide functions: the narrow ones would hand out characters in the code page.
  while (PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // A console control event may have come meanwhile, and the process went on.
  if (hwnd == nullptr) ddraw_take_mode_again();
}

void ddraw_blit_window(ddraw_window* w) {
  POINT origin = {0, 0};
  ClientToScreen(w->hwnd, &origin);
  RECT dest;
  GetClientRect(w->hwnd, &dest);
  OffsetRect(&dest, origin.x, origin.y);
  RECT src;
  SetRect(&src, 0, 0, static_cast<int>(w->width), static_cast<int>(w->height));
  w->primary->Blt(&dest, w->back, &src, DDBLT_WAIT, nullptr);
}

int32_t* ddraw_last_key(void) {
  ddraw_pump_messages(nullptr);
  return &last_key;
}

void ddraw_flush_key(void) {
  ddraw_pump_messages(nullptr);
  last_key = WR_KEY_NONE;
}

int32_t* ddraw_wait_key(void) {
  if (!any_display_window()) {
    WR_LOG(WR_LOG_DISPLAY, "silly thing: no displays and app requesting keys...\n");
    last_key = WR_KEY_OTHER;
    return &last_key;
  }
  while (last_key == WR_KEY_NONE) {
    wait_for_a_message();
    ddraw_pump_messages(nullptr);
  }
  return &last_key;
}

int32_t ddraw_key_code(WPARAM key) {
  switch (key) {
    case VK_RETURN: return WR_KEY_ENTER;
    case VK_ESCAPE: return WR_KEY_QUIT;
    case VK_SPACE: return WR_KEY_SPACE;
    case VK_LEFT: return WR_KEY_LEFT;
    case VK_UP: return WR_KEY_UP;
    case VK_RIGHT: return WR_KEY_RIGHT;
    case VK_DOWN: return WR_KEY_DOWN;
    case '0': return WR_KEY_0;
    default:
      if (key >= '1' && key <= '9') return static_cast<int32_t>(1100 + (key - '0'));
      return WR_KEY_OTHER;
  }
}

ddraw_window* ddraw_record_of(HWND hwnd) {
  if (full_win != nullptr && full_win->hwnd == hwnd) return full_win;
  if (ddraw_window* w = active_record_of(hwnd)) return w;
  if (ddraw_window* w = ddraw_remnant_with_window(hwnd)) return w;
  return ddraw_failed_switch_with_window(hwnd);
}

ddraw_window* ddraw_showing_record(const wrDisplay* d) {
  ddraw_window* own = ddraw_display_window(d);
  if (own == nullptr || own->active != 1) return nullptr;
  return full_win != nullptr && full_orig_win == own ? full_win : own;
}

int32_t* ddraw_wait_event(wrEvent* event) {
  static int32_t got;
  got = 0;
  if (!any_live_window()) return &got;
  ddraw_pump_messages(nullptr);
  while (__wr_event_pop(event) == 0) {
    wait_for_a_message();
    ddraw_pump_messages(nullptr);
  }
  got = 1;
  return &got;
}

ddraw_window* ddraw_display_window(const wrDisplay* d) {
  // A record goes with its display, so its owner names no other display.
  if (d == nullptr) return nullptr;
  return first_record([d](const ddraw_window& w) { return w.owner == d; });
}

uint32_t ddraw_list_window(ddraw_window* w) {
  // An earlier run out of memory may have left no registry.
  if (ddraw_windows == nullptr) ddraw_windows = __wlist_new();
  if (__wlist_append(ddraw_windows, w) == WLIST_NO_INDEX) return WLIST_NO_INDEX;
  return windows_listed++;
}

void ddraw_forget_window(ddraw_window* w) {
  __wlist_remove(ddraw_windows, position_of(w));
  if (full_orig_win == w) full_orig_win = nullptr;
  __wr_free(w, "a ddraw_window");
}

void ddraw_restart(void) {
  ddraw_restart_fullscreen();
  ddraw_restart_displays();
  ddraw_restart_events();
  ddraw_restart_clipboard();
  if (ddraw_windows != nullptr) __wlist_free(std::exchange(ddraw_windows, nullptr));
  last_key = WR_KEY_NONE;
  destroying = 0;
  class_pending = 1;
  windows_listed = 0;
  session_ending = 0;
}

int ddraw_fail_code_first(const char* text) {
  __wr_error(WR_ERROR_BACKEND);
  __wr_text(text);
  return 1;
}

int ddraw_fail_text_first(const char* text) {
  __wr_text(text);
  __wr_error(WR_ERROR_BACKEND);
  return 1;
}

}  // extern "C"

namespace {

// The whole library as a new process finds it, when the platform starts
// afresh inside one process (sim_reset).
void restart_library() {
  const wr_locked lock;  // no other thread's call runs meanwhile
  ddraw_restart();
  __wr_restart();
}

// Given to the platform as the program loads, before any call.
[[maybe_unused]] const bool restart_given = (platform_on_restart(restart_library), true);

}  // namespace
