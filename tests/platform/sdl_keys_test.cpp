// The sdl host's table of real keys as virtual keys.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "keys.h"

namespace {

// One key press in SDL's terms and what the host must make of it. The scancode is the key's
// position and sym the symbol the layout gives it; cases where the two disagree pin down which one
// decides. Position Q with symbol a expects 65, so a letter follows its symbol, while keypad 2
// with symbol SDLK_DOWN expects 40, the same as its position gives with Num Lock off.
struct KeyCase {
  SDL_Scancode scancode;
  SDL_Keycode sym;
  // Lock states count as well as held keys: with KMOD_NUM keypad 9 is 105 and without it 33, while
  // the 9 of the top row stays 57 under KMOD_NUM.
  Uint16 mod;
  // 0 means the key has no virtual key.
  UINT virtual_key;
  bool system;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase;
// failures then show the key's name instead of raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << SDL_GetScancodeName(c.scancode) << " mod 0x" << std::hex << c.mod;
}

// The key's name in letters and digits, its spaces left out and other
// characters in hex, and the modifiers held: "LeftAlt_mod0", "Keypad2B_mod0".
std::string case_name(const testing::TestParamInfo<KeyCase>& info) {
  // GoogleTest needs names that are unique within the suite. Return is listed twice and stays
  // distinct only through its modifiers, so two cases that share both scancode and mod would
  // clash, even with different symbols.
  std::string name;
  for (const char* c = SDL_GetScancodeName(info.param.scancode); *c != '\0'; c++) {
    // std::isalnum is undefined for negative values, which a plain char can hold for a non-ASCII
    // byte.
    const auto byte = static_cast<unsigned char>(*c);
    if (std::isalnum(byte)) {
      name += *c;
    } else if (byte != ' ') {
      // Dropping the character instead would give keypad * and keypad -, both listed with mod 0,
      // the same name. The value is widened to unsigned because a byte would be streamed as a
      // character, not as a number.
      std::ostringstream code;
      code << std::uppercase << std::hex << unsigned{byte};
      name += code.str();
    }
  }
  std::ostringstream mod;
  mod << std::hex << info.param.mod;
  return name + "_mod" + mod.str();
}

class VirtualKey : public testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKey, IsThePlatformsCode) {
  const KeyCase& c = GetParam();
  // The fields go in SDL's order: scancode, sym, mod and an unused member.
  const SDL_Keysym key{c.scancode, c.sym, c.mod, 0};
  const UINT vk = sdl::virtual_key(key);
  EXPECT_EQ(vk, c.virtual_key);
  // The system flag is worked out from the event together with the code just found: F10 is a
  // system key with no modifier, X only through the Alt in its mod. It is checked for a dropped
  // key too, which has code 0 and must not be a system key.
  EXPECT_EQ(sdl::system_key(key, vk), c.system);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKey,
    testing::Values(KeyCase{SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 13, false},
                    KeyCase{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 27, false},
                    KeyCase{SDL_SCANCODE_SPACE, SDLK_SPACE, 0, 32, false},
                    KeyCase{SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 37, false},
                    KeyCase{SDL_SCANCODE_UP, SDLK_UP, 0, 38, false},
                    KeyCase{SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 39, false},
                    KeyCase{SDL_SCANCODE_DOWN, SDLK_DOWN, 0, 40, false},
                    KeyCase{SDL_SCANCODE_0, SDLK_0, 0, 48, false},
                    KeyCase{SDL_SCANCODE_9, SDLK_9, KMOD_NUM, 57, false},
                    KeyCase{SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, 65, false},
                    KeyCase{SDL_SCANCODE_Z, SDLK_z, 0, 90, false},
                    // A layout that puts the letter elsewhere: the code follows the letter.
                    KeyCase{SDL_SCANCODE_Q, SDLK_a, 0, 65, false},
                    KeyCase{SDL_SCANCODE_F1, SDLK_F1, 0, 112, false},
                    KeyCase{SDL_SCANCODE_F12, SDLK_F12, 0, 123, false},
                    // SDL numbers these apart from F1 to F12.
                    KeyCase{SDL_SCANCODE_F13, SDLK_F13, 0, 124, false},
                    KeyCase{SDL_SCANCODE_F24, SDLK_F24, 0, 135, false},
                    // The navigation keys.
                    KeyCase{SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, 33, false},
                    KeyCase{SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, 34, false},
                    KeyCase{SDL_SCANCODE_END, SDLK_END, 0, 35, false},
                    KeyCase{SDL_SCANCODE_HOME, SDLK_HOME, 0, 36, false},
                    KeyCase{SDL_SCANCODE_INSERT, SDLK_INSERT, 0, 45, false},
                    KeyCase{SDL_SCANCODE_DELETE, SDLK_DELETE, 0, 46, false},
                    // Punctuation by the character the layout gives, the 102nd key too.
                    KeyCase{SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0, 186, false},
                    KeyCase{SDL_SCANCODE_COMMA, SDLK_COMMA, 0, 188, false},
                    KeyCase{SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0, 222, false},
                    KeyCase{SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, 0, 226, false},
                    // Alt combinations, Alt itself and F10 are system keys.
                    KeyCase{SDL_SCANCODE_F10, SDLK_F10, 0, 121, true},
                    KeyCase{SDL_SCANCODE_X, SDLK_x, KMOD_LALT, 88, true},
                    KeyCase{SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT, 13, true},
                    KeyCase{SDL_SCANCODE_LALT, SDLK_LALT, 0, 18, true},
                    // The keypad with Num Lock on: its digits and point.
                    KeyCase{SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, 96, false},
                    KeyCase{SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM, 97, false},
                    KeyCase{SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, 101, false},
                    KeyCase{SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, 105, false},
                    KeyCase{SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, 110, false},
                    // With it off: the navigation keys, its 8, 2, 4 and 6 the arrows,
                    // whatever symbol the layout gives.
                    KeyCase{SDL_SCANCODE_KP_8, SDLK_KP_8, 0, 38, false},
                    KeyCase{SDL_SCANCODE_KP_2, SDLK_DOWN, 0, 40, false},
                    KeyCase{SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_LSHIFT, 37, false},
                    KeyCase{SDL_SCANCODE_KP_6, SDLK_KP_6, 0, 39, false},
                    KeyCase{SDL_SCANCODE_KP_7, SDLK_KP_7, 0, 36, false},
                    KeyCase{SDL_SCANCODE_KP_1, SDLK_KP_1, 0, 35, false},
                    KeyCase{SDL_SCANCODE_KP_9, SDLK_KP_9, 0, 33, false},
                    KeyCase{SDL_SCANCODE_KP_3, SDLK_KP_3, 0, 34, false},
                    KeyCase{SDL_SCANCODE_KP_5, SDLK_KP_5, 0, 12, false},
                    KeyCase{SDL_SCANCODE_KP_0, SDLK_KP_0, 0, 45, false},
                    KeyCase{SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 46, false},
                    KeyCase{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 13, false},
                    // Its operators, whatever Num Lock.
                    KeyCase{SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0, 106, false},
                    KeyCase{SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NUM, 107, false},
                    KeyCase{SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0, 109, false},
                    KeyCase{SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, KMOD_NUM, 111, false},
                    // A key with no virtual key is dropped.
                    KeyCase{SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0, 0, false}),
    case_name);

// This is a narrower question than system_key answers: Return with the right Alt is a system key
// above, yet the right Alt alone makes no combination here. With both Alts held the left one
// decides, so the answer is true.
TEST(AltCombination, IsTextTypedWithLeftAltNotWithAltGr) {
  const struct {
    const char* name;
    // Kept as an integer because an | of two KMOD values is an int in C++, which does not convert
    // implicitly to the SDL_Keymod enum; the call below casts it back.
    Uint16 mod;
    bool combination;
  } cases[] = {
      {"none", KMOD_NONE, false},
      {"shift", KMOD_LSHIFT, false},
      {"left alt", KMOD_LALT, true},
      {"right alt, AltGr", KMOD_RALT, false},
      {"AltGr and shift", KMOD_RALT | KMOD_RSHIFT, false},
      {"both alts", KMOD_LALT | KMOD_RALT, true},
      {"mode switch", KMOD_MODE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sdl::alt_combination(static_cast<SDL_Keymod>(c.mod)), c.combination);
  }
}

}  // namespace
