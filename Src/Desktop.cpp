// The desktop around a display's window: where it stands, its icon, the
// pointer's shape, the clipboard.
#include "Debug.h"
#include "Live.h"
#include "Lock.h"
#include "Say.h"
#include "tarn.h"

extern "C" {

int wrSetWindowPos(wrDisplay* d, int x, int y) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return -1;
  if (!WR_GIVEN_DISPLAY(d)) return -1;
  // A 0 from wrSay means only that the verb ran; the verb's own answer is in wrSayValue, so it is
  // read second and returned unchanged. A verb that could not run gives -1.
  return wrSay("display-set-position", d, x, y) == 0 ? wrSayValue() : -1;
}

int wrWindowPos(const wrDisplay* d, int* x, int* y) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return -1;
  if (!WR_GIVEN_DISPLAY(d)) return -1;
  const wr_quiet_log quiet;  // a program may follow it once a frame
  int32_t at_x = 0, at_y = 0;
  const int said = wrSay("display-position", d, &at_x, &at_y);
  // Both wrSay's result and the verb's own answer must be 0 before anything is stored, so on
  // failure the caller's x and y keep their old values. Either pointer may be null when only one
  // coordinate is wanted.
  if (said != 0 || wrSayValue() != 0) return -1;
  if (x != nullptr) *x = at_x;
  if (y != nullptr) *y = at_y;
  return 0;
}

int wrSetIcon(wrDisplay* d, const wrFrame* icon) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return -1;
  if (!WR_GIVEN_DISPLAY(d)) return -1;
  // A null icon skips the live test and goes on to the verb; a non-null one must be a live frame.
  if (icon != nullptr && !WR_ASSERT(__wr_is_live_frame(icon))) return -1;
  return wrSay("display-set-icon", d, icon) == 0 ? wrSayValue() : -1;
}

int wrSetCursor(wrDisplay* d, int shape) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return -1;
  if (!WR_GIVEN_DISPLAY(d)) return -1;
  const wr_quiet_log quiet;  // a program may say it once a frame, as wrShowCursor
  return wrSay("display-set-cursor", d, shape) == 0 ? wrSayValue() : -1;
}

int wrSetScaling(wrDisplay* d, int how) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return -1;
  if (!WR_GIVEN_DISPLAY(d)) return -1;
  return wrSay("display-set-scaling", d, how) == 0 ? wrSayValue() : -1;
}

int wrSetClipboard(const char* utf8) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return -1;
  if (!WR_ASSERT(utf8 != NULL)) return -1;
  return wrSay("clipboard-set", utf8) == 0 ? wrSayValue() : -1;
}

const char* wrClipboard(void) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return nullptr;
  // Null covers both a call refused for its thread and a verb that could not run.
  return wrSay("clipboard-get") == 0 ? wrSayString() : nullptr;
}

}  // extern "C"
