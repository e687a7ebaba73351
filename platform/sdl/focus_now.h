// Whether a focus change that SDL reports still holds: it hands on the X
// server's focus events late, after the host may have moved the focus on.
#pragma once

#include <SDL.h>

namespace sdl {

// Whether the window has the keyboard focus now (gained) or has it not
// (lost), as the X server says on X11; elsewhere SDL's report is taken as
// it is.
bool focus_holds(SDL_Window* window, bool gained);

}  // namespace sdl
