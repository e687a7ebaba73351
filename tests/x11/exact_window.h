// What the exact-window test program shows: a 640 x 480 frame of pixels each
// of its own colour, in a display whose drawing area is that size.
#pragma once

#include <stdint.h>

namespace tarn_test {

inline constexpr int exact_width = 640;
inline constexpr int exact_height = 480;
// Pixel (x, y): any pixel dropped, doubled or moved shows.
inline constexpr uint32_t exact_pixel(int x, int y) {
  return static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y);
}

}  // namespace tarn_test
