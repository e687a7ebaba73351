// A picture made from a frame in one pass, as a program that scales its own
// pixels would: the frame column of each picture column looked up in a
// table worked out once, each picture row that samples the same frame row
// as the row above copied from it, and a frame of the picture's size copied
// as it is. The XShm peer of the presentation benchmark draws so.
#pragma once

#include <stdint.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace tarn_bench {

class OnePass {
 public:
  // The frame's pixels stay the caller's, rows without gaps.
  OnePass(const uint32_t* frame, int frame_width, int frame_height, int width, int height)
      : frame_(frame),
        frame_width_(frame_width),
        frame_height_(frame_height),
        width_(width),
        height_(height),
        columns_(static_cast<size_t>(width)) {
    for (int x = 0; x < width; x++)
      columns_[static_cast<size_t>(x)] = static_cast<int>(int64_t{x} * frame_width / width);
  }

  // The picture at image, its rows pitch pixels apart.
  void draw(uint32_t* image, ptrdiff_t pitch) const {
    const size_t row_bytes = static_cast<size_t>(width_) * 4;
    if (frame_width_ == width_ && frame_height_ == height_ && pitch == width_) {
      std::memcpy(image, frame_, row_bytes * static_cast<size_t>(height_));
      return;
    }
    int64_t sampled = -1;  // the frame row the row above sampled
    for (int y = 0; y < height_; y++) {
      uint32_t* row = image + y * pitch;
      const int64_t source = int64_t{y} * frame_height_ / height_;
      if (source == sampled) {
        std::memcpy(row, row - pitch, row_bytes);
        continue;
      }
      const uint32_t* in = frame_ + source * frame_width_;
      if (frame_width_ == width_) {
        std::memcpy(row, in, row_bytes);
      } else {
        for (int x = 0; x < width_; x++) row[x] = in[columns_[static_cast<size_t>(x)]];
      }
      sampled = source;
    }
  }

 private:
  const uint32_t* frame_;
  int frame_width_, frame_height_, width_, height_;
  std::vector<int> columns_;
};

}  // namespace tarn_bench
