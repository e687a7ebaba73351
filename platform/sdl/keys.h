// Real key presses as the platform's virtual-key codes.
#pragma once

#include <SDL_keyboard.h>

#include "platform.h"

namespace sdl {

// The virtual key of a press, or 0 for a key that has none. The keypad is
// read by position: its digits while Num Lock is on, its navigation keys
// while it is off (so its 8, 2, 4 and 6 are the arrows).
UINT virtual_key(const SDL_Keysym& key);
// A system key press (WM_SYSKEYDOWN): one made with Alt held, Alt itself, or F10.
bool system_key(const SDL_Keysym& key, UINT vk);
// Whether text typed with these modifiers held is an Alt combination, which
// the key press brings (WM_SYSCHAR), rather than text: Left Alt held. Right
// Alt is AltGr on the layouts that have it, and what it types is text.
bool alt_combination(SDL_Keymod mod);

}  // namespace sdl
