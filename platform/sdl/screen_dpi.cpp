#include "screen_dpi.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#if TARN_X11
// Only here: Xlib's macros (None, Bool, Status, ...) stay out of the host.
#include <X11/Xlib.h>
#endif

namespace sdl {
namespace {

uint32_t sane(double dpi) {
  return dpi >= 1 && dpi <= 10000 ? static_cast<uint32_t>(std::lround(dpi)) : 0;
}

#if TARN_X11
// The X screen's width in pixels over its width in inches, from a short
// connection of its own: SDL lends its own only through a window.
uint32_t x11_screen_dpi() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 0;
  const int screen = DefaultScreen(display);
  const int millimetres = DisplayWidthMM(display, screen);
  const uint32_t dpi =
      millimetres > 0 ? sane(DisplayWidth(display, screen) * 25.4 / millimetres) : 0;
  XCloseDisplay(display);
  return dpi;
}
#endif

}  // namespace

uint32_t screen_dpi(int display) {
  float horizontal = 0;
  if (SDL_GetDisplayDPI(display, nullptr, &horizontal, nullptr) == 0 && sane(horizontal) != 0)
    return sane(horizontal);
#if TARN_X11
  return std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0 ? x11_screen_dpi() : 0;
#else
  return 0;  // no X screen to ask on SDL alone
#endif
}

}  // namespace sdl
