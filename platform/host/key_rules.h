// What every host's key table shares: the platform's own rules for the keys
// a host reads, beside the virtual-key codes of win32.h. Each host maps its
// own key names to those codes itself.
#pragma once

#include "platform.h"

namespace keys {

// The keypad's key at a place, its digit (0 to 9) or 10 for its point: with
// Num Lock on, that digit (VK_NUMPAD0 on) or VK_DECIMAL; with it off, the
// navigation key printed there (its 8, 2, 4 and 6 the arrows, 5 VK_CLEAR).
inline UINT keypad(int place, bool num_lock) {
  constexpr UINT navigation[] = {VK_INSERT, VK_END,  VK_DOWN, VK_NEXT,  VK_LEFT,  VK_CLEAR,
                                 VK_RIGHT,  VK_HOME, VK_UP,   VK_PRIOR, VK_DELETE};
  if (place < 0 || place > 10) return 0;
  if (!num_lock) return navigation[place];
  return place == 10 ? VK_DECIMAL : VK_NUMPAD0 + static_cast<UINT>(place);
}

// A press the platform reports as a system key (WM_SYSKEYDOWN): one made
// with Alt held, Alt itself, or F10.
inline bool is_system(UINT virtual_key, bool alt_held) {
  return alt_held || virtual_key == VK_MENU || virtual_key == VK_F10;
}

}  // namespace keys
