// The fullscreen switch: a topmost popup over the whole screen with its own
// DirectDraw object at the exclusive level, in the video mode that best
// matches the display's size.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Alloc.h"
#include "Debug.h"
#include "Error.h"
#include "Util.h"
#include "Win.h"
#include "tarn.h"

extern "C" {
wrDisplay* full_display = nullptr;
}

namespace {

// The modes enumerated during the current switch: copies of their descriptions.
wlist* ddraw_modes = nullptr;
// What a failed switch made, until the reset or its display's teardown.
ddraw_window* full_remnant = nullptr;
// Whether a mode the switch set stands. A console control handler reads it
// on a thread of its own.
std::atomic<bool> mode_set{false};
// The bits of the mode the switch set, to set it again.
DWORD switch_mode_bits = 0;
// Set by a console control event that gave the switch's mode back: when the
// process goes on, the application's thread sets the mode again.
std::atomic<bool> mode_to_take_again{false};
bool console_handler_set = false;
bool exit_handler_set = false;  // once a process: what the C library calls at exit stays

// Gives the screen's own mode back while a mode the switch set stands; true
// when it did.
bool give_back_mode() {
  if (!mode_set.exchange(false)) return false;
  ChangeDisplaySettingsA(nullptr, 0);
  return true;
}

// A console control event (an interrupt, the console closed, the session's
// end) ends the process unless a handler keeps it: the mode goes back first.
// This handler, registered last, is asked before the application's own,
// which may keep the process: then the next pump sets the mode again. Only
// the platform's mode is touched here, no record of ours: the application's
// thread may be using them.
BOOL WINAPI give_back_mode_on_console_event(DWORD) {
  if (give_back_mode()) mode_to_take_again = true;
  return FALSE;  // the application's own handlers, or the platform's, decide what follows
}

void release_modes(wlist* accepted) {
  if (accepted != nullptr) __wlist_free(accepted);
  if (ddraw_modes != nullptr) __wlist_free(ddraw_modes);
  ddraw_modes = nullptr;
}

bool out_of_memory(wlist* accepted) {
  release_modes(accepted);
  __wr_error_no_memory();
  return false;
}

// Lists in accepted the enumerated modes the switch can draw on, logging each
// mode; false, with both lists released and the error set, when memory ran out.
// The mode's fields are printed as int: the system's DWORD and LONG are long
// types, our stand-in's 32-bit ones, and the values are small.
bool accept_modes(wlist* accepted) {
  for (uint32_t i = 0; i < __wlist_size(ddraw_modes); i++) {
    const DDSURFACEDESC& m = *static_cast<const DDSURFACEDESC*>(__wlist_get_p(ddraw_modes, i));
    const DWORD bits = m.ddpfPixelFormat.dwRGBBitCount;
    if (!ddraw_drawable_format(&m.ddpfPixelFormat)) {
      WR_LOG(WR_LOG_DISPLAY,
             "(ddraw_full_display_init) discarding mode (%d) %dx%d bits %d pitch %d\n", i,
             int(m.dwWidth), int(m.dwHeight), int(bits), int(m.lPitch));
      continue;
    }
    __wr_modeinfo* info =
        static_cast<__wr_modeinfo*>(__wr_alloc(sizeof(__wr_modeinfo), "a __wr_display_mode"));
    if (info == nullptr) return out_of_memory(accepted);
    info->width = m.dwWidth;
    info->height = m.dwHeight;
    info->bits = bits / 8;
    info->handle = i;
    WR_LOG(WR_LOG_DISPLAY, "(ddraw_full_display_init) accepting mode (%d) %dx%d bits %d pitch %d\n",
           i, int(m.dwWidth), int(m.dwHeight), int(bits), int(m.lPitch));
    if (__wlist_append(accepted, info) == WLIST_NO_INDEX) {
      __wr_free(info, "an unlisted __wr_display_mode");
      return out_of_memory(accepted);
    }
  }
  return true;
}

// Steps of the switch after its window, into made: the exclusive object, the
// modes, the one that best matches width x height set (its size in
// made->width and made->height). 0, or 1 with the error state set.
int switch_mode(ddraw_window* made, uint32_t width, uint32_t height) {
  if (DirectDrawCreate(nullptr, &made->dd, nullptr) != DD_OK)
    return ddraw_fail_text_first("Cannot create IDirectDraw object");
  if (made->dd->SetCooperativeLevel(made->hwnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) != DD_OK)
    return ddraw_fail_code_first("Cannot set exclusive, fullscreen cooperative level");

  release_modes(nullptr);  // an earlier failed switch may have left its list
  ddraw_modes = __wlist_new();
  if (made->dd->EnumDisplayModes(0, nullptr, nullptr, enum_f) != DD_OK)
    return ddraw_fail_text_first("Cannot list available video modes (enum_f)");
  wlist* accepted = __wlist_new();
  if (accepted != nullptr && !accept_modes(accepted)) return 1;
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_full_display_init) total modes %d, accepted modes %d\n",
         __wlist_size(ddraw_modes), __wlist_size(accepted));
  if (__wlist_size(accepted) == 0) {  // nothing to choose from, or no list
    release_modes(accepted);
    return ddraw_fail_code_first("Cannot set display mode");
  }

  const uint32_t chosen = match_best_mode(accepted, width, height);
  const uint32_t handle =
      static_cast<const __wr_modeinfo*>(__wlist_get_p(accepted, chosen))->handle;
  __wlist_free(accepted);
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_full_display_init) match mode handle %d\n", handle);
  const DDSURFACEDESC& mode =
      *static_cast<const DDSURFACEDESC*>(__wlist_get_p(ddraw_modes, handle));
  made->width = mode.dwWidth;
  made->height = mode.dwHeight;
  const uint32_t mode_bits = mode.ddpfPixelFormat.dwRGBBitCount;
  switch_mode_bits = mode_bits;
  if (!console_handler_set)
    console_handler_set = SetConsoleCtrlHandler(give_back_mode_on_console_event, TRUE) != 0;
  // A program that ends with fullscreen on (returning from WinMain, or exit)
  // leaves the screen as it found it, where the platform does not (Wine).
  if (!exit_handler_set) exit_handler_set = std::atexit(ddraw_give_back_mode) == 0;
  if (made->dd->SetDisplayMode(made->width, made->height, mode_bits) != DD_OK)
    return ddraw_fail_code_first("Cannot set display mode");
  mode_set = true;
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_full_display_init) match mode is %dx%dx%d\n", made->width,
         made->height, mode_bits);
  release_modes(nullptr);
  return 0;
}

// The steps at the desktop's own mode, into made: an object at the normal
// level, the screen's size. 0, or 1 with the error state set.
int keep_desktop_mode(ddraw_window* made, int screen_width, int screen_height) {
  if (DirectDrawCreate(nullptr, &made->dd, nullptr) != DD_OK)
    return ddraw_fail_text_first("Cannot create IDirectDraw object");
  if (made->dd->SetCooperativeLevel(made->hwnd, DDSCL_NORMAL) != DD_OK)
    return ddraw_fail_code_first("Cannot set cooperative level");
  made->width = static_cast<uint32_t>(screen_width);
  made->height = static_cast<uint32_t>(screen_height);
  made->at_desktop = 1;
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_full_display_init) the desktop's own mode %dx%d\n", made->width,
         made->height);
  return 0;
}

// The fullscreen window, or what a failed switch left, goes; the display's
// own window shows it again.
void give_back_fullscreen() {
  const wrDisplay* shown = full_win != nullptr ? full_win->owner : nullptr;
  if (full_win != nullptr) ddraw_destroy_window(full_win);
  ddraw_drop_remnant(std::exchange(full_remnant, nullptr));
  if (shown != nullptr) ddraw_report_size(shown);
  mode_set = false;  // the exclusive object's release gave it back
  mode_to_take_again = false;
}

}  // namespace

extern "C" {

HRESULT WINAPI enum_f(LPDDSURFACEDESC desc, LPVOID) {
  void* copy = __wr_alloc(sizeof(DDSURFACEDESC), "a DDSURFACEDESC");
  if (copy == nullptr) return DDENUMRET_OK;  // the mode is left out
  memcpy(copy, desc, sizeof(DDSURFACEDESC));
  if (__wlist_append(ddraw_modes, copy) == WLIST_NO_INDEX)
    __wr_free(copy, "an unlisted DDSURFACEDESC");
  return DDENUMRET_OK;
}

int ddraw_full_display_init(wrDisplay* d, uint32_t width, uint32_t height, const char* title,
                            int at_desktop) {
  // Only a display with a live window of its own can be shown fullscreen.
  ddraw_window* own = ddraw_display_window(d);
  if (own == nullptr || own->active != 1)
    return ddraw_fail_code_first("Cannot create a fullscreen window");

  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (ddraw_register_class() != 0) return 1;
  // The screen's size before the mode changes, read in this order on every compiler.
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  const int screen_width = GetSystemMetrics(SM_CXSCREEN);
  ddraw_window made = {};
  made.hwnd = CreateWindowExA(WS_EX_TOPMOST, ddraw_class_name, title, WS_POPUP, 0, 0, screen_width,
                              screen_height, nullptr, nullptr, instance, nullptr);
  if (made.hwnd == nullptr) return ddraw_fail_code_first("Cannot create a fullscreen window");
  DragAcceptFiles(made.hwnd, TRUE);  // as on the display's own window
  ShowWindow(made.hwnd, SW_SHOW);
  UpdateWindow(made.hwnd);

  // What a failed switch made stays as it is until the reset or the display's teardown.
  ddraw_window* new_window = nullptr;
  const int switched = at_desktop ? keep_desktop_mode(&made, screen_width, screen_height)
                                  : switch_mode(&made, width, height);
  if (switched == 0 && ddraw_create_surfaces(&made, made.width, made.height, 1) == 0) {
    new_window = ddraw_new_window(d, &made, instance, made.width, made.height);
  }
  if (new_window != nullptr) new_window->at_desktop = made.at_desktop;
  if (new_window == nullptr) {
    full_remnant = ddraw_keep_remnant(d, &made);
    return 1;
  }
  full_win = new_window;
  full_orig_win = own;
  ddraw_window_listed(new_window);
  ddraw_report_size(d);                // the mode's size now
  if (!at_desktop) ShowCursor(FALSE);  // hidden while a mode of the switch's lasts
  __wr_error(WR_ERROR_NONE);
  return 0;
}

ddraw_window* ddraw_failed_switch_with_window(HWND hwnd) {
  return full_remnant != nullptr && full_remnant->hwnd == hwnd ? full_remnant : nullptr;
}

int ddraw_full_display_reset(void) {
  give_back_fullscreen();
  WR_LOG(WR_LOG_DISPLAY, "im alive--\n");
  return 0;
}

void ddraw_end_fullscreen(void) {
  give_back_fullscreen();
  full_display = nullptr;
}

void ddraw_give_back_mode(void) { give_back_mode(); }

void ddraw_take_mode_again(void) {
  if (full_win == nullptr || !mode_to_take_again.exchange(false)) return;
  // Its surfaces are lost by the change: the next present restores them.
  const HRESULT result =
      full_win->dd->SetDisplayMode(full_win->width, full_win->height, switch_mode_bits);
  if (result == DD_OK) mode_set = true;
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_take_mode_again) the switch's mode set again: dd error %s\n",
         ddraw_error_name(static_cast<uint32_t>(result)));
}

void ddraw_restart_fullscreen(void) {
  release_modes(nullptr);
  mode_set = false;
  mode_to_take_again = false;
  console_handler_set = false;
  if (full_win != nullptr) __wr_free(std::exchange(full_win, nullptr), "a fullscreen ddraw_window");
  if (full_remnant != nullptr)
    __wr_free(std::exchange(full_remnant, nullptr), "a failed set-up's ddraw_window");
  full_orig_win = nullptr;
  full_display = nullptr;
}

}  // extern "C"
