// The sampling rule that every scaled picture is drawn by and every point
// mapped back by: exact at sizes up to 32 bits, and on the bars beside a
// picture rounded down, so that a point there never maps into it.
#include <gtest/gtest.h>

#include <cstdint>

#include "sample.h"

namespace {

struct Scale {
  int64_t size, count;
};

// Upscales, downscales, 1:1, primes, and 32-bit sizes whose products need 64 bits.
constexpr Scale scales[] = {{320, 640}, {640, 320}, {333, 1917},     {1917, 333},    {7, 7},
                            {1, 4096},  {4096, 1},  {0xffffffff, 3}, {3, 0xffffffff}};

TEST(Sampling, IsTheExactQuotientInsideAndRoundsDownBeyond) {
  for (const Scale s : scales) {
    SCOPED_TRACE(testing::Message() << s.size << " onto " << s.count);
    for (const int64_t x : {int64_t{0}, int64_t{1}, s.count / 2, s.count - 1}) {
      // q is the quotient: q * count <= x * size < (q + 1) * count (all below 2^64).
      const uint64_t q = tarn_sample(static_cast<uint32_t>(x), static_cast<uint32_t>(s.size),
                                     static_cast<uint32_t>(s.count));
      const uint64_t product = static_cast<uint64_t>(x) * static_cast<uint64_t>(s.size);
      const auto count = static_cast<uint64_t>(s.count);
      EXPECT_LE(q * count, product);
      EXPECT_LT(product - q * count, count);
      EXPECT_EQ(tarn_sample_beyond(x, s.size, s.count), static_cast<int64_t>(q));
    }
    // Before the picture: negative, however slight the scale.
    EXPECT_LT(tarn_sample_beyond(-1, s.size, s.count), 0);
    // Past its end: the source's size or more.
    EXPECT_GE(tarn_sample_beyond(s.count, s.size, s.count), s.size);
  }
  EXPECT_EQ(tarn_sample_beyond(-1, 320, 640), -1);  // -0.5 down, not toward 0
  EXPECT_EQ(tarn_sample_beyond(-3, 320, 640), -2);
  EXPECT_EQ(tarn_sample_beyond(-2, 640, 320), -4);
}

TEST(IntegerPlace, IsTheLargestWholeMultipleThatFitsCentredElseTheLetterbox) {
  struct Case {
    const char* name;
    int32_t width, height, picture_width, picture_height;
    tarn_placed placed;
  } const cases[] = {
      {"its own size", 640, 400, 640, 400, {0, 0, 640, 400}},
      {"four times, bars around", 1920, 1080, 320, 240, {320, 60, 1280, 960}},
      {"the narrower side decides", 1280, 1024, 320, 200, {0, 112, 1280, 800}},
      {"just short of twice", 639, 479, 320, 240, {159, 119, 320, 240}},
      {"odd sizes, centred rounding down", 1917, 1079, 333, 277, {459, 124, 999, 831}},
      {"larger than the area: the letterbox", 100, 100, 400, 200, {0, 25, 100, 50}},
      {"an empty picture: the letterbox's nothing", 100, 100, 0, 0, {50, 0, 0, 100}},
      {"an empty area", 0, 0, 10, 10, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const tarn_placed p = tarn_integer_place(c.width, c.height, c.picture_width, c.picture_height);
    EXPECT_EQ(p.x, c.placed.x);
    EXPECT_EQ(p.y, c.placed.y);
    EXPECT_EQ(p.width, c.placed.width);
    EXPECT_EQ(p.height, c.placed.height);
  }
}

TEST(Letterbox, KeepsThePicturesShapeCentredAndFillsAnAreaOfItsOwnSize) {
  struct Case {
    int32_t width, height, picture_width, picture_height;
    tarn_placed placed;
  } const cases[] = {
      {640, 400, 640, 400, {0, 0, 640, 400}},        // its own size: 1:1
      {1280, 960, 320, 200, {0, 80, 1280, 800}},     // wider: bars above and below
      {1920, 1080, 320, 240, {240, 0, 1440, 1080}},  // taller: bars beside
      {1917, 1079, 333, 277, {310, 0, 1297, 1079}},  // odd sizes: rounded down, centred
      {100, 100, 0, 0, {50, 0, 0, 100}},             // an empty picture: nothing drawn
  };
  for (const Case& c : cases) {
    const tarn_placed p = tarn_letterbox(c.width, c.height, c.picture_width, c.picture_height);
    EXPECT_EQ(p.x, c.placed.x);
    EXPECT_EQ(p.y, c.placed.y);
    EXPECT_EQ(p.width, c.placed.width);
    EXPECT_EQ(p.height, c.placed.height);
  }
}

}  // namespace
