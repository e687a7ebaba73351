// How a display's frame fits the surface it is drawn on.
#include "WinScaling.h"

#include <string.h>

#include "tarn.h"

extern "C" {

tarn_placed ddraw_frame_place(const ddraw_window* w, uint32_t frame_width, uint32_t frame_height) {
  const ddraw_window* own = ddraw_display_window(w->owner);
  const int32_t how = own != nullptr ? own->scaling : WR_SCALE_STRETCH;
  // Sizes of the platform's surfaces fit in 31 bits; a frame wider is never placed whole.
  const auto side = [](uint32_t v) { return static_cast<int32_t>(v < INT32_MAX ? v : INT32_MAX); };
  const int32_t width = side(w->width), height = side(w->height);
  if (how == WR_SCALE_ASPECT)
    return tarn_letterbox(width, height, side(frame_width), side(frame_height));
  if (how == WR_SCALE_INTEGER)
    return tarn_integer_place(width, height, side(frame_width), side(frame_height));
  return tarn_placed{0, 0, width, height};
}

void ddraw_clear_bars(uint8_t* pixels, int32_t pitch, uint32_t bytes, uint32_t width,
                      uint32_t height, tarn_placed placed) {
  const auto x = static_cast<uint32_t>(placed.x), y = static_cast<uint32_t>(placed.y);
  const auto w = static_cast<uint32_t>(placed.width), h = static_cast<uint32_t>(placed.height);
  for (uint32_t row = 0; row < height; row++) {
    uint8_t* line = pixels + static_cast<ptrdiff_t>(row) * pitch;
    if (row < y || row >= y + h) {
      memset(line, 0, static_cast<size_t>(width) * bytes);  // black in every format
    } else {
      memset(line, 0, static_cast<size_t>(x) * bytes);
      memset(line + static_cast<size_t>(x + w) * bytes, 0,
             static_cast<size_t>(width - x - w) * bytes);
    }
  }
}

void ddraw_frame_pixel(const ddraw_window* w, uint32_t frame_width, uint32_t frame_height,
                       uint32_t x, uint32_t y, int32_t* fx, int32_t* fy) {
  *fx = -1;
  *fy = -1;
  const tarn_placed p = ddraw_frame_place(w, frame_width, frame_height);
  if (p.width <= 0 || p.height <= 0) return;
  const int64_t px = tarn_sample_beyond(int64_t{x} - p.x, frame_width, p.width);
  const int64_t py = tarn_sample_beyond(int64_t{y} - p.y, frame_height, p.height);
  if (px < 0 || py < 0 || px >= frame_width || py >= frame_height) return;
  *fx = static_cast<int32_t>(px);
  *fy = static_cast<int32_t>(py);
}

int32_t* ddraw_set_scaling(const wrDisplay* d, int32_t how) {
  static int32_t result;
  result = -1;
  ddraw_window* own = ddraw_display_window(d);
  if (own == nullptr || own->active != 1 || how < WR_SCALE_STRETCH || how > WR_SCALE_INTEGER)
    return &result;
  own->scaling = how;
  // Kept in shape, the frame is placed on the drawing area as it is shown:
  // the back surface takes the client area's size at the next frame.
  own->client_resized = 1;
  result = 0;
  return &result;
}

}  // extern "C"
