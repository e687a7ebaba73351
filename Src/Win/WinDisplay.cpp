// Windowed displays: a window with its DirectDraw objects, and the teardown
// of one window record.
#include <cstring>

#include "Alloc.h"
#include "Debug.h"
#include "Error.h"
#include "Say.h"
#include "Win.h"
#include "tarn.h"

namespace {

// Windows are at least this big, frame and caption included.
constexpr uint32_t smallest_window = 100;

void log_release(uint32_t result) {
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_destroy_window) error = %s\n", ddraw_error_name(result));
}

}  // namespace

extern "C" {

int ddraw_drawable_format(const DDPIXELFORMAT* format) {
  const DWORD bits = format->dwRGBBitCount;
  return (format->dwFlags & DDPF_RGB) != 0 &&
         (bits == 15 || bits == 16 || bits == 24 || bits == 32);
}

int ddraw_create_surfaces(IDirectDraw* dd, HWND hwnd, uint32_t width, uint32_t height,
                          int name_back_failure, ddraw_surfaces* out) {
  DDSURFACEDESC desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (dd->CreateSurface(&desc, &out->primary, nullptr) != DD_OK)
    return ddraw_fail_code_first("Cannot create surface");
  if (dd->CreateClipper(0, &out->clipper, nullptr) != DD_OK)
    return ddraw_fail_code_first("Cannot create clipper");
  if (out->clipper->SetHWnd(0, hwnd) != DD_OK)
    return ddraw_fail_code_first("Cannot attach clipper to window");
  if (out->primary->SetClipper(out->clipper) != DD_OK)
    return ddraw_fail_code_first("Cannot attach clipper to surface");

  desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  desc.dwWidth = width;
  desc.dwHeight = height;
  const uint32_t created = static_cast<uint32_t>(dd->CreateSurface(&desc, &out->back, nullptr));
  if (created != DD_OK) {
    ddraw_fail_code_first("Cannot create offscreen surface");
    if (name_back_failure) WR_LOG(WR_LOG_DISPLAY, "error %s\n", ddraw_error_name(created));
    return 1;
  }

  DDPIXELFORMAT format = {};
  format.dwSize = sizeof format;
  if (out->back->GetPixelFormat(&format) != DD_OK)
    return ddraw_fail_code_first("Cannot query back surface pixel format");
  if (!ddraw_drawable_format(&format))
    return ddraw_fail_code_first("No valid surface pixel format");
  out->bpp = format.dwRGBBitCount;
  return 0;
}

ddraw_window* ddraw_new_window(const wrDisplay* owner, IDirectDraw* dd, HWND hwnd,
                               HINSTANCE hinstance, const ddraw_surfaces* surfaces, uint32_t width,
                               uint32_t height) {
  ddraw_window* new_window =
      static_cast<ddraw_window*>(__wr_alloc(sizeof(ddraw_window), "a new ddraw_window"));
  if (!WR_ASSERT(new_window != NULL)) {
    __wr_error_no_memory();
    return nullptr;
  }
  new_window->dd = dd;
  new_window->hwnd = hwnd;
  memcpy(new_window->class_name, ddraw_class_name, __wr_strlen(ddraw_class_name));
  new_window->hinstance = hinstance;
  new_window->primary = surfaces->primary;
  new_window->back = surfaces->back;
  new_window->clipper = surfaces->clipper;
  new_window->width = width;
  new_window->height = height;
  new_window->active = 1;
  new_window->bpp = surfaces->bpp;
  new_window->pitch = width * (surfaces->bpp / 8);
  new_window->owner = owner;
  return new_window;
}

int ddraw_window_display_init(wrDisplay* d, uint32_t width, uint32_t height, const char* title) {
  if (!WR_ASSERT(d != NULL)) return ddraw_fail_code_first("Cannot create window");
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (ddraw_register_class() != 0) return 1;

  HWND hwnd = CreateWindowExA(WS_EX_STATICEDGE, ddraw_class_name, title, WS_OVERLAPPEDWINDOW,
                              CW_USEDEFAULT, CW_USEDEFAULT,
                              static_cast<int>(width < smallest_window ? smallest_window : width),
                              static_cast<int>(height < smallest_window ? smallest_window : height),
                              nullptr, nullptr, instance, nullptr);
  if (hwnd == nullptr) return ddraw_fail_code_first("Cannot create window");
  ShowWindow(hwnd, SW_SHOW);
  SetFocus(hwnd);
  SetActiveWindow(hwnd);
  SetForegroundWindow(hwnd);

  IDirectDraw* dd = nullptr;
  if (DirectDrawCreate(nullptr, &dd, nullptr) != DD_OK)
    return ddraw_fail_text_first("Cannot create IDirectDraw object");
  if (dd->SetCooperativeLevel(hwnd, DDSCL_NORMAL) != DD_OK)
    return ddraw_fail_code_first("Cannot set cooperative level");
  ddraw_surfaces surfaces = {};
  if (ddraw_create_surfaces(dd, hwnd, width, height, 0, &surfaces) != 0) return 1;

  ddraw_window* new_window = ddraw_new_window(d, dd, hwnd, instance, &surfaces, width, height);
  if (new_window == nullptr) return 1;
  const uint32_t index = __wlist_append(ddraw_windows, new_window);
  if (index == WLIST_NO_INDEX) {
    __wr_free(new_window, "an unlisted ddraw_window");
    __wr_error_no_memory();
    return 1;
  }
  d->window = static_cast<int32_t>(index);
  d->width = width;
  d->height = height;
  d->title = title;
  __wr_error(WR_ERROR_NONE);
  return 0;
}

HWND ddraw_display_hwnd(const wrDisplay* d) {
  if (full_win != nullptr) return full_win->hwnd;
  // A destroyed window's record still names its (stale) handle.
  const ddraw_window* w = ddraw_display_window(d);
  return w != nullptr ? w->hwnd : nullptr;
}

int ddraw_destroy_window(ddraw_window* w) {
  if (!WR_ASSERT(w != NULL)) return 0;
  WR_LOG(WR_LOG_DISPLAY, "im aliveA\n");
  if (w->active == 0) return 0;  // a record is torn down once
  WR_LOG(WR_LOG_DISPLAY, "im aliveB\n");
  // Counts left by Release: 0 is logged as "DD_OK", any other as "unknown error".
  uint32_t result = 0;
  if (w->clipper != nullptr) w->clipper->Release();
  WR_LOG(WR_LOG_DISPLAY, "im aliveC\n");
  if (w->back != nullptr) result = w->back->Release();
  log_release(result);
  WR_LOG(WR_LOG_DISPLAY, "im aliveD\n");
  if (w->primary != nullptr) result = w->primary->Release();
  log_release(result);
  WR_LOG(WR_LOG_DISPLAY, "im aliveE\n");
  log_release(result);
  WR_LOG(WR_LOG_DISPLAY, "im aliveF\n");
  if (w->dd != nullptr) result = w->dd->Release();
  log_release(result);
  WR_LOG(WR_LOG_DISPLAY, "im aliveG\n");
  const bool fullscreen = w == full_win;
  if (fullscreen) {
    full_win = nullptr;
    ShowCursor(TRUE);  // the fullscreen window had hidden it
  }
  WR_LOG(WR_LOG_DISPLAY, "im aliveH\n");
  destroying = 1;  // the WM_DESTROY and WM_CLOSE now are not the user's
  WR_LOG(WR_LOG_DISPLAY, "im aliveJ\n");
  DestroyWindow(w->hwnd);
  WR_LOG(WR_LOG_DISPLAY, "im aliveK\n");
  ddraw_pump_messages(w->hwnd);
  WR_LOG(WR_LOG_DISPLAY, "im aliveL\n");
  destroying = 0;
  WR_LOG(WR_LOG_DISPLAY, "im aliveM\n");
  w->active = 0;
  WR_LOG(WR_LOG_DISPLAY, "im aliveN\n");
  // The fullscreen record is in no registry: nothing else could release it.
  if (fullscreen) __wr_free(w, "a fullscreen ddraw_window");
  return 0;
}

int ddraw_free_display(wrDisplay* d) {
  if (!WR_ASSERT(d != NULL)) return 0;
  ddraw_window* own = ddraw_display_window(d);
  if (own == nullptr) return 0;  // its creation failed: there is no window
  if (own == full_orig_win && full_win != nullptr) ddraw_destroy_window(full_win);
  ddraw_destroy_window(own);
  return 0;
}

}  // extern "C"
