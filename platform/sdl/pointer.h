// Where a picture goes on a real window, and the pointer in the model's terms.
#pragma once

#include <SDL_events.h>
#include <SDL_mouse.h>
#include <SDL_rect.h>

#include "platform.h"

namespace sdl {

// Where a picture goes on a framebuffer: as large as fits keeping its
// aspect ratio, centred, so 1:1 for a window whose client area it fills.
SDL_Rect letterbox(int width, int height, int picture_width, int picture_height);
// The point of the model window's client area (client_width by
// client_height) under the point (x, y) of a real window of width by height
// that shows the client area letterboxed: the same point when the sizes are
// the same (or the client area is empty); on a bar, a point outside the
// client area (negative, or the client area's size or more). Each real pixel
// maps to the picture's pixel drawn there (model_draw_picture's sampling).
POINT client_point(int x, int y, int width, int height, int client_width, int client_height);
// SDL's cursor of the system cursor of that number (IDC_ARROW's 32512, ...);
// the arrow for a number of none.
SDL_SystemCursor system_cursor(int number);
// The model's button (1 left, 2 right, 3 middle, 4 and 5 the side buttons)
// of an SDL button, or 0.
int model_button(Uint8 button);
// The wheel's notches away from the user, or the horizontal wheel's to the
// right, whatever the system's direction.
int wheel_notches(const SDL_MouseWheelEvent& wheel, bool horizontal);

}  // namespace sdl
