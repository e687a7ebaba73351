/*
 * Turns an SDL key press into a virtual-key code in two stages: by scancode for the keypad, then
 * by keycode, which follows the keyboard layout, for the other keys. Codes that run in step are
 * computed by offset and the rest are searched for in constant tables, with 0 passing "no match"
 * from one stage to the next.
 */
#include "keys.h"

#include "key_rules.h"

namespace sdl {
namespace {

template <typename From>
struct Pair {
  From from;
  UINT to;
};

// Keypad keys whose code is the same whether Num Lock is on or off.
constexpr Pair<SDL_Scancode> keypad_others[] = {
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},   {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT}, {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
};

// Left and right modifiers share one code here, so the side is lost to the caller.
constexpr Pair<SDL_Keycode> named_keys[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
    {SDLK_LESS, VK_OEM_102},
};

// Both arguments must deduce the same From, so searching the scancode table with a keycode does
// not compile.
template <typename From, size_t n>
UINT look_up(const Pair<From> (&table)[n], From from) {
  for (const Pair<From>& pair : table) {
    if (pair.from == from) return pair.to;
  }
  return 0;
}

UINT keypad_key(SDL_Scancode scan, bool num_lock) {
  // SDL numbers the keypad's keys 1 to 9, then 0 and the point.
  if (scan >= SDL_SCANCODE_KP_1 && scan <= SDL_SCANCODE_KP_9)
    return keys::keypad(scan - SDL_SCANCODE_KP_1 + 1, num_lock);
  if (scan == SDL_SCANCODE_KP_0) return keys::keypad(0, num_lock);
  // 10 stands for the point, just past the digits 0 to 9.
  if (scan == SDL_SCANCODE_KP_PERIOD) return keys::keypad(10, num_lock);
  return look_up(keypad_others, scan);
}

}  // namespace

UINT virtual_key(const SDL_Keysym& key) {
  // Comes first because the keypad's own keycodes are in none of the ranges or names below.
  if (const UINT keypad = keypad_key(key.scancode, (key.mod & KMOD_NUM) != 0)) return keypad;
  const SDL_Keycode sym = key.sym;
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + static_cast<UINT>(sym - SDLK_0);
  // Letters give their capital's code whatever Shift does: SDLK_c is 'A' + 2, 'C'.
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + static_cast<UINT>(sym - SDLK_a);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return VK_F1 + static_cast<UINT>(sym - SDLK_F1);
  // SDL numbers F13 to F24 apart from F1 to F12.
  if (sym >= SDLK_F13 && sym <= SDLK_F24) return VK_F1 + 12 + static_cast<UINT>(sym - SDLK_F13);
  return look_up(named_keys, sym);
}

// Either Alt counts here, unlike in alt_combination.
bool system_key(const SDL_Keysym& key, UINT vk) {
  return keys::is_system(vk, (key.mod & KMOD_ALT) != 0);
}

bool alt_combination(SDL_Keymod mod) { return (mod & KMOD_LALT) != 0; }

}  // namespace sdl
