// Nearest-neighbour stretching of pixels from one memory to another: what a
// Blt draws into a window's picture or a host's canvas, and what a host's
// letterbox draws onto its window.
#pragma once

#include "host.h"
#include "platform.h"

namespace model {

// Memory drawn into: rows pitch bytes apart, in a format of HostPixels.
// Streamed: memory that another process reads (a host's canvas), which
// whole rows are written into past the cache.
struct Drawing {
  uint8_t* pixels;
  ptrdiff_t pitch;
  uint32_t bits;
  bool streamed = false;
};

// Draws the part `drawn` of the rectangle `to` from the rectangle `from` of
// `source`. `to` and `drawn` are in coordinates in which dest's first pixel
// lies at `origin`, and drawn lies inside both `to` and dest: the pixel at
// (x, y) takes source pixel
// (from.left + (x - to.left) * SW / W, from.top + (y - to.top) * SH / H), SW
// by SH from's size and W by H to's, truncated. dest is in source's format,
// or 32 bits, into which each pixel is widened to 0x00RRGGBB (5- and 6-bit
// channels by repeating their top bits, 8-bit indices as grey levels).
void stretch(const HostPixels& source, const RECT& from, const Drawing& dest, POINT origin,
             const RECT& to, const RECT& drawn);

}  // namespace model
