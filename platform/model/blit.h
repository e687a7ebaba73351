// What each window's client area shows: the picture its last blits drew,
// kept in the window's record.
#pragma once

#include <stdint.h>

#include <vector>

#include "platform.h"

namespace model {

struct Picture {
  int width = 0;
  int height = 0;
  uint32_t bits = 0;           // the screen's format when it was drawn
  std::vector<uint8_t> bytes;  // rows without gaps
};

// The window's picture; null for a window that is not live or was never drawn into.
const Picture* picture_of(HWND window);
// The picture as 0x00RRGGBB: 5- and 6-bit channels widened by repeating
// their top bits, 8-bit indices as grey levels (no palette is modelled).
std::vector<uint32_t> picture_rgb(const Picture& picture);

}  // namespace model
