// What the X server shows, read as a window manager or a screenshot tool
// would, on a connection of its own: the top-level windows and the screen's
// pixels. It tells whether a program's window really is on the screen.
#pragma once

#include <stdint.h>

namespace tarn_bench {

// Whether the topmost viewable top-level window that covers (x, y, width,
// height) exactly is named title: the library's window really is shown there.
bool shown_on_top(const char* title, int x, int y, int width, int height);

// Moves the viewable top-level window named title to (x, y), as a user or a
// window manager would, and waits until the server has moved it; false when
// there is no such window.
bool move_window(const char* title, int x, int y);

// What the screen shows at (x, y), as 0x00RRGGBB; 0 (black) also when it
// cannot be read.
uint32_t screen_pixel(int x, int y);

}  // namespace tarn_bench
