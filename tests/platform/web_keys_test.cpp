// The web host's keys: a KeyboardEvent.code through its SDL names and the
// sdl host's table to the platform's virtual key, as the page's key events
// reach the model.
#include <gtest/gtest.h>

#include <string>

#include "sdl/keys.h"
#include "web/keys.h"

namespace {

constexpr UINT vk_end = 0x23, vk_decimal = 0x6E, vk_delete = 0x2E, vk_shift = 0x10,
               vk_control = 0x11, vk_numlock = 0x90;

struct CodeCase {
  const char* code;
  bool num_lock, alt;
  UINT virtual_key;  // 0: no key
  bool system;
};

void PrintTo(const CodeCase& c, std::ostream* os) {
  *os << '"' << c.code << '"' << (c.num_lock ? " num lock" : "") << (c.alt ? " alt" : "");
}

std::string case_name(const testing::TestParamInfo<CodeCase>& info) {
  std::string name = info.param.code[0] != 0 ? info.param.code : "empty";
  return name + (info.param.num_lock ? "_NumLock" : "") + (info.param.alt ? "_Alt" : "");
}

class WebKey : public testing::TestWithParam<CodeCase> {};

TEST_P(WebKey, IsThePlatformsCode) {
  const CodeCase& c = GetParam();
  const SDL_Keysym key = web::keysym_of(c.code, c.num_lock, c.alt);
  const UINT vk = sdl::virtual_key(key);
  EXPECT_EQ(vk, c.virtual_key);
  if (vk != 0) {
    EXPECT_EQ(sdl::system_key(key, vk), c.system);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, WebKey,
    testing::Values(
        // Letters, digits and function keys by their numbers, the ends of each range included.
        CodeCase{"KeyA", false, false, 'A', false}, CodeCase{"KeyZ", false, false, 'Z', false},
        CodeCase{"Digit0", false, false, '0', false}, CodeCase{"Digit9", false, false, '9', false},
        CodeCase{"F1", false, false, VK_F1, false}, CodeCase{"F9", false, false, VK_F1 + 8, false},
        CodeCase{"F10", false, false, VK_F10, true}, CodeCase{"F12", false, false, VK_F1 + 11, false},
        // Near misses name no key.
        CodeCase{"Key", false, false, 0, false}, CodeCase{"KeyAB", false, false, 0, false},
        CodeCase{"Keya", false, false, 0, false}, CodeCase{"Digit10", false, false, 0, false},
        CodeCase{"F0", false, false, 0, false}, CodeCase{"F13", false, false, 0, false},
        CodeCase{"F01", false, false, 0, false}, CodeCase{"", false, false, 0, false},
        CodeCase{"MetaLeft", false, false, 0, false},
        // Named keys, modifiers, punctuation; Alt makes a press a system key.
        CodeCase{"Escape", false, false, VK_ESCAPE, false},
        CodeCase{"Enter", false, true, VK_RETURN, true},
        CodeCase{"AltLeft", false, false, VK_MENU, true},
        CodeCase{"ShiftRight", false, false, vk_shift, false},
        CodeCase{"ControlLeft", false, false, vk_control, false},
        CodeCase{"NumLock", false, false, vk_numlock, false},
        CodeCase{"ArrowLeft", false, false, VK_LEFT, false},
        CodeCase{"Semicolon", false, false, 0xBA, false},
        CodeCase{"Quote", false, false, 0xDE, false},
        // The keypad by position: digits with Num Lock, navigation without.
        CodeCase{"Numpad1", true, false, VK_NUMPAD0 + 1, false},
        CodeCase{"Numpad1", false, false, vk_end, false},
        CodeCase{"Numpad0", true, false, VK_NUMPAD0, false},
        CodeCase{"NumpadDecimal", true, false, vk_decimal, false},
        CodeCase{"NumpadDecimal", false, false, vk_delete, false},
        CodeCase{"NumpadEnter", false, false, VK_RETURN, false}),
    case_name);

}  // namespace
