// The dots per inch of the real screen.
#pragma once

#include <stdint.h>

namespace sdl {

// What the display states for its screen of SDL's index display: SDL's
// figure, or on X11, where SDL finds none for a screen whose outputs give
// no physical size (as Xvfb's), the X screen's own pixels and millimetres
// (its -dpi). 0 when neither says.
uint32_t screen_dpi(int display);

}  // namespace sdl
