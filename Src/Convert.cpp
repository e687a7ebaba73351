#include "Convert.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TARN_CONVERT_AVX2 1
#define TARN_AVX2 __attribute__((target("avx2")))
#endif

// Output pixel (x, y) is input pixel (x * hdelta >> 16, y * vdelta >> 16),
// truncated. A row that samples the same input row as the row before is a
// copy of it; the others are sampled and packed, eight pixels at a time where
// the processor has AVX2. Loads and stores are byte-safe: a surface's pitch
// may leave its rows unaligned.

namespace {

// The output formats. pack turns one pixel, or eight in a vector, into the
// format's value in place (a reference: AVX2 vectors are not passed by value
// to a function compiled without it).
struct Rgb15 {
  static constexpr uint32_t bits = 15, bytes = 2;
  template <typename Word>
  static void pack(Word& p) {
    p = ((p >> 3) & 0x1F) | ((p >> 6) & 0x3E0) | ((p >> 9) & 0x7C00);
  }
};

struct Rgb16 {
  static constexpr uint32_t bits = 16, bytes = 2;
  template <typename Word>
  static void pack(Word& p) {
    p = ((p >> 3) & 0x1F) | ((p >> 5) & 0x7E0) | ((p >> 8) & 0xF800);
  }
};

// 24 bits keep the first three bytes of the pixel, 32 bits all four.
struct Rgb24 {
  static constexpr uint32_t bits = 24, bytes = 3;
  template <typename Word>
  static void pack(Word&) {}
};

struct Rgb32 {
  static constexpr uint32_t bits = 32, bytes = 4;
  template <typename Word>
  static void pack(Word&) {}
};

uint32_t load(const uint8_t* pixel) {
  uint32_t p;
  memcpy(&p, pixel, 4);
  return p;
}

// count pixels of one output row from input row `row`, the first sampled at
// the 16.16 column hpos.
template <class Format>
void sample_row(const uint8_t* row, uint8_t* out, uint32_t count, uint64_t hpos, uint64_t hdelta) {
  for (uint32_t x = 0; x < count; x++) {
    uint32_t value = load(row + static_cast<ptrdiff_t>(hpos >> 16) * 4);
    Format::pack(value);
    memcpy(out, &value, Format::bytes);  // little-endian: the low bytes first
    out += Format::bytes;
    hpos += hdelta;
  }
}

using RowConverter = void (*)(const uint8_t* row, uint8_t* out, uint32_t count, uint64_t hdelta);

template <class Format>
void convert_row(const uint8_t* row, uint8_t* out, uint32_t count, uint64_t hdelta) {
  sample_row<Format>(row, out, count, 0, hdelta);
}

void copy_row(const uint8_t* row, uint8_t* out, uint32_t count, uint64_t) {
  memcpy(out, row, size_t{count} * 4);
}

#ifdef TARN_CONVERT_AVX2

typedef uint32_t Words __attribute__((vector_size(32)));

// Eight packed pixels stored at out: 32, 24 or 16 bytes.
template <class Format>
TARN_AVX2 void store8(uint8_t* out, __m256i pixels) {
  void* at = out;
  if constexpr (Format::bits == 32) {
    _mm256_storeu_si256(static_cast<__m256i*>(at), pixels);
  } else if constexpr (Format::bits == 24) {
    // Three bytes of each pixel to the front of its half, then the halves together.
    const __m256i rgb = _mm256_shuffle_epi8(
        pixels, _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4,
                                 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
    const __m256i packed =
        _mm256_permutevar8x32_epi32(rgb, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
    _mm_storeu_si128(static_cast<__m128i*>(at), _mm256_castsi256_si128(packed));
    _mm_storel_epi64(static_cast<__m128i*>(static_cast<void*>(out + 16)),
                     _mm256_extracti128_si256(packed, 1));
  } else {
    Words values = reinterpret_cast<Words>(pixels);
    Format::pack(values);
    const __m256i words = reinterpret_cast<__m256i>(values);
    const __m256i halves = _mm256_permute4x64_epi64(_mm256_packus_epi32(words, words), 0x08);
    _mm_storeu_si128(static_cast<__m128i*>(at), _mm256_castsi256_si128(halves));
  }
}

// The same as convert_row, eight pixels at a time; hdelta below 2^29, so that
// the columns of eight pixels fit 32 bits. Upscaling reads each block's
// columns, from its first to its last, in one masked load and spreads them
// out; downscaling gathers them. Either way only sampled pixels are read.
template <class Format, bool upscale>
TARN_AVX2 void convert_row_avx2(const uint8_t* row, uint8_t* out, uint32_t count, uint64_t hdelta) {
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i steps = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(hdelta)));
  uint64_t hpos = 0;
  uint32_t x = 0;
  for (; x + 8 <= count; x += 8, hpos += 8 * hdelta) {
    const int* first = reinterpret_cast<const int*>(row + static_cast<ptrdiff_t>(hpos >> 16) * 4);
    const uint32_t fraction = hpos & 0xFFFF;
    const __m256i columns = _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(fraction)), steps), 16);
    __m256i pixels;
    if constexpr (upscale) {
      const int read = static_cast<int>((fraction + 7 * hdelta) >> 16) + 1;
      const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(read), lanes);
      pixels = _mm256_permutevar8x32_epi32(_mm256_maskload_epi32(first, mask), columns);
    } else {
      pixels = _mm256_i32gather_epi32(first, columns, 4);
    }
    store8<Format>(out + size_t{x} * Format::bytes, pixels);
  }
  sample_row<Format>(row, out + size_t{x} * Format::bytes, count - x, hpos, hdelta);
}

#endif

template <class Format>
RowConverter row_converter(uint64_t hdelta) {
  if (Format::bits == 32 && hdelta == 0x10000) return copy_row;
#ifdef TARN_CONVERT_AVX2
  if (hdelta < (uint64_t{1} << 29) && __builtin_cpu_supports("avx2"))
    return hdelta <= 0x10000 ? convert_row_avx2<Format, true> : convert_row_avx2<Format, false>;
#endif
  return convert_row<Format>;
}

template <class Format>
void convert(const uint8_t* in, uint8_t* out, const convert_data& cd) {
  const RowConverter convert_one = row_converter<Format>(cd.hdelta);
  const size_t row_bytes = size_t{cd.hcount} * Format::bytes;
  const ptrdiff_t pitch = static_cast<ptrdiff_t>(row_bytes) + cd.outjump;
  uint64_t vpos = 0;
  for (uint32_t y = 0; y < cd.vcount; y++) {
    const uint64_t source = vpos >> 16;
    // Rows overlap when the pitch is smaller than a row: the row above is
    // whole until this one is written.
    if (y > 0 && source == (vpos - cd.vdelta) >> 16)
      memmove(out, out - pitch, row_bytes);
    else
      convert_one(in + static_cast<ptrdiff_t>(source) * cd.scan, out, cd.hcount, cd.hdelta);
    out += pitch;
    vpos += cd.vdelta;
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

}  // extern "C"
