/* Mode matching: the video mode to set for a display of a given size. */
#ifndef TARN_UTIL_H
#define TARN_UTIL_H

#include <stdint.h>

#include "List.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One accepted video mode. */
typedef struct __wr_modeinfo {
  uint32_t width;
  uint32_t height;
  uint32_t bits;   /* bytes per pixel: the bit count / 8, so 1 for 15-bit modes */
  uint32_t handle; /* the mode's index among all enumerated modes */
} __wr_modeinfo;

/* The index in modes (a list of __wr_modeinfo) of the best mode for
   width x height: the exact size, then the width, then the height, each at 32,
   24 and 16 bits; else the smallest larger area; else the largest. 0 for an
   empty or null list. */
uint32_t match_best_mode(wlist* modes, uint32_t width, uint32_t height);

#ifdef __cplusplus
}
#endif

#endif /* TARN_UTIL_H */
