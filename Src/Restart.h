/* The library's state as a new process finds it. */
#ifndef TARN_RESTART_H
#define TARN_RESTART_H

#ifdef __cplusplus
extern "C" {
#endif

/* For a platform that starts afresh inside one process (sim_reset, between
   the tests of one program): no error, no verb result, an empty event queue,
   and the log closed, so that its next message opens "debug.txt" anew with
   the banner, at the initial level. Logs nothing. The displays and frames
   handed out stay the program's; the back end has its own restart. */
void __wr_restart(void);

#ifdef __cplusplus
}
#endif

#endif /* TARN_RESTART_H */
