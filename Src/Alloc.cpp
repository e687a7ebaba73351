#include "Alloc.h"

#include <cstdlib>

#include "Debug.h"

extern "C" {

void* __i__wr_alloc(uint32_t size, const char* expression, const char* file, int line,
                    const char* comment) {
  void* block = calloc(1, size);
  WR_LOG(WR_LOG_ALLOC, "(__i__wr_alloc) size %d, expression `%s', file %s, line %d, comment `%s'\n",
         size, expression, file, line, comment);
  WR_LOG(WR_LOG_ALLOC, "(__i__wr_alloc) RESULT: %p\n", block);
  return block;
}

void __i__wr_free__(void* pointer, const char* expression, const char* file, int line,
                    const char* comment) {
  // Logged while the pointer is still valid: once released, its value may
  // not be read. The line is the same either way.
  WR_LOG(WR_LOG_ALLOC,
         "(__i__wr_free__) pointer %p, expression `%s', file %s, line %d, comment `%s'\n", pointer,
         expression, file, line, comment);
  free(pointer);
}

}  // extern "C"
