#include "Display.h"

#include "Alloc.h"
#include "Debug.h"
#include "Error.h"

extern "C" {

wrDisplay* wrNewDisplay(uint32_t width, uint32_t height, const char* title) {
  WR_ASSERT((width > 0) && (height > 0));
  WR_ASSERT(title != NULL);
  WR_LOG(WR_LOG_DISPLAY, "ENTERING: wrNewDisplay +++++++++++++++++++++++++++++++++++++++++++++\n");
  WR_LOG(WR_LOG_DISPLAY, "(wrNewDisplay) new display of %dx%d title `%s'\n", width, height, title);
  // The expression is logged as spelled here.
  // clang-format off
  wrDisplay* d = static_cast<wrDisplay*>(__wr_alloc(sizeof (wrDisplay), "a new wrDisplay"));
  // clang-format on
  if (WR_ASSERT(d != NULL)) {
    wrSay("display-new", d, width, height, title);
  } else {
    __wr_error_no_memory();
  }
  WR_LOG(WR_LOG_DISPLAY, "LEAVING: wrNewDisplay ----------------------------------------------\n");
  return d;
}

int wrFreeDisplay(wrDisplay* d) {
  const int given = WR_ASSERT(d != NULL);
  WR_LOG(WR_LOG_DISPLAY, "ENTERING: wrFreeDisplay +++++++++++++++++++++++++++++++++++++++++++++\n");
  if (given) {
    wrSay("display-free", d);
    __wr_free(d, "a wrDisplay");
  }
  WR_LOG(WR_LOG_DISPLAY, "LEAVING: wrFreeDisplay ----------------------------------------------\n");
  return 0;
}

int wrShowFrame(wrDisplay* d, wrFrame* f) {
  const int have_display = WR_ASSERT(d != NULL);
  const int have_frame = WR_ASSERT(f != NULL);
  if (!have_display || !have_frame) return 0;
  // Shown once per frame: only assertion lines may reach the log.
  __wr_push_debug_level();
  __wr_set_debug_level(WR_LOG_ASSERT);
  wrSay("display-show-frame", d, f);
  __wr_pop_debug_level();
  return 0;
}

}  // extern "C"
