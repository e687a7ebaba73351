/*
 * Creates, shows, queries and frees displays by handing named verbs to wrSay, whose result tells
 * whether the verb ran and after which wrSayValue holds the verb's own answer. The public calls
 * take the lock, check that they run on the displays' thread and, where given a display, check
 * that it is live before passing it on. A record is registered as live before its creation verb
 * fills it, and it leaves the registry only after display-free has run.
 */
#include "Display.h"

#include "Alloc.h"
#include "Debug.h"
#include "Error.h"
#include "Events.h"
#include "Live.h"
#include "Lock.h"

namespace {
const wrDisplay* being_freed = nullptr;

// A new display's record, live, for its verb to fill; null with
// WR_ERROR_NO_MEMORY.
wrDisplay* new_display_record() {
  // The expression is logged as spelled here.
  // clang-format off
  wrDisplay* d = static_cast<wrDisplay*>(__wr_alloc(sizeof (wrDisplay), "a new wrDisplay"));
  // clang-format on
  if (!WR_ASSERT(d != NULL)) {
    __wr_error_no_memory();
  } else if (__wr_live_add(d, WR_LIVE_DISPLAY) != 0) {
    __wr_free(d, "a wrDisplay");
    d = nullptr;
    __wr_error_no_memory();
  } else {
    __wr_display_made();
  }
  return d;
}

}  // namespace

extern "C" {

wrDisplay* wrNewDisplay(uint32_t width, uint32_t height, const char* title) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return nullptr;
  WR_ASSERT((width > 0) && (height > 0));
  WR_ASSERT(title != NULL);
  WR_LOG(WR_LOG_DISPLAY, "ENTERING: wrNewDisplay +++++++++++++++++++++++++++++++++++++++++++++\n");
  WR_LOG(WR_LOG_DISPLAY, "(wrNewDisplay) new display of %dx%d title `%s'\n", width, height, title);
  wrDisplay* d = new_display_record();
  // The verb's result is not tested: once the record exists it is returned, so a non-null display
  // does not by itself prove that display-new succeeded.
  if (d != nullptr) wrSay("display-new", d, width, height, title);
  WR_LOG(WR_LOG_DISPLAY, "LEAVING: wrNewDisplay ----------------------------------------------\n");
  return d;
}

wrDisplay* wrNewWindow(uint32_t width, uint32_t height, const char* title, uint32_t flags) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return nullptr;
  WR_ASSERT((width > 0) && (height > 0));
  WR_ASSERT(title != NULL);
  WR_LOG(WR_LOG_DISPLAY, "ENTERING: wrNewWindow ++++++++++++++++++++++++++++++++++++++++++++++\n");
  WR_LOG(WR_LOG_DISPLAY, "(wrNewWindow) new window of %ux%u title `%s' flags %u\n", width, height,
         title, flags);
  wrDisplay* d = new_display_record();
  // Fullscreen is asked for only when the verb ran and left no error, so a failed creation's error
  // code is not disturbed by a second verb. What wrSetFullscreen returns is not passed on: the
  // display is returned either way.
  if (d != nullptr && wrSay("display-new-window", d, width, height, title, flags) == 0 &&
      __wr_error_code() == WR_ERROR_NONE && (flags & WR_WINDOW_FULLSCREEN) != 0) {
    wrSetFullscreen(d, 1);
  }
  WR_LOG(WR_LOG_DISPLAY, "LEAVING: wrNewWindow -----------------------------------------------\n");
  return d;
}

int wrFreeDisplay(wrDisplay* d) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return 0;
  // A freed or made-up display is refused as a null one is, unread.
  const int given = WR_GIVEN_DISPLAY(d);
  WR_LOG(WR_LOG_DISPLAY, "ENTERING: wrFreeDisplay +++++++++++++++++++++++++++++++++++++++++++++\n");
  if (given) {
    being_freed = d;
    const int said = wrSay("display-free", d);
    being_freed = nullptr;
    // When the verb could not run (no memory for its arguments) the display
    // stays whole, with its window: a later free can succeed.
    if (said == 0) {
      // Queued events are matched by pointer, so they go before the memory does; otherwise a later
      // record at the same address would seem to own them. The display leaves the live registry
      // before its block is released, so that a freed address does not still count as live.
      __wr_events_forget(d);
      __wr_live_remove(d);
      __wr_free(d, "a wrDisplay");
      __wr_display_freed();
    }
  }
  WR_LOG(WR_LOG_DISPLAY, "LEAVING: wrFreeDisplay ----------------------------------------------\n");
  return 0;
}

int wrShowFrame(wrDisplay* d, wrFrame* f) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return 0;
  const int have_display = WR_GIVEN_DISPLAY(d);
  // Both arguments are tested before the return, so one call can log a bad display and a bad frame
  // alike.
  const int have_frame = WR_ASSERT(f != NULL) && WR_ASSERT(__wr_is_live_frame(f));
  if (!have_display || !have_frame) return 0;
  const wr_quiet_log quiet;  // shown once per frame
  wrSay("display-show-frame", d, f);
  return 0;
}

int wrDisplaySize(const wrDisplay* d, uint32_t* width, uint32_t* height) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return -1;
  if (!WR_GIVEN_DISPLAY(d)) return -1;
  const wr_quiet_log quiet;  // asked once a frame
  uint32_t w = 0, h = 0;
  const int said = wrSay("display-size", d, &w, &h);
  // The sizes are stored even when the verb could not run, and are then the zeros set above;
  // wrWindowPos leaves the caller's values alone instead.
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
  return said == 0 ? wrSayValue() : -1;
}

int wrSetTitle(wrDisplay* d, const char* title) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return -1;
  if (!WR_GIVEN_DISPLAY(d)) return -1;
  if (!WR_ASSERT(title != NULL)) return -1;
  const wr_quiet_log quiet;  // a score or a frame rate in the title changes every frame
  return wrSay("display-set-title", d, title) == 0 ? wrSayValue() : -1;
}

int wrShowCursor(wrDisplay* d, int shown) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return -1;
  if (!WR_GIVEN_DISPLAY(d)) return -1;
  const wr_quiet_log quiet;  // a game may say it once a frame
  return wrSay("display-show-cursor", d, shown != 0 ? 1 : 0) == 0 ? wrSayValue() : -1;
}

uint32_t wrDisplayDpi(const wrDisplay* d) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return 0;
  if (!WR_GIVEN_DISPLAY(d)) return 0;
  return wrSay("display-dpi", d) == 0 ? static_cast<uint32_t>(wrSayValue()) : 0;
}

int wrSetVsync(wrDisplay* d, int on) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return -1;
  if (!WR_GIVEN_DISPLAY(d)) return -1;
  return wrSay("display-set-vsync", d, on != 0 ? 1 : 0) == 0 ? wrSayValue() : -1;
}

int wrSetFullscreen(wrDisplay* d, int on) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return -1;
  if (!WR_GIVEN_DISPLAY(d)) return -1;
  // The desktop mode is tested first, since the plain nonzero test would turn it into 1. Any other
  // nonzero value becomes 1.
  const int how = on == WR_FULLSCREEN_DESKTOP ? WR_FULLSCREEN_DESKTOP : on != 0 ? 1 : 0;
  // When the verb could not run, the result is the current error code, not the -1 that the other
  // setters give.
  return wrSay("display-fullscreen", d, how) == 0 ? wrSayValue() : wrError();
}

const wrDisplay* __wr_display_being_freed(void) { return being_freed; }

}  // extern "C"
