// Copying a row of pixels: the one kernel with which the library's
// converters and the platform model's blits copy rows. Header-only and
// self-contained, in a folder of its own: the library's core knows nothing
// of the platform and the platform never calls the library, so what both
// use stands beside them, and each compiles it in (see README.md here).
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

// AVX2 where the processor is x86's, asked at run time (a 32-bit build may
// have no SSE2 of its own); a WebAssembly build's SSE2 is SIMD128's
// translation, which has no AVX2 and no processor to ask.
#if defined(__x86_64__) || defined(__i386__)
#define TARN_ROW_COPY_AVX2 1
#endif
#if defined(__SSE2__) || defined(TARN_ROW_COPY_AVX2)
#include <immintrin.h>
#endif

namespace tarn_rows {

// The processor's cache line.
constexpr size_t line_bytes = 64;
// The least that copy_block moves at once: below it `rep movsb` gains nothing.
constexpr size_t block_bytes = 64 * 1024;

// Where the whole cache lines of the destination out .. out + bytes lie:
// `head` bytes before the first, then `body` bytes of whole lines (0 when
// the range holds none); what follows is less than a line.
struct Lines {
  size_t head;
  size_t body;
};

inline Lines whole_lines(const void* out, size_t bytes) {
  const size_t head = (line_bytes - reinterpret_cast<uintptr_t>(out) % line_bytes) % line_bytes;
  if (bytes < head + line_bytes) return Lines{bytes, 0};
  return Lines{head, (bytes - head) / line_bytes * line_bytes};
}

#ifdef TARN_ROW_COPY_AVX2
inline bool has_avx2() { return __builtin_cpu_supports("avx2"); }

// 64 bytes a step, then the rest by memcpy (under 64 bytes).
__attribute__((target("avx2"))) inline void copy_avx2(uint8_t* out, const uint8_t* in,
                                                      size_t bytes) {
  size_t i = 0;
  for (; i + 64 <= bytes; i += 64) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + 32));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), first);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 32), second);
  }
  memcpy(out + i, in + i, bytes - i);
}
#endif

// Bytes into memory apart from them, with vector loads and stores through
// the cache: memcpy moves rows of a few KiB with `rep movsb`, which on our
// machines runs nine times slower when the destination lies 1 to 31 bytes
// past the source modulo 4 KiB (measured), as the runs of a slight scale and
// repeated rows of a pitch just over 4 KiB do.
inline void copy_cached(uint8_t* out, const uint8_t* in, size_t bytes) {
  size_t i = 0;
#ifdef TARN_ROW_COPY_AVX2
  if (has_avx2()) return copy_avx2(out, in, bytes);
#endif
#ifdef __SSE2__
  for (; i + 16 <= bytes; i += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
  }
#endif
  memcpy(out + i, in + i, bytes - i);
}

// A block of many bytes into memory apart from them (a 1:1 picture whose
// rows lie back to back on both sides): `rep movsb`, which on our machines
// moves blocks of a few hundred KiB or more fastest (into a canvas that
// another core has just read 369 KiB in 8 us against 47 us with vector
// stores, 1920 x 1080 pixels in 188 us against 800; into our own memory as
// fast as memcpy), unless the destination lies 1 to 63 bytes past the
// source modulo 4 KiB, where it runs five times slower: then as copy_cached.
inline void copy_block(uint8_t* out, const uint8_t* in, size_t bytes) {
#ifdef TARN_ROW_COPY_AVX2
  const uintptr_t past =
      (reinterpret_cast<uintptr_t>(out) - reinterpret_cast<uintptr_t>(in)) % 4096;
  if (bytes >= block_bytes && (past == 0 || past >= line_bytes)) {
    asm volatile("rep movsb" : "+D"(out), "+S"(in), "+c"(bytes) : : "memory");
    return;
  }
#endif
  copy_cached(out, in, bytes);
}

// Whole lines written past the cache: out on a line's start, bytes a
// multiple of a line. The caller fences (stream_fence) before another
// reads them.
inline void stream_lines(uint8_t* out, const uint8_t* in, size_t bytes) {
#ifdef __SSE2__
  for (size_t i = 0; i < bytes; i += 16) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
  }
#else
  memcpy(out, in, bytes);
#endif
}

// The streamed lines reach memory before anything stored after this.
inline void stream_fence() {
#ifdef __SSE2__
  _mm_sfence();
#endif
}

// A row's bytes into memory apart from them. Streamed, for memory that
// another process reads and we do not (a host's canvas): the destination's
// whole lines are written past the cache, not fetched into it first, and
// reach a reader on any core (measured: a reader on a core that shares no
// cache with ours took twice as long from cached lines); the part lines at
// either end go through the cache. No line is written both ways: a line
// streamed in part and stored to through the cache costs about 0.4 us
// (measured: a 1920 x 1080 picture of runs that start mid-line, streamed
// from each run's first 16-byte boundary, took four times as long). The
// caller fences (stream_fence) before another reads streamed rows.
inline void copy_row(uint8_t* out, const uint8_t* in, size_t bytes, bool streamed) {
  const Lines lines = streamed ? whole_lines(out, bytes) : Lines{bytes, 0};
  copy_cached(out, in, lines.head);
  if (lines.body == 0) return;
  stream_lines(out + lines.head, in + lines.head, lines.body);
  const size_t done = lines.head + lines.body;
  copy_cached(out + done, in + done, bytes - done);
}

}  // namespace tarn_rows
