/* The library's state as a new process finds it. */
#ifndef TARN_RESTART_H
#define TARN_RESTART_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* For a platform that starts afresh inside one process (sim_reset, between
   the tests of one program): no error and no verb result on any thread, an
   empty event queue, and the log closed, so that its next message opens
   "debug.txt" anew with the banner, at the initial level. Logs nothing. The
   displays and frames handed out stay the program's; the back end has its
   own restart. Under the lock, as the back end's. */
void __wr_restart(void);
/* How many restarts there have been. */
uint64_t __wr_restarts(void);

#ifdef __cplusplus
}

/* A thread's own copy of a module's state (the error state, the verb
   result): made as State{} at the thread's first use, and again after each
   restart, whichever thread restarted. Under the lock. */
template <typename State>
State& wr_thread_state() {
  thread_local struct {
    State state;
    uint64_t restarts = 0;
  } mine;
  if (mine.restarts != __wr_restarts()) {
    mine.state = State{};
    mine.restarts = __wr_restarts();
  }
  return mine.state;
}
#endif

#endif /* TARN_RESTART_H */
