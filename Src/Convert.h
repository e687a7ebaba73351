/* The pixel converters: scale a frame to a surface by nearest-neighbour
   sampling and write each pixel in the surface's format. */
#ifndef TARN_CONVERT_H
#define TARN_CONVERT_H

#include <stddef.h>
#include <stdint.h>

#include "sample.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One conversion. Offsets and counts in bytes are pointer-wide, so frames
   of any size that fits in memory scale correctly. Output column x shows
   input column tarn_sample(x, columns, hcount), output row y input row
   tarn_sample(y, rows, vcount). */
typedef struct convert_data {
  const uint32_t* in; /* first input pixel 0x00RRGGBB */
  uint8_t* out;       /* first output byte */
  ptrdiff_t inskip;   /* added to in by convert_24 before it starts */
  ptrdiff_t outskip;  /* added to out by convert_24 before it starts */
  uint32_t hcount;    /* output pixels per row */
  uint32_t vcount;    /* output rows */
  ptrdiff_t scan;     /* bytes per input row */
  ptrdiff_t outjump;  /* bytes from the end of one output row to the start of the next */
  uint32_t columns;   /* the input's pixels per row */
  uint32_t rows;      /* the input's rows */
} convert_data;

/* 15 bits: 0RRRRRGG GGGBBBBB, low byte first. */
void convert_15(convert_data cd);
/* 16 bits: RRRRRGGG GGGBBBBB, low byte first. */
void convert_16(convert_data cd);
/* 24 bits: blue, green, red. */
void convert_24(convert_data cd);
/* 32 bits: the input word unchanged, top byte included. */
void convert_32(convert_data cd);

/* A surface depth the converters write: its bits, its bytes per pixel and
   its converter. */
typedef struct convert_format {
  uint32_t bits;
  uint32_t bytes;
  void (*convert)(convert_data cd);
} convert_format;

/* The depths there are converters for, in increasing bits: 15, 16, 24, 32. */
enum { CONVERT_FORMATS = 4 };
extern const convert_format convert_formats[CONVERT_FORMATS];

/* The format of a depth of `bits` bits; null when no converter writes it. */
const convert_format* convert_format_of(uint32_t bits);

#ifdef __cplusplus
}
#endif

#endif /* TARN_CONVERT_H */
