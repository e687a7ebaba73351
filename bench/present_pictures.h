// The pictures the presentation benchmark shows, the same for ours and the
// peers: a test card of the screen's size, and the sample's frame.
#pragma once

#include <stdint.h>

#include <cstddef>
#include <vector>

namespace tarn_bench {

constexpr int screen_width = 1920, screen_height = 1080;
constexpr int sample_columns = 32, sample_rows = 20;
// The sample's display and the mode it is shown in.
constexpr int sample_width = 320, sample_height = 240;

// Pixel (x, y) of a test card of width x height: a red and green ramp with
// a pattern in blue, so that no row is a copy of the one above, and the far
// corner is not black.
inline uint32_t test_card_pixel(int x, int y, int width, int height) {
  const auto red = static_cast<uint32_t>(x * 255 / (width - 1));
  const auto green = static_cast<uint32_t>(y * 255 / (height - 1));
  const auto blue = static_cast<uint32_t>((x ^ y) & 0xFF);
  return red << 16 | green << 8 | blue;
}

inline void draw_test_card(uint32_t* pixels, int width, int height) {
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          test_card_pixel(x, y, width, height);
    }
  }
}

// The sample's 32 x 20 frame after its first tick: the dots, the ball and
// both paddles.
inline void draw_sample_frame(uint32_t* pixels) {
  for (int row = 0; row < sample_rows; row += 2) pixels[row * sample_columns + 16] = 0xFFFFFF;
  pixels[10 * sample_columns + 1] = 0xFFFFFF;
  for (int row = 9; row <= 11; row++) {
    pixels[row * sample_columns + 0] = 0xFF0000;
    pixels[row * sample_columns + sample_columns - 1] = 0x0000FF;
  }
}

// The picture the sample's frame gives at 320 x 240, nearest-neighbour.
inline std::vector<uint32_t> sample_picture() {
  std::vector<uint32_t> frame(sample_columns * sample_rows), picture(sample_width * sample_height);
  draw_sample_frame(frame.data());
  for (int y = 0; y < sample_height; y++) {
    for (int x = 0; x < sample_width; x++) {
      picture[static_cast<size_t>(y * sample_width + x)] = frame[static_cast<size_t>(
          y * sample_rows / sample_height * sample_columns + x * sample_columns / sample_width)];
    }
  }
  return picture;
}

}  // namespace tarn_bench
