// A page's keys as the platform's virtual-key codes.
#pragma once

#include "platform.h"

namespace web {

// The virtual key of the key a KeyboardEvent.code value names (the key's
// place on a US layout; the keypad's by Num Lock, as key_rules.h reads it),
// or 0 for a code without one.
UINT virtual_key(const char* code, bool num_lock);

}  // namespace web
