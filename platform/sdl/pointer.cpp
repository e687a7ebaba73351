/*
 * Fits a picture into a window, maps pointer positions back through that same fit, and turns SDL's
 * buttons and wheel into the model's. client_point takes its rectangle from letterbox, so the
 * drawing must use it too or the pointer drifts.
 */
#include "pointer.h"

#include <stdint.h>

namespace sdl {
namespace {

// Division rounding down, so that the points left of or above a picture
// map to negative pixels.
int64_t floor_div(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// A 640x480 picture on 1920x1080 is placed 1440 wide at 240, so x 239 gives -640 / 1440, rounded
// down to -1, on the bar.
LONG picture_pixel(int at, int start, int placed, int size) {
  return static_cast<LONG>(floor_div((int64_t{at} - start) * size, placed));
}

}  // namespace

SDL_Rect letterbox(int width, int height, int picture_width, int picture_height) {
  const int64_t across = int64_t{picture_width} * height, down = int64_t{picture_height} * width;
  if (across > down) {  // wider than the framebuffer: bars above and below
    const int h = static_cast<int>(down / picture_width);
    return SDL_Rect{0, (height - h) / 2, width, h};
  }
  const int w = static_cast<int>(across / picture_height);
  return SDL_Rect{(width - w) / 2, 0, w, height};
}

POINT client_point(int x, int y, int width, int height, int client_width, int client_height) {
  if (client_width <= 0 || client_height <= 0 ||
      (width == client_width && height == client_height)) {
    return POINT{x, y};
  }
  const SDL_Rect at = letterbox(width, height, client_width, client_height);
  // A very thin picture can round to no width or height, which picture_pixel would divide by.
  if (at.w <= 0 || at.h <= 0) return POINT{x, y};
  return POINT{picture_pixel(x, at.x, at.w, client_width),
               picture_pixel(y, at.y, at.h, client_height)};
}

int model_button(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

int wheel_notches(const SDL_MouseWheelEvent& wheel) {
  if (wheel.direction != SDL_MOUSEWHEEL_FLIPPED) return wheel.y;
  // Negating INT32_MIN would overflow.
  return wheel.y == INT32_MIN ? INT32_MAX : -wheel.y;
}

}  // namespace sdl
