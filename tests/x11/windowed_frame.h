// The frame the windowed test program shows.
#pragma once

#include <stdint.h>

namespace tarn_test {

inline constexpr int frame_columns = 4;
inline constexpr int frame_rows = 2;
inline constexpr uint32_t frame_colours[frame_columns * frame_rows] = {
    0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808000, 0x008080, 0x800080, 0x404040};

}  // namespace tarn_test
