// The mouse buttons the model holds down, from the host's input.
#pragma once

#include "platform.h"

namespace model {

void forget_mouse();
// The window is gone: it is no longer under the pointer nor tracked.
void mouse_window_gone(HWND window);

}  // namespace model
