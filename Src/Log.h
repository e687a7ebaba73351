/* The log under the program's control: where it goes and how much it says. */
#ifndef TARN_LOG_H
#define TARN_LOG_H

#include "Say.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "log-to": the path (a text, or null for nowhere); its result is 0, or -1
   when the path cannot be a file. */
void* verb_log_to(wlist* args);
/* "log-level": the level, an int. */
void* verb_log_level(wlist* args);

extern const wr_verb wr_verb_log_to;
extern const wr_verb wr_verb_log_level;

#ifdef __cplusplus
}
#endif

#endif /* TARN_LOG_H */
