// Icons: the bitmaps and icons made, and each window's icon.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "platform.h"

namespace model {

// WM_SETICON's default processing: the window's big or small icon is icon
// (null: the default), the host told of the big one; the one before.
LRESULT set_icon(HWND window, WPARAM which, HICON icon);
// What the window's big icon showed as it was set (0xAARRGGBB), with its
// size; null for none.
const std::vector<uint32_t>* window_icon(HWND window, int* width, int* height);
// The live bitmaps and icons.
size_t gdi_object_count();
void icon_window_gone(HWND window);
void forget_icons();

}  // namespace model
