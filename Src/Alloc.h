/* Tracked allocation: every block comes zero-filled and every allocation and
   release is logged at level 4 with its call site. */
#ifndef TARN_ALLOC_H
#define TARN_ALLOC_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A zero-filled block of size bytes, or null when the heap is exhausted. */
void* __i__wr_alloc(uint32_t size, const char* expression, const char* file, int line,
                    const char* comment);
/* Releases a block from __i__wr_alloc; null releases nothing. */
void __i__wr_free__(void* pointer, const char* expression, const char* file, int line,
                    const char* comment);

/* The call sites: the expression's source text is logged as written. */
#define __wr_alloc(size, comment) __i__wr_alloc((size), #size, __FILE__, __LINE__, (comment))
#define __wr_free(pointer, comment) \
  __i__wr_free__((pointer), #pointer, __FILE__, __LINE__, (comment))

#ifdef __cplusplus
}
#endif

#endif /* TARN_ALLOC_H */
