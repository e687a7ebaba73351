// What the X server has of a window, apart from the program's Xlib headers,
// whose macros (None, Bool, Status) the platform's would meet.
#pragma once

namespace tarn_test {

// The size of the top-level window of that title, asked on a connection of
// its own; false when there is none.
bool server_window_size(const char* title, unsigned* width, unsigned* height);

}  // namespace tarn_test
