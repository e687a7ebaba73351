#include "keys.h"

#include <cstring>

#include "key_rules.h"

namespace web {
namespace {

struct Named {
  const char* code;
  UINT key;
};

// The keys named by what they do, and the punctuation of a US keyboard.
constexpr Named named_keys[] = {
    {"Enter", VK_RETURN},
    {"Escape", VK_ESCAPE},
    {"Space", VK_SPACE},
    {"Backspace", VK_BACK},
    {"Tab", VK_TAB},
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
    {"Insert", VK_INSERT},
    {"Delete", VK_DELETE},
    {"Home", VK_HOME},
    {"End", VK_END},
    {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},
    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},
    {"AltRight", VK_MENU},
    {"Pause", VK_PAUSE},
    {"CapsLock", VK_CAPITAL},
    {"NumLock", VK_NUMLOCK},
    {"ScrollLock", VK_SCROLL},
    {"PrintScreen", VK_SNAPSHOT},
    {"Semicolon", VK_OEM_1},
    {"Equal", VK_OEM_PLUS},
    {"Comma", VK_OEM_COMMA},
    {"Minus", VK_OEM_MINUS},
    {"Period", VK_OEM_PERIOD},
    {"Slash", VK_OEM_2},
    {"Backquote", VK_OEM_3},
    {"BracketLeft", VK_OEM_4},
    {"Backslash", VK_OEM_5},
    {"BracketRight", VK_OEM_6},
    {"Quote", VK_OEM_7},
    // The international keys, at their places: the European key beside the
    // left Shift, the Brazilian and Japanese one beside the right Shift, and
    // the Japanese yen key where the platform's Japanese layout puts it.
    {"IntlBackslash", VK_OEM_102},
    {"IntlRo", VK_ABNT_C1},
    {"IntlYen", VK_OEM_5},
    {"NumpadEnter", VK_RETURN},
    {"NumpadAdd", VK_ADD},
    {"NumpadSubtract", VK_SUBTRACT},
    {"NumpadMultiply", VK_MULTIPLY},
    {"NumpadDivide", VK_DIVIDE},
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

// The key of "KeyA" to "KeyZ", "Digit0" to "Digit9", "F1" to "F24" and the
// keypad's "Numpad0" to "Numpad9" and "NumpadDecimal"; 0 for another code.
UINT numbered(const char* code, bool num_lock) {
  if (const char letter = last_after(code, "Key", 'A', 'Z')) return static_cast<UINT>(letter);
  if (const char digit = last_after(code, "Digit", '0', '9')) return static_cast<UINT>(digit);
  if (const char f = last_after(code, "F", '1', '9')) return VK_F1 + static_cast<UINT>(f - '1');
  if (const char f = last_after(code, "F1", '0', '9')) return VK_F10 + static_cast<UINT>(f - '0');
  if (const char f = last_after(code, "F2", '0', '4'))
    return VK_F1 + 19 + static_cast<UINT>(f - '0');
  if (const char pad = last_after(code, "Numpad", '0', '9'))
    return keys::keypad(pad - '0', num_lock);
  if (std::strcmp(code, "NumpadDecimal") == 0) return keys::keypad(10, num_lock);
  return 0;
}

}  // namespace

UINT virtual_key(const char* code, bool num_lock) {
  if (const UINT key = numbered(code, num_lock)) return key;
  for (const Named& named : named_keys) {
    if (std::strcmp(named.code, code) == 0) return named.key;
  }
  return 0;
}

}  // namespace web
