/*
 * Translates between a real window and the model's client area. letterbox places the picture
 * through tarn_letterbox, and client_point asks it for the same placement to run the mapping
 * backwards, so pointer and picture agree. The other functions turn SDL's cursors, buttons and
 * wheel into the model's numbers and keep no state.
 */
#include "pointer.h"

#include <stdint.h>

#include "sample.h"

namespace sdl {

SDL_Rect letterbox(int width, int height, int picture_width, int picture_height) {
  const tarn_placed p = tarn_letterbox(width, height, picture_width, picture_height);
  return SDL_Rect{p.x, p.y, p.width, p.height};
}

POINT client_point(int x, int y, int width, int height, int client_width, int client_height) {
  if (client_width <= 0 || client_height <= 0 ||
      (width == client_width && height == client_height)) {
    return POINT{x, y};
  }
  const SDL_Rect at = letterbox(width, height, client_width, client_height);
  if (at.w <= 0 || at.h <= 0) return POINT{x, y};
  // A 640x480 client area in a 1920x1080 window is drawn 1440 wide from x 240: x 960 gives 720 of
  // 1440, so 320. The 64-bit subtraction cannot overflow.
  return POINT{static_cast<LONG>(tarn_sample_beyond(int64_t{x} - at.x, client_width, at.w)),
               static_cast<LONG>(tarn_sample_beyond(int64_t{y} - at.y, client_height, at.h))};
}

SDL_SystemCursor system_cursor(int number) {
  switch (number) {
    case 32513: return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514: return SDL_SYSTEM_CURSOR_WAIT;
    case 32515: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32644: return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645: return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646: return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648: return SDL_SYSTEM_CURSOR_NO;
    case 32649: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

int model_button(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    case SDL_BUTTON_X1: return 4;
    case SDL_BUTTON_X2: return 5;
    default: return 0;
  }
}

int wheel_notches(const SDL_MouseWheelEvent& wheel, bool horizontal) {
  const Sint32 notches = horizontal ? wheel.x : wheel.y;
  if (wheel.direction != SDL_MOUSEWHEEL_FLIPPED) return notches;
  // INT32_MIN has no positive counterpart, so its negation is capped.
  return notches == INT32_MIN ? INT32_MAX : -notches;
}

}  // namespace sdl
