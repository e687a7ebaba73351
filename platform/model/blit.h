// What each window's client area shows: the picture its last blits drew,
// kept in the window's record.
#pragma once

#include <stdint.h>

#include <vector>

#include "host.h"
#include "platform.h"

namespace model {

struct Picture {
  int width = 0;
  int height = 0;
  uint32_t bits = 0;           // the screen's format when it was drawn
  bool in_host = false;        // drawn into the host's canvas: the model keeps no pixels
  std::vector<uint8_t> bytes;  // rows without gaps; none in the host
};

// The window's picture as the model keeps it; null for a window that is not
// live, was never drawn into, or whose picture the host keeps.
const Picture* picture_of(HWND window);
HostPixels pixels_of(const Picture& picture);
// Pixels as 0x00RRGGBB: 5- and 6-bit channels widened by repeating their top
// bits, 8-bit indices as grey levels (no palette is modelled).
std::vector<uint32_t> picture_rgb(const HostPixels& picture);

}  // namespace model
