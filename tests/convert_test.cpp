#include "Convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "convert_reference.h"

namespace {

// A converted picture: hcount x vcount pixels of `bytes` each in rows of
// `pitch` bytes, every byte 0xAA before the conversion.
struct Output {
  uint32_t hcount, vcount, bytes;
  ptrdiff_t pitch;
  std::vector<uint8_t> memory;

  Output(uint32_t w, uint32_t h, uint32_t pixel_bytes, ptrdiff_t row_pitch)
      : hcount(w),
        vcount(h),
        bytes(pixel_bytes),
        pitch(row_pitch),
        memory(static_cast<size_t>(row_pitch) * h, 0xAA) {}

  convert_data data(const std::vector<uint32_t>& frame, uint32_t w, uint32_t h) {
    convert_data cd = {};
    cd.in = frame.data();
    cd.out = memory.data();
    cd.hcount = hcount;
    cd.vcount = vcount;
    cd.scan = static_cast<ptrdiff_t>(w) * 4;
    cd.outjump = pitch - static_cast<ptrdiff_t>(hcount * bytes);
    cd.columns = w;
    cd.rows = h;
    return cd;
  }

  uint32_t pixel(uint32_t x, uint32_t y) const {
    uint32_t value = 0;
    memcpy(&value, &memory[static_cast<size_t>(y * pitch) + x * bytes], bytes);
    return value;
  }
};

// Pixel (x, y) of a frame whose pixels name their own column and row.
uint32_t position(uint32_t x, uint32_t y) { return (y << 8) | x; }

std::vector<uint32_t> positions(uint32_t w, uint32_t h) {
  std::vector<uint32_t> frame(static_cast<size_t>(w) * h);
  for (uint32_t y = 0; y < h; y++)
    for (uint32_t x = 0; x < w; x++) frame[y * w + x] = position(x, y);
  return frame;
}

// A frame whose pixels differ from their neighbours in every output format:
// the top five bits of blue and green count columns and rows.
std::vector<uint32_t> distinct_neighbours(uint32_t w, uint32_t h) {
  std::vector<uint32_t> frame(static_cast<size_t>(w) * h);
  for (uint32_t y = 0; y < h; y++)
    for (uint32_t x = 0; x < w; x++)
      frame[y * w + x] = ((x / 32 + y / 32) % 32) << 19 | (y % 32) << 11 | (x % 32) << 3;
  return frame;
}

}  // namespace

TEST(Convert, FormatsByBits) {
  struct Case {
    uint32_t bits, bytes;
    void (*convert)(convert_data);
  } cases[] = {
      {15, 2, convert_15},
      {16, 2, convert_16},
      {24, 3, convert_24},
      {32, 4, convert_32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    const convert_format* format = convert_format_of(c.bits);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->bits, c.bits);
    EXPECT_EQ(format->bytes, c.bytes);
    EXPECT_EQ(format->convert, c.convert);
  }
  for (const uint32_t bits : {0u, 1u, 8u, 14u, 17u, 23u, 31u, 33u, 64u, UINT32_MAX}) {
    EXPECT_EQ(convert_format_of(bits), nullptr) << bits << " bits";
  }
}

TEST(Convert, ColoursInEachFormat) {
  struct Case {
    uint32_t bits, in, out;
  } cases[] = {
      {16, 0x00FFFFFF, 0xFFFF},   {16, 0x00FF0000, 0xF800}, {16, 0x0000FF00, 0x07E0},
      {16, 0x000000FF, 0x001F},   {16, 0x00808080, 0x8410}, {16, 0x00070307, 0x0000},
      {15, 0x00FFFFFF, 0x7FFF},   {15, 0x00FF0000, 0x7C00}, {15, 0x0000FF00, 0x03E0},
      {15, 0x000000FF, 0x001F},   {15, 0x00808080, 0x4210}, {32, 0xAB123456, 0xAB123456},
      {24, 0xAB112233, 0x112233},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, input 0x" << std::hex << c.in);
    const std::vector<uint32_t> frame = {c.in};
    const convert_format* format = convert_format_of(c.bits);
    Output out(1, 1, format->bytes, 8);
    format->convert(out.data(frame, 1, 1));
    EXPECT_EQ(out.pixel(0, 0), c.out);
    EXPECT_EQ(out.memory[out.bytes], 0xAA) << "a byte past the pixel was written";
  }
}

TEST(Convert, TwentyFourBitPixelsFollowEachOther) {
  const std::vector<uint32_t> frame = {0x00112233, 0x00445566};
  Output out(2, 1, 3, 8);
  convert_24(out.data(frame, 2, 1));
  EXPECT_EQ(out.memory, (std::vector<uint8_t>{0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0xAA, 0xAA}));
}

TEST(Convert, ThirtyTwoByTwentyFillsThreeTwentyByTwoForty) {
  const std::vector<uint32_t> frame = positions(32, 20);
  Output out(320, 240, 4, 320 * 4);
  const convert_data cd = out.data(frame, 32, 20);
  EXPECT_EQ(cd.scan, 128);
  convert_32(cd);
  // Every input column fills ten output columns, every input row twelve rows.
  std::vector<int> column_runs(32), row_runs(20);
  for (uint32_t x = 0; x < 320; x++) column_runs[out.pixel(x, 0) & 0xFF]++;
  for (uint32_t y = 0; y < 240; y++) row_runs[out.pixel(0, y) >> 8]++;
  EXPECT_EQ(column_runs, std::vector<int>(32, 10));
  EXPECT_EQ(row_runs, std::vector<int>(20, 12));
  EXPECT_EQ(out.pixel(309, 239), position(30, 19));
  EXPECT_EQ(out.pixel(310, 239), position(31, 19));
}

TEST(Convert, WholeScalesRepeatEveryPixelEquallyOften) {
  // Frames scaled up by whole factors, at every depth: each input pixel fills
  // a square of factor x factor output pixels, as the frame converted 1:1
  // shows it. Odd sizes, and widths that end inside a block of eight.
  const struct {
    uint32_t w, h, factor;
  } cases[] = {
      {320, 200, 3}, {320, 200, 2}, {64, 40, 5}, {64, 40, 6}, {45, 7, 7}, {33, 5, 3}, {3, 2, 11},
  };
  for (const auto& c : cases) {
    const std::vector<uint32_t> frame = distinct_neighbours(c.w, c.h);
    for (const convert_format& format : convert_formats) {
      SCOPED_TRACE(testing::Message()
                   << c.w << "x" << c.h << " times " << c.factor << ", " << format.bits << " bits");
      Output same(c.w, c.h, format.bytes, c.w * format.bytes);
      format.convert(same.data(frame, c.w, c.h));
      const uint32_t w = c.w * c.factor, h = c.h * c.factor;
      Output scaled(w, h, format.bytes, w * format.bytes);
      format.convert(scaled.data(frame, c.w, c.h));
      for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++)
          ASSERT_EQ(scaled.pixel(x, y), same.pixel(x / c.factor, y / c.factor))
              << "pixel " << x << ", " << y;
    }
  }
}

TEST(Convert, SameSizeCopiesAndLargerFramesSkip) {
  const std::vector<uint32_t> frame = positions(8, 6);
  Output same(8, 6, 4, 32);
  convert_32(same.data(frame, 8, 6));
  for (uint32_t y = 0; y < 6; y++)
    for (uint32_t x = 0; x < 8; x++) EXPECT_EQ(same.pixel(x, y), position(x, y));

  Output half(4, 3, 4, 16);
  convert_32(half.data(frame, 8, 6));
  for (uint32_t y = 0; y < 3; y++)
    for (uint32_t x = 0; x < 4; x++) EXPECT_EQ(half.pixel(x, y), position(2 * x, 2 * y));
}

TEST(Convert, RowsWiderThanThePictureKeepTheirPadding) {
  // 100 pixels a row in rows of 256 or 512 bytes: the bytes between the rows
  // stay as they were.
  struct Case {
    uint32_t bits;
    ptrdiff_t pitch, outjump;
  } cases[] = {
      {15, 256, 56},
      {16, 512, 312},
      {24, 512, 212},
      {32, 512, 112},
  };
  const std::vector<uint32_t> frame(10 * 3, 0x00FFFFFF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    const convert_format* format = convert_format_of(c.bits);
    Output out(100, 3, format->bytes, c.pitch);
    const convert_data cd = out.data(frame, 10, 3);
    EXPECT_EQ(cd.outjump, c.outjump);
    format->convert(cd);
    for (uint32_t y = 0; y < 3; y++) {
      for (ptrdiff_t i = 0; i < c.pitch; i++) {
        const uint8_t byte = out.memory[static_cast<size_t>(y * c.pitch + i)];
        if (i < static_cast<ptrdiff_t>(100 * format->bytes))
          ASSERT_NE(byte, 0xAA) << "row " << y << " byte " << i << " not written";
        else
          ASSERT_EQ(byte, 0xAA) << "row " << y << " padding byte " << i << " written";
      }
    }
  }
}

TEST(Convert, WideFramesScaleWithWideSteps) {
  // 70000 columns onto 7: a step of 10000 columns, and more than 16 bits of them.
  std::vector<uint32_t> frame(70000);
  for (uint32_t x = 0; x < frame.size(); x++) frame[x] = x;
  Output out(7, 1, 4, 28);
  convert_32(out.data(frame, 70000, 1));
  for (uint32_t x = 0; x < 7; x++) EXPECT_EQ(out.pixel(x, 0), x * 10000);
}

namespace {

// A frame of in_w x in_h pixels onto out_w x out_h. Each row starts `slack`
// bytes after the end of the row above (before it when negative: the rows
// overlap), or with bottom_up the same distance before the row above;
// convert_24 also starts `inskip` and `outskip` bytes in.
struct Conversion {
  uint32_t in_w, in_h, out_w, out_h;
  ptrdiff_t slack, inskip, outskip;
  bool bottom_up;
};

std::ostream& operator<<(std::ostream& os, const Conversion& c) {
  return os << c.in_w << "x" << c.in_h << " onto " << c.out_w << "x" << c.out_h << ", slack "
            << c.slack << ", inskip " << c.inskip << ", outskip " << c.outskip
            << (c.bottom_up ? ", bottom up" : "");
}

// Bytes of every value, the top bytes of pixels included.
std::vector<uint8_t> random_bytes(size_t n, std::mt19937_64& random) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; i += 8) {
    const uint64_t word = random();
    memcpy(&bytes[i], &word, std::min<size_t>(8, n - i));
  }
  return bytes;
}

// Runs the format's converter and the reference loop on the same frame, each into a
// surface of the same random bytes with guard bytes before and after it, and
// expects the two memories to be equal byte for byte: guards and the gaps
// between rows included.
void expect_same_as_reference(const convert_format& format, const Conversion& c,
                              std::mt19937_64& random) {
  constexpr ptrdiff_t guard = 64;
  const ptrdiff_t row = static_cast<ptrdiff_t>(c.out_w * format.bytes);
  const ptrdiff_t distance = row + c.slack, pitch = c.bottom_up ? -distance : distance;
  // From the lowest byte of the picture to its first byte, and its extent.
  const ptrdiff_t first = c.outskip + (c.bottom_up ? distance * (c.out_h - 1) : 0);
  const ptrdiff_t extent = c.outskip + distance * (c.out_h - 1) + row;
  convert_data cd = {};
  cd.inskip = c.inskip;
  cd.outskip = c.outskip;
  cd.hcount = c.out_w;
  cd.vcount = c.out_h;
  cd.scan = static_cast<ptrdiff_t>(c.in_w) * 4;
  cd.outjump = pitch - row;
  cd.columns = c.in_w;
  cd.rows = c.in_h;
  // The frame ends with its last sampled pixel: reads past the last sampled
  // row, or past the last sampled column in it, are the sanitizer's to catch.
  const size_t last_row = uint64_t{c.out_h - 1} * c.in_h / c.out_h;
  const size_t last_column = uint64_t{c.out_w - 1} * c.in_w / c.out_w;
  const std::vector<uint8_t> frame = random_bytes(
      static_cast<size_t>(c.inskip) + last_row * static_cast<size_t>(cd.scan) + last_column * 4 + 4,
      random);
  cd.in = reinterpret_cast<const uint32_t*>(frame.data());
  const std::vector<uint8_t> before = random_bytes(static_cast<size_t>(2 * guard + extent), random);
  std::vector<uint8_t> ours = before, expected = before;
  cd.out = ours.data() + guard + first - c.outskip;
  format.convert(cd);
  cd.out = expected.data() + guard + first - c.outskip;
  reference_convert(format.bits, cd);

  const auto [mismatch, _] = std::mismatch(ours.begin(), ours.end(), expected.begin());
  if (mismatch == ours.end()) return;
  const ptrdiff_t at = mismatch - ours.begin();
  ADD_FAILURE() << format.bits << " bits, " << c << ": first differing byte " << at - guard - first
                << " from the picture's first, 0x" << std::hex << int{*mismatch} << " instead of 0x"
                << int{expected[static_cast<size_t>(at)]};
}

}  // namespace

TEST(ConvertMatchesReference, SampleAndScreenSizes) {
  const Conversion cases[] = {
      {32, 20, 320, 240, 0, 0, 0, false},       {32, 20, 1920, 1080, 0, 0, 0, false},
      {320, 240, 1920, 1080, 0, 0, 0, false},   {640, 480, 1920, 1080, 0, 0, 0, false},
      {1920, 1080, 1920, 1080, 0, 0, 0, false}, {1920, 1080, 640, 480, 0, 0, 0, false},
      {1000, 1000, 1021, 767, 10, 0, 0, false},
  };
  std::mt19937_64 random(6);
  for (const convert_format& format : convert_formats)
    for (const Conversion& c : cases) expect_same_as_reference(format, c, random);
}

TEST(ConvertMatchesReference, RandomSizesPitchesAndOffsets) {
  std::mt19937_64 random(2026);
  auto between = [&random](uint32_t low, uint32_t high) {
    return std::uniform_int_distribution<uint32_t>(low, high)(random);
  };
  for (int i = 0; i < 150; i++) {
    Conversion c = {between(1, 700),
                    between(1, 700),
                    between(1, 700),
                    between(1, 700),
                    between(0, 13),
                    0,
                    0,
                    false};
    for (const convert_format& format : convert_formats) {
      // Only convert_24 starts at the offsets; odd ones leave its pixels unaligned.
      c.inskip = format.bits == 24 ? between(0, 7) : 0;
      c.outskip = format.bits == 24 ? between(0, 7) : 0;
      expect_same_as_reference(format, c, random);
    }
  }
}

TEST(ConvertMatchesReference, ExtremeStepsAndPitches) {
  const Conversion cases[] = {
      // One column onto many, many onto one, frames wider than 65535 pixels,
      // steps too wide for eight columns in 32 bits.
      {1, 1, 700, 3, 1, 0, 0, false},
      {700, 2, 1, 1, 0, 0, 0, false},
      {70000, 1, 9, 2, 3, 0, 0, false},
      {3, 1, 70001, 1, 0, 0, 0, false},
      {100000, 2, 10, 3, 0, 0, 0, false},
      // Sizes around the blocks of eight and sixteen pixels.
      {8, 1, 7, 1, 0, 0, 0, false},
      {7, 1, 8, 1, 0, 0, 0, false},
      {9, 1, 16, 1, 5, 0, 0, false},
      {16, 1, 9, 1, 0, 0, 0, false},
      {15, 2, 17, 3, 0, 0, 0, false},
      {1, 700, 1, 700, 13, 0, 0, false},
      {5000, 1, 17, 1, 0, 0, 0, false},
      {9, 9, 9, 9, 0, 0, 0, false},
      // Rows that overlap, and rows from the bottom up.
      {64, 4, 100, 5, -16, 0, 0, false},
      {100, 5, 64, 9, -7, 0, 0, false},
      {64, 4, 100, 5, 6, 0, 0, true},
      {40, 30, 20, 9, 0, 0, 0, true},
  };
  std::mt19937_64 random(7);
  for (const convert_format& format : convert_formats)
    for (const Conversion& c : cases) expect_same_as_reference(format, c, random);
}

TEST(ConvertMatchesReference, StepsAroundEachWayOfLoading) {
  // A block of eight output pixels reaches 7 * step columns past its first:
  // fewer than 8 are one run of eight pixels, fewer than 16 two, fewer than
  // 24 three, more are loaded column by column. An upscale into 2 bytes packs
  // the strip's columns once when they are fewer than 13/16 of its pixels,
  // else each run. Steps on either side of each bound; row ends inside a
  // block's first, second and third run; strips of 2048 pixels.
  const Conversion cases[] = {
      // Upscales by 5/4, 16/13 and a little less, and just over 1.
      {640, 3, 800, 3, 0, 0, 0, false},
      {650, 3, 800, 3, 0, 0, 0, false},
      {660, 3, 800, 3, 0, 0, 0, false},
      {1000, 3, 1021, 3, 0, 0, 0, false},
      {13, 2, 15, 2, 1, 0, 0, false},
      {2000, 2, 2100, 2, 0, 0, 0, false},
      // Steps just over 1, 15/7 (reach 15), just over it (16), 23/7 (23) and just over (24).
      {71, 3, 70, 3, 0, 0, 0, false},
      {150, 3, 70, 3, 0, 0, 0, false},
      {151, 3, 70, 3, 0, 0, 0, false},
      {230, 3, 70, 3, 0, 0, 0, false},
      {231, 3, 70, 3, 0, 0, 0, false},
      // Steps just under 16 and 16.
      {1119, 2, 70, 2, 0, 0, 0, false},
      {1120, 2, 70, 2, 0, 0, 0, false},
      // The sample sizes: steps 2 and 3.
      {640, 480, 320, 240, 0, 0, 0, false},
      {1920, 1080, 640, 480, 0, 0, 0, false},
      // Odd widths: the last block ends in its first, second or third run.
      {17, 4, 9, 3, 1, 0, 0, false},
      {33, 2, 15, 2, 3, 0, 0, false},
      {45, 5, 21, 5, 0, 0, 0, false},
      {50, 3, 23, 3, 7, 0, 0, false},
      {61, 2, 19, 2, 0, 0, 0, false},
      {2000, 3, 999, 3, 5, 0, 0, false},
      // Across strips, rows with gaps between them, rows bottom up.
      {5000, 2, 2100, 2, 0, 0, 0, false},
      {1280, 3, 1021, 3, 6, 0, 0, false},
      {6001, 2, 2067, 3, 11, 0, 0, true},
  };
  std::mt19937_64 random(16);
  for (const convert_format& format : convert_formats) {
    for (Conversion c : cases) {
      // convert_24 also from odd offsets: its pixels unaligned.
      if (format.bits == 24) c.inskip = 3, c.outskip = 5;
      expect_same_as_reference(format, c, random);
    }
  }
}

TEST(ConvertMatchesReference, SlightScalesCopiedInRunsOfColumns) {
  // A row whose columns are at most 64 runs of consecutive input columns, of
  // 32 pixels or more on average, is copied run by run at 32 bits; the other
  // formats take these through their blocks. Each side of both bounds, the
  // windowed path's two scales, and rows apart by 1 to 31 bytes more than
  // 4 KiB, overlapping, and bottom up.
  const Conversion cases[] = {
      {1920, 1080, 1930, 1110, 0, 0, 0, false},
      {1930, 1110, 1920, 1080, 0, 0, 0, false},
      {2048, 2, 2111, 2, 0, 0, 0, false},
      {2048, 2, 2113, 2, 0, 0, 0, false},
      {31, 2, 32, 2, 0, 0, 0, false},
      {31, 2, 31, 2, 0, 0, 0, false},
      {63, 2, 64, 2, 0, 0, 0, false},
      {65, 3, 64, 5, 0, 0, 0, false},
      {1024, 5, 1025, 9, 4, 0, 0, false},
      {1025, 9, 1024, 5, 20, 0, 0, false},
      {200, 4, 203, 5, -40, 0, 0, false},
      {203, 5, 200, 9, -200, 0, 0, false},
      {700, 6, 710, 9, 12, 0, 0, true},
  };
  std::mt19937_64 random(22);
  for (const convert_format& format : convert_formats)
    for (const Conversion& c : cases) expect_same_as_reference(format, c, random);
}
