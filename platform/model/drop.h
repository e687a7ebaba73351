// Files dropped on windows: which accept them, and the drops not finished.
#pragma once

#include <stddef.h>

#include "platform.h"

namespace model {

// The drops posted and not yet let go (DragFinish).
size_t drop_count();
// The window is gone: it accepts files no more.
void drop_window_gone(HWND window);
void forget_drops();

}  // namespace model
