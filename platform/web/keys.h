// A page's keys as SDL names them, so that the sdl host's table
// (sdl/keys.cpp) gives their virtual-key codes.
#pragma once

#include <SDL_keyboard.h>

namespace web {

// The key a KeyboardEvent.code value names, as SDL's keysym of that key on a
// US layout, with Num Lock and Alt among its modifiers: scan code and key 0
// for a code without a virtual key.
SDL_Keysym keysym_of(const char* code, bool num_lock, bool alt);

}  // namespace web
