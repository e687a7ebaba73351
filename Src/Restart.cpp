/*
 * Restarts the error, verb, event and log state through each module's own function.
 */
#include "Restart.h"

#include "Debug.h"
#include "Error.h"
#include "Events.h"
#include "Say.h"

extern "C" {

void __wr_restart(void) {
  __wr_error_restart();
  __wr_say_restart();
  __wr_events_restart();
  __wr_debug_restart();
}

}  // extern "C"
