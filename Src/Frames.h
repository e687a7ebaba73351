/* Frames: pictures of 32-bit pixels 0x00RRGGBB in host memory. */
#ifndef TARN_FRAMES_H
#define TARN_FRAMES_H

#include <stdint.h>

#include "tarn.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A pixel buffer, passed by value; copies share one block. */
typedef struct wr_pixbuffer {
  uint32_t w;      /* width in pixels */
  uint32_t h;      /* height in pixels */
  uint32_t* block; /* w * h words, row by row from the top */
} wr_pixbuffer;

struct wrFrame {
  wr_pixbuffer buffer;
};

/* A zeroed buffer; its block is null, with WR_ERROR_NO_MEMORY set, for a
   zero size, a byte count above 32 bits or no memory. */
wr_pixbuffer new_wr_pixbuffer(uint32_t w, uint32_t h);
/* Frees i.block. */
void delete_wr_pixbuffer(wr_pixbuffer i);

#ifdef __cplusplus
}
#endif

#endif /* TARN_FRAMES_H */
