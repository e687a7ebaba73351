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

#ifdef __cplusplus
}
#endif

#endif /* TARN_DISPLAY_H */
