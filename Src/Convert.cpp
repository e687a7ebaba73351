#include "Convert.h"

#include <algorithm>
#include <cstring>

#include "row_copy.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TARN_CONVERT_AVX2 1
#define TARN_AVX2 __attribute__((target("avx2")))
// The per-block steps, inlined into the loops so that their constants stay in registers.
#define TARN_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#endif

// Output pixel (x, y) is input pixel (tarn_sample(x, columns, hcount),
// tarn_sample(y, rows, vcount)): exact division, walked through without
// dividing at each step. A row that samples the same input row as the row
// above is a copy of it. The other rows are sampled and packed: eight pixels
// at a time where the processor has AVX2, one at a time elsewhere. Loads and
// stores are byte-safe: a surface's pitch may leave its rows unaligned. Only
// sampled rows are read, each from its first column to its last sampled one,
// so nothing outside the frame: a downscale loads runs of contiguous pixels,
// the unsampled ones between its columns included.

namespace {

// The output formats: one pixel packed, and for the 2-byte formats the same
// with multiplications, for eight pixels at once: the top bits of each channel
// kept, then blue + green * green_scale + red * red_scale, over 8.
struct Rgb15 {
  static constexpr uint32_t bits = 15, bytes = 2;
  static uint32_t pack(uint32_t p) {
    return ((p >> 3) & 0x1F) | ((p >> 6) & 0x3E0) | ((p >> 9) & 0x7C00);
  }
  // Used by the SIMD paths only.
  [[maybe_unused]] static constexpr uint32_t keep = 0x00F8F8F8, green_scale = 32, red_scale = 1024;
};

struct Rgb16 {
  static constexpr uint32_t bits = 16, bytes = 2;
  static uint32_t pack(uint32_t p) {
    return ((p >> 3) & 0x1F) | ((p >> 5) & 0x7E0) | ((p >> 8) & 0xF800);
  }
  [[maybe_unused]] static constexpr uint32_t keep = 0x00F8FCF8, green_scale = 64, red_scale = 2048;
};

// 24 bits keep the first three bytes of the pixel, 32 bits all four.
struct Rgb24 {
  static constexpr uint32_t bits = 24, bytes = 3;
  static uint32_t pack(uint32_t p) { return p; }
};

struct Rgb32 {
  static constexpr uint32_t bits = 32, bytes = 4;
  static uint32_t pack(uint32_t p) { return p; }
};

// Output positions from `from` on, one after another, each with the input
// position it shows (tarn_sample): the quotient added at each step and the
// remainder carried, so no step divides.
struct Walk {
  uint64_t at = 0;        // the input position
  bool repeated = false;  // at is the step before's (never at the first)
  uint64_t rest = 0;      // x * size - at * count, below count
  uint64_t whole = 0;     // of a step: size / count
  uint64_t part = 0;      // size % count
  uint64_t count = 1;

  Walk() = default;
  // Divisions are few (a 32-bit one for the step, and one more from
  // elsewhere than the first): a small picture's time is in them.
  Walk(uint32_t size, uint32_t n, uint64_t from = 0) : whole(size / n), part(size % n), count(n) {
    if (from == 0) return;
    at = tarn_sample(static_cast<uint32_t>(from), size, n);
    rest = from * size - at * n;
  }
  // The same walk, two positions a step.
  Walk doubled() const {
    Walk w = *this;
    const bool carry = 2 * part >= count;
    w.whole = 2 * whole + carry;
    w.part = 2 * part - (carry ? count : 0);
    return w;
  }
  // This walk's steps from where `position` stands.
  Walk from(const Walk& position) const {
    Walk w = *this;
    w.at = position.at;
    w.rest = position.rest;
    return w;
  }
  void next() {
    rest += part;
    const bool carry = rest >= count;
    if (carry) rest -= count;
    const uint64_t step = whole + carry;
    at += step;
    repeated = step == 0;
  }
};

// The picture's rows: where each starts, and which input rows they sample.
struct Rows {
  const uint8_t* in;
  uint8_t* out;
  const convert_data& cd;
  size_t bytes;     // of one row's pixels
  ptrdiff_t pitch;  // from one row to the next

  uint8_t* output(uint32_t y) const { return out + static_cast<ptrdiff_t>(y) * pitch; }
  const uint8_t* input(uint64_t row) const { return in + static_cast<ptrdiff_t>(row) * cd.scan; }
  // The input rows of the output rows from the first on.
  Walk walk() const { return Walk(cd.rows, cd.vcount); }
};

uint32_t load(const uint8_t* pixel) {
  uint32_t p;
  memcpy(&p, pixel, 4);
  return p;
}

// count pixels of one output row from input row `row`, their columns walked
// from the first's.
template <class Format>
void sample_row(const uint8_t* row, uint8_t* out, uint64_t count, Walk column) {
  for (uint64_t x = 0; x < count; x++, column.next()) {
    const uint32_t value = Format::pack(load(row + static_cast<ptrdiff_t>(column.at) * 4));
    memcpy(out, &value, Format::bytes);  // little-endian: the low bytes first
    out += Format::bytes;
  }
}

#ifdef TARN_CONVERT_AVX2

// Eight pixels in a 2-byte format, each in the low half of its lane.
template <class Format>
TARN_AVX2_INLINE __m256i pack_words(__m256i pixels) {
  const __m256i kept = _mm256_and_si256(pixels, _mm256_set1_epi32(Format::keep));
  // Bytes times 1, green_scale, 1, 0 summed in pairs: blue + green * scale, and red.
  const __m256i pairs =
      _mm256_maddubs_epi16(kept, _mm256_set1_epi32(0x00010001 | Format::green_scale << 8));
  const __m256i sums = _mm256_madd_epi16(pairs, _mm256_set1_epi32(Format::red_scale << 16 | 1));
  return _mm256_srli_epi32(sums, 3);
}

// Three bytes of each pixel to the front of its half, in the order of the 24-bit format.
TARN_AVX2_INLINE __m256i rgb_fronts(__m256i pixels) {
  return _mm256_shuffle_epi8(
      pixels, _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4,
                               5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
}

// Packed pixels stored at out: eight, or sixteen for the 2-byte formats,
// whose halves are packed together.
template <class Format>
TARN_AVX2_INLINE void store8(uint8_t* out, __m256i pixels) {
  void* at = out;
  if constexpr (Format::bits == 32) {
    _mm256_storeu_si256(static_cast<__m256i*>(at), pixels);
  } else if constexpr (Format::bits == 24) {
    // The halves' 12 bytes together.
    const __m256i packed =
        _mm256_permutevar8x32_epi32(rgb_fronts(pixels), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
    _mm_storeu_si128(static_cast<__m128i*>(at), _mm256_castsi256_si128(packed));
    _mm_storel_epi64(static_cast<__m128i*>(static_cast<void*>(out + 16)),
                     _mm256_extracti128_si256(packed, 1));
  } else {
    const __m256i words = pack_words<Format>(pixels);
    const __m256i halves = _mm256_permute4x64_epi64(_mm256_packus_epi32(words, words), 0x08);
    _mm_storeu_si128(static_cast<__m128i*>(at), _mm256_castsi256_si128(halves));
  }
}

template <class Format>
TARN_AVX2_INLINE void store16(uint8_t* out, __m256i first, __m256i second) {
  if constexpr (Format::bytes == 2) {
    const __m256i words = _mm256_permute4x64_epi64(
        _mm256_packus_epi32(pack_words<Format>(first), pack_words<Format>(second)), 0xD8);
    _mm256_storeu_si256(static_cast<__m256i*>(static_cast<void*>(out)), words);
  } else if constexpr (Format::bits == 24) {
    // 48 bytes: the first's 24 and the second's first 8 in one store, the
    // second's last 16 in another.
    const __m256i head =
        _mm256_permutevar8x32_epi32(rgb_fronts(first), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
    const __m256i rest =
        _mm256_permutevar8x32_epi32(rgb_fronts(second), _mm256_setr_epi32(2, 4, 5, 6, 3, 7, 0, 1));
    _mm256_storeu_si256(static_cast<__m256i*>(static_cast<void*>(out)),
                        _mm256_blend_epi32(head, rest, 0xC0));
    _mm_storeu_si128(static_cast<__m128i*>(static_cast<void*>(out + 32)),
                     _mm256_castsi256_si128(rest));
  } else {
    store8<Format>(out, first);
    store8<Format>(out + 8 * Format::bytes, second);
  }
}

// How a strip's blocks of eight output pixels take their input pixels:
// `runs` loads of eight contiguous pixels from the block's first column, each
// spread to the lanes it holds with one permute; or, with no runs, a load of
// each column on its own. A frame of the surface's width takes the pixels as
// loaded, an upscale spreads one run, a downscale whose blocks reach fewer
// than 16 or 24 columns two or three, and a wider one gathers.
struct Sampling {
  int runs;
  bool spread;
  friend constexpr bool operator==(const Sampling&, const Sampling&) = default;
};
constexpr Sampling same = {1, false}, up = {1, true}, gather = {0, true};
// Every other column (a step of exactly 2): two runs, whose even pixels one
// shuffle and one permute put in order.
constexpr Sampling halve = {2, false};

// The input columns of a strip of output pixels, worked out once for all the
// rows: for each block, where its loads start and which of the loaded
// pixels each lane takes, or the column of each lane when gathering.
constexpr uint32_t strip_blocks = 256;

struct Strip {
  uint64_t first;                // the input column of the strip's first pixel
  uint32_t blocks;               // whole blocks of eight
  uint32_t whole_loads;          // the leading blocks whose runs end by the row's last column
  uint32_t columns;              // upscaling: the columns from `first` to the strip's last
  uint32_t start[strip_blocks];  // each block's first column, counted from `first`
  __m256i pick[strip_blocks];
  // Upscaling: pick as byte shuffles of 2-byte pixels, two blocks a vector.
  __m256i spread[strip_blocks / 2];
  Walk rest;  // the columns after the blocks
};

// The strip of `count` pixels (at most strip_blocks blocks) from output column x0.
template <Sampling sampling>
TARN_AVX2 void plan_strip(Strip& s, uint64_t x0, uint32_t count, const convert_data& cd) {
  const uint64_t last = tarn_sample(cd.hcount - 1, cd.columns, cd.hcount);  // the row's last
  // The even lanes' and the odd lanes' columns, two walks of two columns a
  // step: each waits on half as many steps.
  Walk column(cd.columns, cd.hcount, x0);
  Walk even = column.doubled();
  column.next();
  Walk odd = even.from(column);
  s.first = even.at;
  s.blocks = count / 8;
  s.whole_loads = 0;
  uint64_t strip_last = s.first;
  for (uint32_t b = 0; b < s.blocks; b++) {
    alignas(32) uint32_t lanes[8];
    const uint64_t block = even.at, base = sampling == gather ? s.first : block;
    for (uint32_t i = 0; i < 8; i += 2, even.next(), odd.next()) {
      lanes[i] = static_cast<uint32_t>(even.at - base);
      lanes[i + 1] = static_cast<uint32_t>(odd.at - base);
      strip_last = odd.at;
    }
    s.start[b] = static_cast<uint32_t>(block - s.first);
    s.pick[b] = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
    if (sampling.runs > 0 && block + 8 * sampling.runs - 1 <= last) s.whole_loads = b + 1;
    uint8_t bytes[16];
    for (uint32_t i = 0; i < 8; i++) {
      bytes[2 * i] = static_cast<uint8_t>(2 * lanes[i]);
      bytes[2 * i + 1] = static_cast<uint8_t>(2 * lanes[i] + 1);
    }
    memcpy(reinterpret_cast<uint8_t*>(&s.spread[b / 2]) + 16 * (b % 2), bytes, 16);
  }
  s.columns = static_cast<uint32_t>(strip_last - s.first + 1);
  s.rest = column.from(even);
}

// Eight pixels at the columns (counted from `from`), a load each: on our
// machines faster than the gather instruction.
TARN_AVX2_INLINE __m256i gather8(const uint8_t* from, const __m256i& columns) {
  uint32_t c[8];
  memcpy(c, &columns, sizeof c);
  auto at = [&](int i) { return static_cast<int>(load(from + size_t{c[i]} * 4)); };
  __m128i low = _mm_cvtsi32_si128(at(0)), high = _mm_cvtsi32_si128(at(4));
  low = _mm_insert_epi32(low, at(1), 1);
  high = _mm_insert_epi32(high, at(5), 1);
  low = _mm_insert_epi32(low, at(2), 2);
  high = _mm_insert_epi32(high, at(6), 2);
  low = _mm_insert_epi32(low, at(3), 3);
  high = _mm_insert_epi32(high, at(7), 3);
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// Run k of a block loaded from start + 8k: whole, or near the row's end only
// the pixels up to the block's last column (its lane 7 of pick).
TARN_AVX2_INLINE __m256i load_run(const int* start, int k, bool whole, __m256i pick) {
  if (whole) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(start + 8 * k));
  const __m256i after_last = _mm256_sub_epi32(
      _mm256_permutevar8x32_epi32(pick, _mm256_set1_epi32(7)), _mm256_set1_epi32(8 * k - 1));
  return _mm256_maskload_epi32(
      start + 8 * k, _mm256_cmpgt_epi32(after_last, _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

template <Sampling sampling>
TARN_AVX2_INLINE __m256i sample8(const Strip& s, uint32_t b, const int* from) {
  if constexpr (sampling == gather) {
    return gather8(reinterpret_cast<const uint8_t*>(from), s.pick[b]);
  } else if constexpr (sampling == halve) {
    const int* start = from + s.start[b];
    const bool whole = b < s.whole_loads;
    const __m256 low = _mm256_castsi256_ps(load_run(start, 0, whole, s.pick[b]));
    const __m256 high = _mm256_castsi256_ps(load_run(start, 1, whole, s.pick[b]));
    // Lanes 0, 2 of each half of low, then of high; the halves' quarters in order.
    return _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(low, high, 0x88)), 0xD8);
  } else if constexpr (!sampling.spread) {
    return load_run(from + s.start[b], 0, b < s.whole_loads, s.pick[b]);
  } else {
    const int* start = from + s.start[b];
    const __m256i pick = s.pick[b];
    const bool whole = b < s.whole_loads;
    __m256i picked = _mm256_permutevar8x32_epi32(load_run(start, 0, whole, pick), pick);
    for (int k = 1; k < sampling.runs; k++) {
      // The lanes whose columns are in run k; the permute takes their index modulo 8.
      const __m256i in_run = _mm256_cmpgt_epi32(pick, _mm256_set1_epi32(8 * k - 1));
      picked = _mm256_blendv_epi8(
          picked, _mm256_permutevar8x32_epi32(load_run(start, k, whole, pick), pick), in_run);
    }
    return picked;
  }
}

// The eight packed pixels from column `start` on. Not a lambda: a lambda does
// not take on the AVX2 target of the function it is in.
TARN_AVX2_INLINE __m128i packed_at(const uint16_t* packed, uint32_t start) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(packed + start));
}

// Upscaling into a 2-byte format: the strip's columns are packed once, and
// each block spreads its packed pixels with one byte shuffle.
template <class Format>
TARN_AVX2_INLINE void convert_strip_packed(const Strip& s, const int* from, uint8_t* out) {
  alignas(32) uint16_t packed[strip_blocks * 8 + 8];
  uint32_t i = 0;
  for (; i + 16 <= s.columns; i += 16) {
    store16<Format>(reinterpret_cast<uint8_t*>(packed + i),
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)),
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + 8)));
  }
  for (; i < s.columns; i++)
    packed[i] =
        static_cast<uint16_t>(Format::pack(load(reinterpret_cast<const uint8_t*>(from + i))));
  memset(packed + s.columns, 0, 16);  // what the last blocks load beyond the columns
  // Two blocks a step, through pointers: indexing the strip's arrays by block
  // took the loop more instructions a step, and a twentieth longer.
  const uint32_t* start = s.start;
  const __m256i* spread = s.spread;
  const __m256i* const end = s.spread + s.blocks / 2;
  for (; spread != end; start += 2, spread++, out += 32) {
    const __m256i sources = _mm256_inserti128_si256(
        _mm256_castsi128_si256(packed_at(packed, start[0])), packed_at(packed, start[1]), 1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_shuffle_epi8(sources, *spread));
  }
  if (s.blocks % 2 != 0)
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(out),
        _mm_shuffle_epi8(packed_at(packed, start[0]), _mm256_castsi256_si128(*spread)));
}

// Upscaling into a 2-byte format with about as many columns as pixels: each
// block packs its own run, and two blocks spread theirs with one byte shuffle.
template <class Format>
TARN_AVX2_INLINE __m256i packed_run(const Strip& s, uint32_t b, const int* from) {
  return pack_words<Format>(load_run(from + s.start[b], 0, b < s.whole_loads, s.pick[b]));
}

template <class Format>
TARN_AVX2_INLINE void convert_strip_runs_packed(const Strip& s, const int* from, uint8_t* out) {
  uint32_t b = 0;
  for (; b + 2 <= s.blocks; b += 2) {
    const __m256i runs = _mm256_permute4x64_epi64(
        _mm256_packus_epi32(packed_run<Format>(s, b, from), packed_run<Format>(s, b + 1, from)),
        0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + size_t{b} * 16),
                        _mm256_shuffle_epi8(runs, s.spread[b / 2]));
  }
  if (b < s.blocks) {
    const __m256i words = packed_run<Format>(s, b, from);
    const __m128i run =
        _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi32(words, words), 0x08));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + size_t{b} * 16),
                     _mm_shuffle_epi8(run, _mm256_castsi256_si128(s.spread[b / 2])));
  }
}

template <class Format, Sampling sampling>
TARN_AVX2_INLINE void convert_strip(const Strip& s, const uint8_t* row, uint8_t* out) {
  const int* from = reinterpret_cast<const int*>(row + static_cast<ptrdiff_t>(s.first) * 4);
  if constexpr (sampling == up && Format::bytes == 2) {
    // Packing the columns once pays below about 13 columns for 16 pixels (measured).
    if (16 * uint64_t{s.columns} < 13 * 8 * uint64_t{s.blocks})
      convert_strip_packed<Format>(s, from, out);
    else
      convert_strip_runs_packed<Format>(s, from, out);
    return;
  }
  uint32_t b = 0;
  for (; b + 2 <= s.blocks; b += 2) {
    store16<Format>(out + size_t{b} * 8 * Format::bytes, sample8<sampling>(s, b, from),
                    sample8<sampling>(s, b + 1, from));
  }
  if (b < s.blocks)
    store8<Format>(out + size_t{b} * 8 * Format::bytes, sample8<sampling>(s, b, from));
}

// Converts the picture a strip of columns at a time, each strip row by row;
// the last strip also takes the row's last pixels (fewer than eight) one at a
// time, while the row is in the cache. A row that repeats the row above
// copies its part of the strip while that is still in the cache.
template <class Format, Sampling sampling>
TARN_AVX2 void convert_avx2(const Rows& rows) {
  const convert_data& cd = rows.cd;
  Strip strip;
  for (uint64_t x0 = 0, width = 0; x0 < cd.hcount; x0 += width) {
    const uint64_t left = cd.hcount - x0;
    plan_strip<sampling>(
        strip, x0, left < strip_blocks * 8 ? static_cast<uint32_t>(left) : strip_blocks * 8, cd);
    const uint64_t in_blocks = uint64_t{strip.blocks} * 8;
    const uint64_t rest = left - in_blocks < 8 ? left - in_blocks : 0;
    width = in_blocks + rest;
    // The output's stores could alias cd: what the rows need is read once.
    const uint32_t vcount = cd.vcount;
    const size_t bytes = width * Format::bytes;
    Walk row = rows.walk();
    for (uint32_t y = 0; y < vcount; y++, row.next()) {
      uint8_t* out = rows.output(y) + x0 * Format::bytes;
      if (row.repeated) {
        tarn_rows::copy_avx2(out, out - rows.pitch, bytes);
        continue;
      }
      const uint8_t* in = rows.input(row.at);
      if (strip.blocks > 0) convert_strip<Format, sampling>(strip, in, out);
      if (rest > 0) sample_row<Format>(in, out + in_blocks * Format::bytes, rest, strip.rest);
    }
  }
}

#endif

// The output columns of a row as runs that take consecutive input columns:
// one for a frame of the surface's width, a few for a slight scale.
constexpr uint32_t max_runs = 64;

struct ColumnRuns {
  uint32_t count = 0;
  uint32_t start[max_runs + 1];  // each run's first output column; then hcount
  uint64_t from[max_runs];       // each run's first input column
};

// Whether the row is at most max_runs runs of 32 pixels or more on average:
// then a 32-bit row is fastest copied run by run (measured against the
// blocks of eight; each run is one copy).
bool plan_runs(ColumnRuns& r, const convert_data& cd) {
  // The runs are looked for only while they could still be long enough.
  const uint64_t most = std::min<uint64_t>(max_runs, cd.hcount / 32);
  Walk column(cd.columns, cd.hcount);
  for (uint64_t x = 0, before = 0; x < cd.hcount; before = column.at, x++, column.next()) {
    if (x > 0 && column.at == before + 1) continue;
    if (r.count == most) return false;
    r.from[r.count] = column.at;
    r.start[r.count++] = static_cast<uint32_t>(x);
  }
  r.start[r.count] = cd.hcount;
  return true;
}

// A 32-bit picture copied row by row in order, each row run by run; a 1:1
// picture whose rows lie back to back in the frame and the output at once.
void copy_runs(const Rows& rows, const ColumnRuns& r) {
  const convert_data& cd = rows.cd;
  const auto bytes = static_cast<ptrdiff_t>(rows.bytes);
  if (cd.columns == cd.hcount && cd.rows == cd.vcount && cd.scan == bytes && rows.pitch == bytes)
    return tarn_rows::copy_block(rows.out, rows.in, rows.bytes * cd.vcount);
  const bool apart = rows.pitch >= static_cast<ptrdiff_t>(rows.bytes) ||
                     -rows.pitch >= static_cast<ptrdiff_t>(rows.bytes);
  Walk row = rows.walk();
  for (uint32_t y = 0; y < cd.vcount; y++, row.next()) {
    uint8_t* out = rows.output(y);
    if (row.repeated) {
      // Rows closer than a row's bytes overlap: moved, as they would end in order.
      if (apart) {
        tarn_rows::copy_cached(out, out - rows.pitch, rows.bytes);
      } else {
        memmove(out, out - rows.pitch, rows.bytes);
      }
      continue;
    }
    const uint8_t* in = rows.input(row.at);
    for (uint32_t k = 0; k < r.count; k++) {
      tarn_rows::copy_cached(out + size_t{r.start[k]} * 4, in + r.from[k] * 4,
                             size_t{r.start[k + 1] - r.start[k]} * 4);
    }
  }
}

template <class Format>
void convert(const uint8_t* in, uint8_t* out, const convert_data& cd) {
  if (cd.hcount == 0 || cd.vcount == 0) return;  // no pixel to write
  const size_t row_bytes = size_t{cd.hcount} * Format::bytes;
  const Rows rows{in, out, cd, row_bytes, static_cast<ptrdiff_t>(row_bytes) + cd.outjump};
  if constexpr (Format::bits == 32) {
    if (ColumnRuns runs; plan_runs(runs, cd)) return copy_runs(rows, runs);
  }
#ifdef TARN_CONVERT_AVX2
  // Strips write the rows out of order: only rows apart from each other, and
  // steps of fewer than 8192 input columns, whose strips' columns, counted
  // from their first, fit 32 bits.
  const bool apart = rows.pitch >= static_cast<ptrdiff_t>(row_bytes) ||
                     -rows.pitch >= static_cast<ptrdiff_t>(row_bytes);
  const uint64_t columns = cd.columns, hcount = cd.hcount;
  if (apart && columns < hcount << 13 && tarn_rows::has_avx2()) {
    // The most columns from a block's first to its last, 7 * step rounded
    // up: fewer than 8 for an upscale, then the runs that cover them.
    const uint64_t reach = (7 * columns + hcount - 1) / hcount;
    if (columns == hcount)
      convert_avx2<Format, same>(rows);
    else if (reach < 8)
      convert_avx2<Format, up>(rows);
    else if (columns == 2 * hcount)
      convert_avx2<Format, halve>(rows);
    else if (reach < 16)
      convert_avx2<Format, Sampling{2, true}>(rows);
    else if (reach < 24)
      convert_avx2<Format, Sampling{3, true}>(rows);
    else
      convert_avx2<Format, gather>(rows);
    return;
  }
#endif
  // One row at a time, in order: rows that overlap (a pitch smaller than a
  // row) end as they would. The row above is whole until this one is written.
  const Walk first_column(cd.columns, cd.hcount);
  Walk row = rows.walk();
  for (uint32_t y = 0; y < cd.vcount; y++, row.next()) {
    if (row.repeated)
      memmove(rows.output(y), rows.output(y - 1), rows.bytes);
    else
      sample_row<Format>(rows.input(row.at), rows.output(y), cd.hcount, first_column);
  }
}

const uint8_t* input_of(const convert_data& cd) { return reinterpret_cast<const uint8_t*>(cd.in); }

}  // namespace

extern "C" {

void convert_15(convert_data cd) { convert<Rgb15>(input_of(cd), cd.out, cd); }

void convert_16(convert_data cd) { convert<Rgb16>(input_of(cd), cd.out, cd); }

void convert_24(convert_data cd) {
  convert<Rgb24>(input_of(cd) + cd.inskip, cd.out + cd.outskip, cd);
}

void convert_32(convert_data cd) { convert<Rgb32>(input_of(cd), cd.out, cd); }

const convert_format convert_formats[CONVERT_FORMATS] = {
    {Rgb15::bits, Rgb15::bytes, convert_15},
    {Rgb16::bits, Rgb16::bytes, convert_16},
    {Rgb24::bits, Rgb24::bytes, convert_24},
    {Rgb32::bits, Rgb32::bytes, convert_32},
};

const convert_format* convert_format_of(uint32_t bits) {
  for (const convert_format& format : convert_formats) {
    if (format.bits == bits) return &format;
  }
  return nullptr;
}

}  // extern "C"
