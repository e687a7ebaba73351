// The row-copy kernel that the converters and the model's blits share:
// exact bytes at every offset in a cache line and lengths on both sides of
// each vector step, nothing written outside, and streamed stores only into
// whole lines of the destination.
#include "row_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t line = tarn_rows::line_bytes;

// Every length up to five lines, then lengths about the sizes of real rows
// (a 1920-pixel row, rows of a pitch just over 4 KiB).
std::vector<size_t> lengths() {
  std::vector<size_t> all;
  for (size_t n = 0; n <= 5 * line; n++) all.push_back(n);
  for (const size_t n : {1000u, 4092u, 4096u, 4097u, 4160u, 7640u, 7680u, 7681u, 8191u})
    all.push_back(n);
  return all;
}

// A buffer whose byte `at` lies `offset` past a line's start.
struct Lined {
  std::vector<uint8_t> bytes;
  size_t start;
  Lined(size_t size, uint8_t fill) : bytes(size + 4 * line, fill) {
    const auto base = reinterpret_cast<uintptr_t>(bytes.data());
    start = (line - base % line) % line + line;  // a line of margin before
  }
  uint8_t* at(size_t offset) { return bytes.data() + start + offset; }
  // The size's bytes from `at(0)` on, with a line of margin on either side.
  std::vector<uint8_t> kept() const {
    const auto first = bytes.begin() + static_cast<ptrdiff_t>(start - line);
    return std::vector<uint8_t>(first, first + static_cast<ptrdiff_t>(bytes.size() - 2 * line));
  }
};

}  // namespace

TEST(RowCopy, CopiesExactlyTheBytesAtEveryOffsetAndLengthCachedOrStreamed) {
  const std::vector<size_t> all = lengths();
  const size_t most = all.back();
  Lined source(most + line, 0);
  for (size_t i = 0; i < source.bytes.size(); i++)
    source.bytes[i] = static_cast<uint8_t>(i * 131 + i / 257 + 1);
  for (const bool streamed : {false, true}) {
    for (size_t offset = 0; offset < line; offset++) {
      // The source's offset differs from the destination's, as a run's does.
      for (const size_t from : {size_t{0}, offset, (offset + 4) % line, line - 1 - offset}) {
        SCOPED_TRACE(testing::Message() << (streamed ? "streamed" : "cached") << ", destination "
                                        << offset << " past a line, source " << from);
        for (const size_t n : all) {
          Lined got(most + line, 0xA5), want(most + line, 0xA5);
          tarn_rows::copy_row(got.at(offset), source.at(from), n, streamed);
          std::memcpy(want.at(offset), source.at(from), n);
          tarn_rows::stream_fence();
          // Compared whole: the bytes before and after the row are untouched.
          ASSERT_TRUE(got.kept() == want.kept()) << n << " bytes";
        }
      }
    }
  }
}

TEST(RowCopy, CopiesBlocksExactlyWhereverTheDestinationLiesFromTheSource) {
  // A block moves one way where the destination lies 1 to 63 bytes past the
  // source modulo 4 KiB and another elsewhere: both, at sizes about the
  // smallest block, of a 320 x 240 picture and of an odd one.
  constexpr size_t page = 4096;
  for (const size_t n :
       {tarn_rows::block_bytes - 1, tarn_rows::block_bytes, tarn_rows::block_bytes + 37,
        size_t{320 * 240 * 4}, size_t{333 * 277 * 4}}) {
    for (const size_t past : {0u, 1u, 8u, 31u, 32u, 63u, 64u, 100u, 2048u, 4032u, 4095u}) {
      SCOPED_TRACE(testing::Message() << n << " bytes, " << past << " past the source");
      // The source at a page's start, the destination after it with a page's margin.
      std::vector<uint8_t> memory(2 * n + 4 * page, 0xA5);
      const auto base = reinterpret_cast<uintptr_t>(memory.data());
      const size_t from = (page - base % page) % page;
      const size_t to = from + (n + page) / page * page + page + past;
      for (size_t i = 0; i < n; i++) memory[from + i] = static_cast<uint8_t>(i * 7 + i / 4099);
      std::vector<uint8_t> want = memory;
      std::memcpy(want.data() + to, want.data() + from, n);
      tarn_rows::copy_block(memory.data() + to, memory.data() + from, n);
      ASSERT_TRUE(memory == want);
    }
  }
}

TEST(RowCopy, StreamsTheWholeLinesOfTheDestinationAndOnlyThose) {
  // A line that one copy writes both past the cache and through it is
  // flushed part-written: the streamed part is exactly the whole lines that
  // the destination holds, and the bytes before and after them lie in
  // lines it holds only in part.
  alignas(64) static uint8_t memory[2 * line + 8192];
  for (size_t offset = 0; offset < line; offset++) {
    for (const size_t n : lengths()) {
      SCOPED_TRACE(testing::Message() << n << " bytes, " << offset << " past a line");
      const uint8_t* out = memory + offset;
      const tarn_rows::Lines lines = tarn_rows::whole_lines(out, n);
      // The whole lines in out .. out + n, counted one by one.
      size_t first = n, count = 0;
      for (size_t at = (line - offset) % line; at + line <= n; at += line) {
        if (count++ == 0) first = at;
      }
      EXPECT_EQ(lines.body, count * line);
      EXPECT_EQ(lines.head, count > 0 ? first : n);
      EXPECT_LE(lines.head + lines.body, n);
    }
  }
}
