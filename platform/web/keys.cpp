/*
 * Turns the code string of a browser key event into an SDL keysym by comparing text against two
 * constant tables and a few numbered patterns. The keypad table is tried first and ends the search
 * on a match; letters, digits and function keys come next, and the named table fills in only what
 * is still 0. Nothing is kept between calls, and an unknown code leaves key and scan code 0, with
 * the modifiers still set.
 */
#include "keys.h"

#include <cstring>

namespace web {
namespace {

struct Named {
  const char* code;
  SDL_Keycode key;
};

// The keys named by what they do, and the punctuation of a US keyboard.
constexpr Named named_keys[] = {
    {"Enter", SDLK_RETURN},
    {"Escape", SDLK_ESCAPE},
    {"Space", SDLK_SPACE},
    {"Backspace", SDLK_BACKSPACE},
    {"Tab", SDLK_TAB},
    {"ArrowLeft", SDLK_LEFT},
    {"ArrowUp", SDLK_UP},
    {"ArrowRight", SDLK_RIGHT},
    {"ArrowDown", SDLK_DOWN},
    {"Insert", SDLK_INSERT},
    {"Delete", SDLK_DELETE},
    {"Home", SDLK_HOME},
    {"End", SDLK_END},
    {"PageUp", SDLK_PAGEUP},
    {"PageDown", SDLK_PAGEDOWN},
    {"ShiftLeft", SDLK_LSHIFT},
    {"ShiftRight", SDLK_RSHIFT},
    {"ControlLeft", SDLK_LCTRL},
    {"ControlRight", SDLK_RCTRL},
    {"AltLeft", SDLK_LALT},
    {"AltRight", SDLK_RALT},
    {"Pause", SDLK_PAUSE},
    {"CapsLock", SDLK_CAPSLOCK},
    {"NumLock", SDLK_NUMLOCKCLEAR},
    {"ScrollLock", SDLK_SCROLLLOCK},
    {"PrintScreen", SDLK_PRINTSCREEN},
    {"Semicolon", SDLK_SEMICOLON},
    {"Equal", SDLK_EQUALS},
    {"Comma", SDLK_COMMA},
    {"Minus", SDLK_MINUS},
    {"Period", SDLK_PERIOD},
    {"Slash", SDLK_SLASH},
    {"Backquote", SDLK_BACKQUOTE},
    {"BracketLeft", SDLK_LEFTBRACKET},
    {"Backslash", SDLK_BACKSLASH},
    {"BracketRight", SDLK_RIGHTBRACKET},
    {"Quote", SDLK_QUOTE},
};

struct Keypad {
  const char* code;
  SDL_Scancode scan;
};

// The keypad, which the table reads by position.
constexpr Keypad keypad_keys[] = {
    {"Numpad0", SDL_SCANCODE_KP_0},        {"Numpad1", SDL_SCANCODE_KP_1},
    {"Numpad2", SDL_SCANCODE_KP_2},        {"Numpad3", SDL_SCANCODE_KP_3},
    {"Numpad4", SDL_SCANCODE_KP_4},        {"Numpad5", SDL_SCANCODE_KP_5},
    {"Numpad6", SDL_SCANCODE_KP_6},        {"Numpad7", SDL_SCANCODE_KP_7},
    {"Numpad8", SDL_SCANCODE_KP_8},        {"Numpad9", SDL_SCANCODE_KP_9},
    {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD}, {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"NumpadAdd", SDL_SCANCODE_KP_PLUS},   {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
    {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY}, {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
};

// The character after `prefix` when it is the code's last and lies in [first, last]; else 0.
char last_after(const char* code, const char* prefix, char first, char last) {
  const size_t n = std::strlen(prefix);
  // The order of the tests keeps the reads inside the string: a code that ends right after the
  // prefix has 0 at n, which is below first, so n + 1 is not read.
  if (std::strncmp(code, prefix, n) != 0 || code[n] < first || code[n] > last || code[n + 1] != 0)
    return 0;
  return code[n];
}

// The key of "KeyA" to "KeyZ", "Digit0" to "Digit9" and "F1" to "F12"; 0 for another code.
SDL_Keycode numbered(const char* code) {
  if (const char letter = last_after(code, "Key", 'A', 'Z')) return SDLK_a + (letter - 'A');
  // Digit0 passes this test because the character '0' is 48, not 0.
  if (const char digit = last_after(code, "Digit", '0', '9')) return SDLK_0 + (digit - '0');
  if (const char f = last_after(code, "F", '1', '9')) return SDLK_F1 + (f - '1');
  // F12 fails the line above, as a 2 follows its 1; here the prefix F1 leaves '2', giving SDLK_F10
  // + 2. Plain F1 was already taken above.
  if (const char f = last_after(code, "F1", '0', '2')) return SDLK_F10 + (f - '0');
  return 0;
}

}  // namespace

SDL_Keysym keysym_of(const char* code, bool num_lock, bool alt) {
  SDL_Keysym key{};
  // Either Alt key is reported as the left one, since the caller passes a single flag.
  key.mod = static_cast<Uint16>((num_lock ? KMOD_NUM : 0) | (alt ? KMOD_LALT : 0));
  for (const Keypad& pad : keypad_keys) {
    if (std::strcmp(pad.code, code) == 0) {
      key.scancode = pad.scan;
      key.sym = SDL_SCANCODE_TO_KEYCODE(pad.scan);
      return key;
    }
  }
  // From here on the scan code stays 0; only keypad keys carry one.
  key.sym = numbered(code);
  for (const Named& named : named_keys) {
    if (key.sym == 0 && std::strcmp(named.code, code) == 0) key.sym = named.key;
  }
  return key;
}

}  // namespace web
