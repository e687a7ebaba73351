/* The log under the program's control: where it goes and how much it says. */
#ifndef TARN_LOG_H
#define TARN_LOG_H

#include "Say.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "log-to": the path (a text, or null for nowhere); its result is 0, or -1
   when the log cannot be written there. */
void* verb_log_to(wlist* args);
/* "log-level": the level, an int. */
void* verb_log_level(wlist* args);
/* "log-lost": no arguments; its result is the address of the count of
   messages lost (a uint64_t). */
void* verb_log_lost(wlist* args);

extern const wr_verb wr_verb_log_to;
extern const wr_verb wr_verb_log_level;
extern const wr_verb wr_verb_log_lost;

#ifdef __cplusplus
}
#endif

#endif /* TARN_LOG_H */
