// Windowed displays: a window with its DirectDraw objects, and the teardown
// of one window record.
#include <cstring>
#include <utility>

#include "Alloc.h"
#include "Convert.h"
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

// Set-ups that failed after their window was made, until their display's teardown.
ddraw_window* remnants = nullptr;

ddraw_window* remnant_of(const wrDisplay* d) {
  for (ddraw_window* r = remnants; r != nullptr; r = r->next_remnant) {
    if (r->owner == d) return r;
  }
  return nullptr;
}

void keep(ddraw_window* remnant) {
  if (remnant == nullptr) return;
  remnant->next_remnant = remnants;
  remnants = remnant;
}

void drop_remnant_of(const wrDisplay* d) {
  ddraw_window* r = remnant_of(d);
  if (r == nullptr) return;
  ddraw_window** link = &remnants;
  while (*link != r) link = &(*link)->next_remnant;
  *link = r->next_remnant;
  ddraw_drop_remnant(r);
}

// The platform steps of a windowed display after its window, into made:
// 0, or 1 with the error state set.
int make_objects(ddraw_window* made, uint32_t width, uint32_t height) {
  if (DirectDrawCreate(nullptr, &made->dd, nullptr) != DD_OK)
    return ddraw_fail_text_first("Cannot create IDirectDraw object");
  if (made->dd->SetCooperativeLevel(made->hwnd, DDSCL_NORMAL) != DD_OK)
    return ddraw_fail_code_first("Cannot set cooperative level");
  return ddraw_create_surfaces(made, width, height, 0);
}

// A window's styles and outer size.
struct Frame {
  DWORD ex_style;
  DWORD style;
  int width, height;
};

// A display's window of that frame, shown and given the keyboard, and its
// DirectDraw objects for a back surface of width x height, which with
// follows_client takes the client area's size from the first frame on: 0,
// or 1 with the error state set.
int open_display(wrDisplay* d, uint32_t width, uint32_t height, const char* title,
                 const Frame& frame, bool follows_client) {
  if (!WR_ASSERT(d != NULL)) return ddraw_fail_code_first("Cannot create window");
  // One window a display: a second would be out of every reach.
  ddraw_window* own = ddraw_display_window(d);
  if (own != nullptr && own->active == 1) return ddraw_fail_code_first("Cannot create window");
  if (own != nullptr) ddraw_forget_window(own);  // its window is gone already
  // A retry after a failed set-up: what that one made goes, then all anew.
  drop_remnant_of(d);

  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (ddraw_register_class() != 0) return 1;
  ddraw_window made = {};
  made.hwnd = CreateWindowExA(frame.ex_style, ddraw_class_name, title, frame.style, CW_USEDEFAULT,
                              CW_USEDEFAULT, frame.width, frame.height, nullptr, nullptr, instance,
                              nullptr);
  if (made.hwnd == nullptr) return ddraw_fail_code_first("Cannot create window");
  DragAcceptFiles(made.hwnd, TRUE);  // files dropped on it are its display's events
  ShowWindow(made.hwnd, SW_SHOW);
  SetFocus(made.hwnd);
  SetActiveWindow(made.hwnd);
  SetForegroundWindow(made.hwnd);

  // What a failed set-up made stays as it is until the display's teardown.
  ddraw_window* new_window = make_objects(&made, width, height) == 0
                                 ? ddraw_new_window(d, &made, instance, width, height)
                                 : nullptr;
  if (new_window == nullptr) {
    keep(ddraw_keep_remnant(d, &made));
    return 1;
  }
  const uint32_t index = ddraw_list_window(new_window);
  if (index == WLIST_NO_INDEX) {
    __wr_error_no_memory();
    keep(new_window);
    return 1;
  }
  // The platform may have made the client area another size than asked.
  new_window->follows_client = new_window->client_resized = follows_client ? 1 : 0;
  d->window = static_cast<int32_t>(index);
  d->width = width;
  d->height = height;
  d->title = title;
  ddraw_window_listed(new_window);
  __wr_error(WR_ERROR_NONE);
  return 0;
}

// Whether a back surface of width x height keeps its byte count within 32
// bits, at 4 bytes a pixel and rows padded to 64 bytes: the platform counts a
// surface's bytes in 32 bits, and one that counts them modulo 2^32 (Wine
// does) makes a surface of the remainder, which the first frame overruns.
// One that would not fit is refused as one the platform has no memory for.
bool fits_32_bits(uint32_t width, uint32_t height) {
  const uint64_t row = (uint64_t{width} * 4 + 63) / 64 * 64;
  return row * height <= UINT32_MAX;
}

// An off-screen surface of width x height in the screen's format: the result.
uint32_t create_back(IDirectDraw* dd, uint32_t width, uint32_t height, IDirectDrawSurface** back) {
  if (!fits_32_bits(width, height)) return static_cast<uint32_t>(DDERR_OUTOFMEMORY);
  DDSURFACEDESC desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  desc.dwWidth = width;
  desc.dwHeight = height;
  return static_cast<uint32_t>(dd->CreateSurface(&desc, back, nullptr));
}

}  // namespace

extern "C" {

int ddraw_drawable_format(const DDPIXELFORMAT* format) {
  return (format->dwFlags & DDPF_RGB) != 0 && convert_format_of(format->dwRGBBitCount) != nullptr;
}

int ddraw_create_surfaces(ddraw_window* made, uint32_t width, uint32_t height,
                          int name_back_failure) {
  DDSURFACEDESC desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (made->dd->CreateSurface(&desc, &made->primary, nullptr) != DD_OK)
    return ddraw_fail_code_first("Cannot create surface");
  if (made->dd->CreateClipper(0, &made->clipper, nullptr) != DD_OK)
    return ddraw_fail_code_first("Cannot create clipper");
  if (made->clipper->SetHWnd(0, made->hwnd) != DD_OK)
    return ddraw_fail_code_first("Cannot attach clipper to window");
  if (made->primary->SetClipper(made->clipper) != DD_OK)
    return ddraw_fail_code_first("Cannot attach clipper to surface");

  const uint32_t created = create_back(made->dd, width, height, &made->back);
  if (created != DD_OK) {
    ddraw_fail_code_first("Cannot create offscreen surface");
    if (name_back_failure) WR_LOG(WR_LOG_DISPLAY, "error %s\n", ddraw_error_name(created));
    return 1;
  }

  DDPIXELFORMAT format = {};
  format.dwSize = sizeof format;
  if (made->back->GetPixelFormat(&format) != DD_OK)
    return ddraw_fail_code_first("Cannot query back surface pixel format");
  if (!ddraw_drawable_format(&format))
    return ddraw_fail_code_first("No valid surface pixel format");
  made->bpp = format.dwRGBBitCount;
  return 0;
}

void ddraw_follow_client_area(ddraw_window* w) {
  // A frame kept in shape is placed on the drawing area as it is shown.
  if ((w->follows_client == 0 && w->scaling == WR_SCALE_STRETCH) || w->client_resized == 0) return;
  w->client_resized = 0;
  RECT client = {};
  if (!GetClientRect(w->hwnd, &client)) return;
  const auto width = static_cast<uint32_t>(client.right - client.left);
  const auto height = static_cast<uint32_t>(client.bottom - client.top);
  if (width == 0 || height == 0 || (width == w->width && height == w->height)) return;
  IDirectDrawSurface* back = nullptr;
  if (create_back(w->dd, width, height, &back) != DD_OK) return;
  DDPIXELFORMAT format = {};
  format.dwSize = sizeof format;
  if (back->GetPixelFormat(&format) != DD_OK || !ddraw_drawable_format(&format)) {
    back->Release();
    return;
  }
  w->back->Release();
  w->back = back;
  w->width = width;
  w->height = height;
  w->bpp = format.dwRGBBitCount;
  w->pitch = width * (w->bpp / 8);
}

ddraw_window* ddraw_new_window(const wrDisplay* owner, const ddraw_window* made,
                               HINSTANCE hinstance, uint32_t width, uint32_t height) {
  ddraw_window* new_window =
      static_cast<ddraw_window*>(__wr_alloc(sizeof(ddraw_window), "a new ddraw_window"));
  if (!WR_ASSERT(new_window != NULL)) {
    __wr_error_no_memory();
    return nullptr;
  }
  new_window->dd = made->dd;
  new_window->hwnd = made->hwnd;
  memcpy(new_window->class_name, ddraw_class_name, __wr_strlen(ddraw_class_name));
  new_window->hinstance = hinstance;
  new_window->primary = made->primary;
  new_window->back = made->back;
  new_window->clipper = made->clipper;
  new_window->width = width;
  new_window->height = height;
  new_window->active = 1;
  new_window->bpp = made->bpp;
  new_window->pitch = width * (made->bpp / 8);
  new_window->owner = owner;
  new_window->mouse_x = -1;
  new_window->mouse_y = -1;
  new_window->reported_width = UINT32_MAX;
  new_window->reported_height = UINT32_MAX;
  new_window->moved_x = INT32_MIN;
  new_window->moved_y = INT32_MIN;
  return new_window;
}

int ddraw_window_display_init(wrDisplay* d, uint32_t width, uint32_t height, const char* title) {
  const Frame frame{WS_EX_STATICEDGE, WS_OVERLAPPEDWINDOW,
                    static_cast<int>(width < smallest_window ? smallest_window : width),
                    static_cast<int>(height < smallest_window ? smallest_window : height)};
  return open_display(d, width, height, title, frame, false);
}

int ddraw_window_new_display(wrDisplay* d, uint32_t width, uint32_t height, const char* title,
                             uint32_t flags) {
  const bool resizable = (flags & WR_WINDOW_RESIZABLE) != 0;
  DWORD style = WS_OVERLAPPEDWINDOW;
  if (flags & WR_WINDOW_BORDERLESS) {
    style = WS_POPUP | (resizable ? WS_THICKFRAME : 0);
  } else if (!resizable) {
    style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
  }
  // The frame is around the drawing area: the platform says how big it is.
  RECT outer = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  if (!AdjustWindowRectEx(&outer, style, FALSE, 0))
    return ddraw_fail_code_first("Cannot size window");
  return open_display(d, width, height, title,
                      Frame{0, style, outer.right - outer.left, outer.bottom - outer.top}, true);
}

ddraw_window* ddraw_keep_remnant(const wrDisplay* owner, ddraw_window* made) {
  made->owner = owner;
  made->active = 1;  // its objects are still to be given back
  ddraw_window* remnant = static_cast<ddraw_window*>(
      __wr_alloc(sizeof(ddraw_window), "a failed set-up's ddraw_window"));
  if (remnant == nullptr) {
    ddraw_destroy_window(made);  // nothing could give them back later
    return nullptr;
  }
  *remnant = *made;
  return remnant;
}

ddraw_window* ddraw_remnant_with_window(HWND hwnd) {
  for (ddraw_window* r = remnants; r != nullptr; r = r->next_remnant) {
    if (r->hwnd == hwnd) return r;
  }
  return nullptr;
}

int ddraw_any_remnant(void) { return remnants != nullptr; }

void ddraw_drop_remnant(ddraw_window* remnant) {
  if (remnant == nullptr) return;
  ddraw_destroy_window(remnant);
  __wr_free(remnant, "a failed set-up's ddraw_window");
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
  w->ending = 1;  // giving back a mode resizes the fullscreen window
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
    if (w->at_desktop == 0) ShowCursor(TRUE);  // the fullscreen window had hidden it
  }
  WR_LOG(WR_LOG_DISPLAY, "im aliveH\n");
  destroying = 1;  // the WM_DESTROY and WM_CLOSE now are not the user's
  WR_LOG(WR_LOG_DISPLAY, "im aliveJ\n");
  DestroyWindow(w->hwnd);
  if (w->icon != nullptr) DestroyIcon(std::exchange(w->icon, nullptr));  // no window shows it now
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

void ddraw_restart_displays(void) {
  while (remnants != nullptr) {
    __wr_free(std::exchange(remnants, remnants->next_remnant), "a failed set-up's ddraw_window");
  }
}

int ddraw_free_display(wrDisplay* d) {
  if (!WR_ASSERT(d != NULL)) return 0;
  ddraw_window* own = ddraw_display_window(d);
  // The fullscreen window goes first; nothing of fullscreen outlives its
  // display, so a new one can switch at once.
  if (d == full_display) ddraw_end_fullscreen();
  if (own != nullptr) ddraw_destroy_window(own);
  drop_remnant_of(d);
  if (own != nullptr && d == __wr_display_being_freed()) ddraw_forget_window(own);
  return 0;
}

}  // extern "C"
