/*
 * Turns SDL key events into Windows virtual-key codes and SDL's UTF-8 text into code points,
 * keeping no state between calls. A key press goes through virtual_key, which tries the keypad by
 * scan code, then digits, letters and function keys by arithmetic, then a table. Zero means the
 * key has no code, and the host then posts nothing for it. The code found is passed on to
 * system_key, while typed text takes its own path through alt_combination and code_points.
 */
#include "keys.h"

#include <iterator>

namespace sdl {
namespace {

template <typename From>
struct Pair {
  From from;
  UINT to;
};

// Navigation and editing keys, and the modifiers.
constexpr UINT vk_clear = 0x0C, vk_shift = 0x10, vk_control = 0x11, vk_pause = 0x13,
               vk_capital = 0x14, vk_prior = 0x21, vk_next = 0x22, vk_end = 0x23, vk_home = 0x24,
               vk_snapshot = 0x2C, vk_insert = 0x2D, vk_delete = 0x2E, vk_multiply = 0x6A,
               vk_add = 0x6B, vk_subtract = 0x6D, vk_decimal = 0x6E, vk_divide = 0x6F,
               vk_numlock = 0x90, vk_scroll = 0x91;

// The keypad with Num Lock off, in the order of its scan codes 1 to 9, then 0 and the point.
constexpr UINT keypad_navigation[] = {vk_end,  VK_DOWN, vk_next,  VK_LEFT,   vk_clear, VK_RIGHT,
                                      vk_home, VK_UP,   vk_prior, vk_insert, vk_delete};

// Keypad keys whose code does not depend on Num Lock.
constexpr Pair<SDL_Scancode> keypad_others[] = {
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},   {SDL_SCANCODE_KP_PLUS, vk_add},
    {SDL_SCANCODE_KP_MINUS, vk_subtract}, {SDL_SCANCODE_KP_MULTIPLY, vk_multiply},
    {SDL_SCANCODE_KP_DIVIDE, vk_divide},
};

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
    {SDLK_INSERT, vk_insert},
    {SDLK_DELETE, vk_delete},
    {SDLK_HOME, vk_home},
    {SDLK_END, vk_end},
    {SDLK_PAGEUP, vk_prior},
    {SDLK_PAGEDOWN, vk_next},
    {SDLK_LSHIFT, vk_shift},
    {SDLK_RSHIFT, vk_shift},
    {SDLK_LCTRL, vk_control},
    {SDLK_RCTRL, vk_control},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, vk_pause},
    {SDLK_CAPSLOCK, vk_capital},
    {SDLK_NUMLOCKCLEAR, vk_numlock},
    {SDLK_SCROLLLOCK, vk_scroll},
    {SDLK_PRINTSCREEN, vk_snapshot},
    // The punctuation of a US keyboard.
    {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};

// Returns 0 when nothing matches, so no table entry may map to 0.
template <typename From, size_t n>
UINT look_up(const Pair<From> (&table)[n], From from) {
  for (const Pair<From>& pair : table) {
    if (pair.from == from) return pair.to;
  }
  return 0;
}

// The index arithmetic relies on SDL numbering these scan codes in one run: 1 to 9, then 0, then
// the point.
UINT keypad_key(SDL_Scancode scan, bool num_lock) {
  if (scan >= SDL_SCANCODE_KP_1 && scan <= SDL_SCANCODE_KP_PERIOD) {
    const int index = scan - SDL_SCANCODE_KP_1;  // 1 to 9, 0, the point
    if (!num_lock) return keypad_navigation[index];
    if (scan == SDL_SCANCODE_KP_PERIOD) return vk_decimal;
    // Keypad 7 has index 6 and gives VK_NUMPAD0 + 7; keypad 0 has index 9, so it needs its own
    // case.
    return VK_NUMPAD0 + (scan == SDL_SCANCODE_KP_0 ? 0 : index + 1);
  }
  return look_up(keypad_others, scan);
}

}  // namespace

UINT virtual_key(const SDL_Keysym& key) {
  if (const UINT keypad = keypad_key(key.scancode, (key.mod & KMOD_NUM) != 0)) return keypad;
  const SDL_Keycode sym = key.sym;
  // Digit and letter codes equal their upper-case ASCII characters: SDLK_c gives 'C', 0x43.
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + static_cast<UINT>(sym - SDLK_0);
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + static_cast<UINT>(sym - SDLK_a);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return VK_F1 + static_cast<UINT>(sym - SDLK_F1);
  return look_up(named_keys, sym);
}

bool system_key(const SDL_Keysym& key, UINT vk) {
  // The vk test covers Alt's own key even when the modifier state does not include Alt; F10 counts
  // without Alt.
  return (key.mod & KMOD_ALT) != 0 || vk == VK_MENU || vk == VK_F10;
}

// Left Alt only: right Alt is AltGr on many layouts, and the text it types must still arrive as
// characters.
bool alt_combination(SDL_Keymod mod) { return (mod & KMOD_LALT) != 0; }

// Malformed input never stops the decoding: each bad sequence becomes U+FFFD. Null gives an empty
// list.
std::vector<uint32_t> code_points(const char* utf8) {
  constexpr uint32_t replacement = 0xFFFD;
  // The least code point of each length, so that overlong forms are caught.
  constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};
  std::vector<uint32_t> points;
  if (utf8 == nullptr) return points;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s != 0) {
    const unsigned char lead = *s++;
    // How many continuation bytes follow the lead.
    const int more = lead < 0x80                   ? 0
                     : lead >= 0xC0 && lead < 0xE0 ? 1
                     : lead >= 0xE0 && lead < 0xF0 ? 2
                     : lead >= 0xF0 && lead < 0xF8 ? 3
                                                   : -1;
    if (more < 0) {
      points.push_back(replacement);
      continue;
    }
    // The mask keeps the lead's payload bits: E2 82 AC has two continuation bytes, so 0x0F leaves
    // 2, then 0x82, then 0x20AC.
    uint32_t point = more == 0 ? lead : lead & (0x3Fu >> more);
    int i = 0;
    // The terminating zero is no continuation byte, so a sequence cut off by the end of the text
    // stops here.
    for (; i < more && (s[i] & 0xC0) == 0x80; i++) point = point << 6 | (s[i] & 0x3Fu);
    if (i < more) {  // cut short: the bytes read so far are one malformed sequence
      // The byte that broke the sequence is not skipped but becomes the next lead: E2 82 41 gives
      // U+FFFD, then 'A'.
      s += i;
      points.push_back(replacement);
      continue;
    }
    s += more;
    // Rejects overlong forms, surrogates and values past Unicode's end: C0 80 decodes to 0, below
    // the 0x80 that two bytes require.
    const bool valid =
        point >= least[more] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    points.push_back(valid ? point : replacement);
  }
  return points;
}

}  // namespace sdl
