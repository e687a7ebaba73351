/* Displays: the record the back end fills for each display window. */
#ifndef TARN_DISPLAY_H
#define TARN_DISPLAY_H

#include <stdint.h>

#include "tarn.h"

#ifdef __cplusplus
extern "C" {
#endif

struct wrDisplay {
  uint32_t width;    /* the width asked for */
  uint32_t height;   /* the height asked for */
  int32_t window;    /* the index of the display's window in the back end's registry */
  const char* title; /* the caller's title, not copied */
};

/* The display wrFreeDisplay is freeing while its display-free runs, else
   null: the back end then lets go of everything it keeps for the display. A
   display-free said by the application keeps what the display may still be
   asked about (its window handle, that its window is gone). */
const wrDisplay* __wr_display_being_freed(void);

#ifdef __cplusplus
}
#endif

#endif /* TARN_DISPLAY_H */
