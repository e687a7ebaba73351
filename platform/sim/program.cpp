// sim_reset starts the program's library afresh with the platform: the reset
// takes every window and object away without a message, so what the library
// kept of them goes too, as at a new process's start.
#include "program.h"

#include "Lock.h"
#include "Restart.h"
#include "Win/Win.h"

namespace sim {

void restart_program() {
  const wr_locked lock;  // no other thread's call runs meanwhile
  ddraw_restart();
  __wr_restart();
}

}  // namespace sim
