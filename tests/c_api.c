/* The library used from C: the public header, the internal headers and the
   log macros compile as C, and the calls link by their C names. */
#include <stddef.h>

#include "Alloc.h"
#include "Convert.h"
#include "Debug.h"
#include "Error.h"
#include "List.h"
#include "Say.h"
#include "tarn.h"

/* The number of the first check that fails, or 0. */
int c_api_checks(void) {
  if (wrSay("tarn-info") != 0 || wrSayString() == NULL) return 1;
  if (wrSay("nothing") != WR_ERROR_NO_VERB || wrError() != WR_ERROR_NO_VERB) return 2;

  wrFrame* frame = wrNewFrame(2, 3);
  if (frame == NULL || wrFrameWidth(frame) != 2 || wrFrameHeight(frame) != 3) return 3;
  wrFramePixels(frame)[5] = 0xFFFFFF;
  if (wrFreeFrame(frame) != 0 || wrError() != 0) return 4;

  wlist* l = __wlist_new();
  int payload = 7;
  if (__wlist_append(l, &payload) != 0 || __wlist_get_p(l, 0) != &payload) return 5;
  __wlist_free_all(l);

  char* copy = wr_strcopy("abc");
  if (copy == NULL || __wr_strequal(copy, "abc") != 1) return 6;
  __wr_free(copy, "a copy");

  __wr_debug(WR_LOG_STATE, WR_LOG_PREFIX "from C %d\n", __LINE__, 5);
  __wr_debug(WR_LOG_STATE, WR_LOG_PREFIX "plain\n", __LINE__);
  if (!WR_ASSERT(copy != NULL)) return 7;

  const convert_format* format = convert_format_of(16);
  if (format == NULL || format->bytes != 2 || format->convert != convert_16) return 8;
  if (convert_format_of(8) != NULL || convert_formats[CONVERT_FORMATS - 1].bits != 32) return 9;
  return 0;
}

/* Sends the log to path for one message at level 1 and back to "debug.txt". */
int c_log_once_to(const char* path) {
  if (wrLogTo(path) != 0) return 1;
  wrLogLevel(WR_LOG_DISPLAY);
  __wr_debug(WR_LOG_DISPLAY, WR_LOG_PREFIX "to %s\n", __LINE__, path);
  if (wrLogLost() != 0) return 2;
  wrLogLevel(WR_LOG_STATE);
  return wrLogTo("debug.txt");
}

/* Says display-new as a C program does: the sizes as plain ints. */
void c_say_display_new(wrDisplay* d) { wrSay("display-new", d, 320, 240, "from C"); }
