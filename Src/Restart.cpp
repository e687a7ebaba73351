#include "Restart.h"

#include "Debug.h"
#include "Events.h"

namespace {
uint64_t restarts = 0;  // under the lock
}  // namespace

extern "C" {

void __wr_restart(void) {
  restarts++;  // every thread's error state and verb result, as at start
  __wr_events_restart();
  __wr_debug_restart();
}

uint64_t __wr_restarts(void) { return restarts; }

}  // extern "C"
