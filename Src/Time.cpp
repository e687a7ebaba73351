// Time for programs that pace their frames: both calls run once a frame, so
// they log nothing.
#include "Debug.h"
#include "Lock.h"
#include "tarn.h"

extern "C" {

uint64_t wrTicks(void) {
  const wr_locked lock;
  const wr_quiet_log quiet;
  if (wrSay("time-ticks") != 0) return 0;
  const void* ticks = wrSayPointer();
  return ticks != nullptr ? *static_cast<const uint64_t*>(ticks) : 0;
}

void wrPace(uint32_t fps) {
  const wr_quiet_log quiet;
  wrSay("time-pace", fps);
}

}  // extern "C"
