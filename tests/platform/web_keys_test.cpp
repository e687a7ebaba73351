// The web host's keys: a KeyboardEvent.code straight to the platform's
// virtual key, as the page's key events reach the model, and the system
// keys among them.
#include <gtest/gtest.h>

#include <string>

#include "key_rules.h"
#include "keys.h"

namespace {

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
  const UINT vk = web::virtual_key(c.code, c.num_lock);
  EXPECT_EQ(vk, c.virtual_key);
  if (vk != 0) {
    EXPECT_EQ(keys::is_system(vk, c.alt), c.system);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, WebKey,
    testing::Values(
        // Letters, digits and function keys by their numbers, the ends of each range included.
        CodeCase{"KeyA", false, false, 'A', false}, CodeCase{"KeyZ", false, false, 'Z', false},
        CodeCase{"Digit0", false, false, '0', false}, CodeCase{"Digit9", false, false, '9', false},
        CodeCase{"F1", false, false, VK_F1, false}, CodeCase{"F9", false, false, VK_F1 + 8, false},
        CodeCase{"F10", false, false, VK_F10, true},
        CodeCase{"F12", false, false, VK_F1 + 11, false},
        CodeCase{"F13", false, false, VK_F1 + 12, false},
        CodeCase{"F19", false, false, VK_F1 + 18, false},
        CodeCase{"F20", false, false, VK_F1 + 19, false},
        CodeCase{"F24", false, false, VK_F1 + 23, false},
        // Near misses name no key.
        CodeCase{"Key", false, false, 0, false}, CodeCase{"KeyAB", false, false, 0, false},
        CodeCase{"Keya", false, false, 0, false}, CodeCase{"Digit10", false, false, 0, false},
        CodeCase{"F0", false, false, 0, false}, CodeCase{"F25", false, false, 0, false},
        CodeCase{"F30", false, false, 0, false}, CodeCase{"F124", false, false, 0, false},
        CodeCase{"F01", false, false, 0, false}, CodeCase{"", false, false, 0, false},
        CodeCase{"MetaLeft", false, false, 0, false}, CodeCase{"Numpad", true, false, 0, false},
        CodeCase{"Numpad10", true, false, 0, false},
        // Named keys, modifiers, punctuation; Alt makes a press a system key.
        CodeCase{"Escape", false, false, VK_ESCAPE, false},
        CodeCase{"Enter", false, true, VK_RETURN, true},
        CodeCase{"AltLeft", false, false, VK_MENU, true},
        CodeCase{"ShiftRight", false, false, VK_SHIFT, false},
        CodeCase{"ControlLeft", false, false, VK_CONTROL, false},
        CodeCase{"NumLock", false, false, VK_NUMLOCK, false},
        CodeCase{"ArrowLeft", false, false, VK_LEFT, false},
        CodeCase{"PageDown", false, false, 0x22, false},
        CodeCase{"Semicolon", false, false, 0xBA, false},
        CodeCase{"Backslash", false, false, 0xDC, false},
        CodeCase{"Quote", false, false, 0xDE, false},
        // The international keys, by the platform's numbers.
        CodeCase{"IntlBackslash", false, false, 0xE2, false},
        CodeCase{"IntlRo", false, false, 0xC1, false},
        CodeCase{"IntlYen", false, true, 0xDC, true},
        // The keypad by position: digits with Num Lock, navigation without.
        CodeCase{"Numpad1", true, false, VK_NUMPAD0 + 1, false},
        CodeCase{"Numpad9", true, false, VK_NUMPAD0 + 9, false},
        CodeCase{"Numpad1", false, false, VK_END, false},
        CodeCase{"Numpad5", false, false, VK_CLEAR, false},
        CodeCase{"Numpad8", false, false, VK_UP, false},
        CodeCase{"Numpad0", true, false, VK_NUMPAD0, false},
        CodeCase{"Numpad0", false, false, VK_INSERT, false},
        CodeCase{"NumpadDecimal", true, false, VK_DECIMAL, false},
        CodeCase{"NumpadDecimal", false, false, VK_DELETE, false},
        CodeCase{"NumpadEnter", false, false, VK_RETURN, false},
        CodeCase{"NumpadAdd", true, false, 0x6B, false}),
    case_name);

}  // namespace
