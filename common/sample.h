/* Nearest-neighbour sampling: the one rule by which every scaled picture is
   drawn and every point on one is mapped back, whoever draws it (the
   library's converters, the platform model's blits, a host's letterbox) and
   whoever maps a point (the library's frame point, a host's pointer). Kept
   exact in 64 bits, so a whole scale repeats every pixel equally often and a
   point maps to the very pixel drawn under it. Header-only C, beside the
   layers that take it (README.md here). */
#ifndef TARN_COMMON_SAMPLE_H
#define TARN_COMMON_SAMPLE_H

#include <stdint.h>

/* The source position (column or row) that position x of a picture `count`
   across shows, of a source `size` across: x * size / count, rounded down. */
static inline uint32_t tarn_sample(uint32_t x, uint32_t size, uint32_t count) {
  return (uint32_t)((uint64_t)x * size / count);
}

/* The same for a position that may lie before the picture's start (negative)
   or past its end, as a pointer on the bars beside a picture does: rounded
   down there too, so that every point left of or above the picture maps to a
   negative position. count is positive. */
static inline int64_t tarn_sample_beyond(int64_t x, int64_t size, int64_t count) {
  const int64_t product = x * size;
  return product / count - (product % count != 0 && product < 0);
}

/* Where a picture goes on an area width by height: as large as fits keeping
   its shape, centred (bars above and below, or beside). So a picture of the
   area's size fills it 1:1. */
typedef struct tarn_placed {
  int32_t x, y, width, height;
} tarn_placed;

static inline tarn_placed tarn_letterbox(int32_t width, int32_t height, int32_t picture_width,
                                         int32_t picture_height) {
  const int64_t across = (int64_t)picture_width * height, down = (int64_t)picture_height * width;
  tarn_placed p;
  if (across > down) { /* wider than the area: bars above and below */
    p.width = width;
    p.height = (int32_t)(down / picture_width);
    p.x = 0;
    p.y = (height - p.height) / 2;
  } else {
    p.width = picture_height > 0 ? (int32_t)(across / picture_height) : 0;
    p.height = height;
    p.x = (width - p.width) / 2;
    p.y = 0;
  }
  return p;
}

/* Where a picture goes on an area at the largest whole multiple of its size
   that fits, centred, so every pixel is the same square of pixels; where not
   even its own size fits, as large as fits keeping its shape
   (tarn_letterbox). */
static inline tarn_placed tarn_integer_place(int32_t width, int32_t height, int32_t picture_width,
                                             int32_t picture_height) {
  const int32_t across = picture_width > 0 ? width / picture_width : 0;
  const int32_t down = picture_height > 0 ? height / picture_height : 0;
  const int32_t times = across < down ? across : down;
  tarn_placed p;
  if (times <= 0) return tarn_letterbox(width, height, picture_width, picture_height);
  p.width = picture_width * times;
  p.height = picture_height * times;
  p.x = (width - p.width) / 2;
  p.y = (height - p.height) / 2;
  return p;
}

#endif
