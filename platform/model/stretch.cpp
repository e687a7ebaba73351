#include "model/stretch.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "row_copy.h"
#include "sample.h"

#ifdef __SSE2__
#include <immintrin.h>
#endif
// AVX2 where the processor is x86's; a WebAssembly build's SSE2 is SIMD128's
// translation, which has no AVX2 and no processor to ask.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define TARN_STRETCH_AVX2 1
#endif

// The source columns are worked out once per stretch, and the format is
// chosen once too: each row is then a copy (one to one across), a gather
// through the columns, or a copy of the row above when it samples the same
// source row.

namespace model {
namespace {

template <uint32_t bits>
constexpr size_t bytes_of = bits == 15 ? 2 : bits / 8;

constexpr uint32_t widen(uint32_t value, int bits) {
  return value << (8 - bits) | value >> (2 * bits - 8);
}

// One pixel as 0x00RRGGBB.
template <uint32_t bits>
uint32_t rgb_of(const uint8_t* p) {
  if constexpr (bits == 8) {
    return p[0] * 0x010101u;
  } else if constexpr (bits == 15 || bits == 16) {
    const uint32_t w = p[0] | p[1] << 8;
    constexpr int green = bits == 16 ? 6 : 5;
    return widen(w >> (5 + green) & 0x1F, 5) << 16 |
           widen(w >> 5 & ((1u << green) - 1), green) << 8 | widen(w & 0x1F, 5);
  } else {
    return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
  }
}

#ifdef __SSE2__
// A channel of n bits at bit `at` of each 16-bit lane (the lane's other
// bits 0) widened to 8 bits by repeating its top bits: c << (8 - n) |
// c >> (2n - 8) is c * (2^n + 1) >> (2n - 8), one multiplication's high half.
template <int n, int at>
__m128i widen_channel(__m128i kept) {
  constexpr int factor = ((1 << n) + 1) << (24 - at - 2 * n);
  return _mm_mulhi_epu16(kept, _mm_set1_epi16(static_cast<short>(factor)));
}

// The first pixels of a 2-byte row, eight at a time; returns how many.
// Streamed stores need out 16-byte aligned.
template <uint32_t bits, bool streamed>
size_t widen_eights(const uint8_t* row, size_t count, uint8_t* out) {
  constexpr int green = bits == 16 ? 6 : 5;
  const __m128i red_mask = _mm_set1_epi16(static_cast<short>(0x1F << (5 + green)));
  const __m128i green_mask = _mm_set1_epi16(static_cast<short>(((1 << green) - 1) << 5));
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 2 * i));
    const __m128i r = widen_channel<5, 5 + green>(_mm_and_si128(v, red_mask));
    const __m128i g = widen_channel<green, 5>(_mm_and_si128(v, green_mask));
    const __m128i b = widen_channel<5, 11>(_mm_slli_epi16(v, 11));
    const __m128i gb = _mm_or_si128(_mm_slli_epi16(g, 8), b);
    const __m128i low = _mm_unpacklo_epi16(gb, r), high = _mm_unpackhi_epi16(gb, r);
    auto* at = reinterpret_cast<__m128i*>(out + 4 * i);
    if constexpr (streamed) {
      _mm_stream_si128(at, low);
      _mm_stream_si128(at + 1, high);
    } else {
      _mm_storeu_si128(at, low);
      _mm_storeu_si128(at + 1, high);
    }
  }
  return i;
}
#endif

// Pixels first to last (not included) of an 8-, 15-, 16- or 24-bit row as
// 0x00RRGGBB words at out's pixels of the same numbers: the 2-byte formats
// eight at a time with SSE2. Streamed: out + 4 * first on a cache line's
// start and 16 pixels to every line.
template <uint32_t bits, bool streamed>
void widen_pixels(const uint8_t* row, size_t first, size_t last, uint8_t* out) {
  size_t i = first;
#ifdef __SSE2__
  if constexpr (bits == 15 || bits == 16)
    i += widen_eights<bits, streamed>(row + 2 * i, last - i, out + 4 * i);
#endif
  for (; i < last; i++) {
    const uint32_t p = rgb_of<bits>(row + i * bytes_of<bits>);
    std::memcpy(out + 4 * i, &p, 4);
  }
}

// count pixels of an 8-, 15-, 16- or 24-bit row as 0x00RRGGBB words. Streamed as
// copy_row streams: the whole lines of the 2-byte formats' words past the
// cache, the pixels before and after them through it.
template <uint32_t bits>
void widen_row(const uint8_t* row, size_t count, uint8_t* out, bool streamed) {
  tarn_rows::Lines lines{4 * count, 0};
#ifdef __SSE2__
  if (streamed && (bits == 15 || bits == 16)) lines = tarn_rows::whole_lines(out, 4 * count);
#endif
  // Words that straddle lines (a canvas not 4-byte aligned) go through the cache.
  if (lines.head % 4 != 0) lines = tarn_rows::Lines{4 * count, 0};
  const size_t head = lines.head / 4, body_end = head + lines.body / 4;
  widen_pixels<bits, false>(row, 0, head, out);
  widen_pixels<bits, true>(row, head, body_end, out);
  widen_pixels<bits, false>(row, body_end, count, out);
}

#ifdef TARN_STRETCH_AVX2
// The first of count 32-bit pixels of an upscale's row, eight at a time;
// returns how many. Each block of eight takes the eight source pixels from
// its first column, spread with one permute (an upscale's eight columns lie
// within eight). Only blocks whose eight source pixels lie before `end`, the
// first column past the source's row, are drawn so.
__attribute__((target("avx2"))) size_t spread_eights(const uint8_t* in, const uint32_t* offsets,
                                                     size_t count, uint32_t end, uint8_t* out) {
  size_t i = 0;
  for (; i + 8 <= count && offsets[i] + 8 <= end; i += 8) {
    const __m256i columns = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + i));
    const __m256i lanes =
        _mm256_sub_epi32(columns, _mm256_set1_epi32(static_cast<int>(offsets[i])));
    const __m256i pixels =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + size_t{offsets[i]} * 4));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * i),
                        _mm256_permutevar8x32_epi32(pixels, lanes));
  }
  return i;
}
#endif

// Drawn columns that take consecutive source columns: length of them from
// drawn column `at` (counted from the first drawn) and source column `from`
// (counted from the first one's).
struct Run {
  uint32_t at, from, length;
};

// The source columns, worked out once per stretch: the source column of
// each drawn column, and as runs where those are long enough to copy whole
// (1:1 across is one run; a slight downscale a few).
struct Columns {
  int64_t first;  // the first drawn column's source column
  std::vector<uint32_t> offsets;
  std::vector<Run> runs;  // none: each column on its own
};

Columns plan_columns(const RECT& from, const RECT& to, const RECT& drawn) {
  const int64_t w = int64_t{to.right} - to.left, sw = int64_t{from.right} - from.left;
  const auto count = static_cast<uint32_t>(drawn.right - drawn.left);
  Columns c{from.left + tarn_sample_beyond(drawn.left - to.left, sw, w), {}, {}};
  if (sw == w) {
    c.runs.push_back(Run{0, 0, count});
    return c;
  }
  c.offsets.reserve(count);
  for (int64_t x = drawn.left; x < drawn.right; x++) {
    const auto offset =
        static_cast<uint32_t>(from.left + tarn_sample_beyond(x - to.left, sw, w) - c.first);
    const auto at = static_cast<uint32_t>(c.offsets.size());
    if (!c.runs.empty() && c.runs.back().from + c.runs.back().length == offset)
      c.runs.back().length++;
    else
      c.runs.push_back(Run{at, offset, 1});
    c.offsets.push_back(offset);
  }
  // Runs of fewer than 8 pixels on average are slower than a pixel at a time.
  if (c.runs.size() * 8 > count) c.runs.clear();
  return c;
}

// Rows in the source's format (widening false), or widened to 32 bits.
template <uint32_t bits, bool widening>
void draw_rows(const HostPixels& source, const RECT& from, const Drawing& dest, POINT origin,
               const RECT& to, const RECT& drawn, const Columns& columns) {
  constexpr size_t in_bytes = bytes_of<bits>, out_bytes = widening ? 4 : in_bytes;
  const size_t count = static_cast<size_t>(drawn.right - drawn.left);
  const int64_t h = int64_t{to.bottom} - to.top, sh = int64_t{from.bottom} - from.top;
  // Rows are streamed only where none is read back as the copy of the one above.
  const bool streamed = dest.streamed && sh >= h;
#ifdef TARN_STRETCH_AVX2
  // An upscale across at 32 bits: eight pixels at a time, up to the source row's end.
  const bool spreads = bits == 32 && tarn_rows::has_avx2() &&
                       int64_t{from.right} - from.left < int64_t{to.right} - to.left;
  const auto end = static_cast<uint32_t>(source.width - columns.first);
#endif
  int64_t last_row = -1;
  for (int64_t y = drawn.top; y < drawn.bottom; y++) {
    uint8_t* out = dest.pixels + (y - origin.y) * dest.pitch +
                   (int64_t{drawn.left} - origin.x) * static_cast<ptrdiff_t>(out_bytes);
    const int64_t sy = from.top + tarn_sample_beyond(y - to.top, sh, h);
    if (sy == last_row) {
      tarn_rows::copy_row(out, out - dest.pitch, count * out_bytes, false);
      continue;
    }
    last_row = sy;
    const uint8_t* in = source.pixels + sy * source.pitch + columns.first * int64_t{in_bytes};
    for (const Run& r : columns.runs) {
      if constexpr (widening)
        widen_row<bits>(in + r.from * in_bytes, r.length, out + r.at * out_bytes, streamed);
      else
        tarn_rows::copy_row(out + r.at * out_bytes, in + r.from * in_bytes, r.length * in_bytes,
                            streamed);
    }
    if (!columns.runs.empty()) continue;
    size_t i = 0;
#ifdef TARN_STRETCH_AVX2
    if constexpr (bits == 32) {
      if (spreads) i = spread_eights(in, columns.offsets.data(), count, end, out);
    }
#endif
    for (; i < count; i++) {
      const uint8_t* pixel = in + size_t{columns.offsets[i]} * in_bytes;
      if constexpr (widening) {
        const uint32_t p = rgb_of<bits>(pixel);
        std::memcpy(out + 4 * i, &p, 4);
      } else {
        std::memcpy(out + i * in_bytes, pixel, in_bytes);
      }
    }
  }
  if (streamed) tarn_rows::stream_fence();  // the rows are in memory before the host shows them
}

// The rows of one source format, in it or widened.
template <uint32_t bits>
void draw_rows_of(bool widening, const HostPixels& source, const RECT& from, const Drawing& dest,
                  POINT origin, const RECT& to, const RECT& drawn, const Columns& columns) {
  if constexpr (bits != 32) {
    if (widening) return draw_rows<bits, true>(source, from, dest, origin, to, drawn, columns);
  }
  draw_rows<bits, false>(source, from, dest, origin, to, drawn, columns);
}

}  // namespace

void stretch(const HostPixels& source, const RECT& from, const Drawing& dest, POINT origin,
             const RECT& to, const RECT& drawn) {
  if (drawn.right <= drawn.left || drawn.bottom <= drawn.top) return;
  const Columns columns = plan_columns(from, to, drawn);
  const bool widening = dest.bits != source.bits;
  switch (source.bits) {
    case 8: return draw_rows_of<8>(widening, source, from, dest, origin, to, drawn, columns);
    case 15: return draw_rows_of<15>(widening, source, from, dest, origin, to, drawn, columns);
    case 16: return draw_rows_of<16>(widening, source, from, dest, origin, to, drawn, columns);
    case 24: return draw_rows_of<24>(widening, source, from, dest, origin, to, drawn, columns);
    default: return draw_rows_of<32>(widening, source, from, dest, origin, to, drawn, columns);
  }
}

}  // namespace model

void model_draw_picture(const HostPixels& picture, const HostCanvas& canvas, RECT onto) {
  if (picture.width <= 0 || picture.height <= 0) return;
  const RECT drawn{std::max<LONG>(onto.left, 0), std::max<LONG>(onto.top, 0),
                   std::min<LONG>(onto.right, canvas.width),
                   std::min<LONG>(onto.bottom, canvas.height)};
  if (onto.right <= onto.left || onto.bottom <= onto.top) return;
  model::stretch(picture, RECT{0, 0, picture.width, picture.height},
                 model::Drawing{canvas.pixels, canvas.pitch, 32, true}, POINT{0, 0}, onto, drawn);
}
