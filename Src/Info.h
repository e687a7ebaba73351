/* The information verbs, which need no back end. */
#ifndef TARN_INFO_H
#define TARN_INFO_H

#include "Say.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "tarn-info": the version text with this module's compile date and time. */
void* verb_tarn_info(wlist* args);
/* "os-info" */
void* verb_os_info(wlist* args);
/* "arch-info" */
void* verb_arch_info(wlist* args);

extern const wr_verb wr_verb_tarn_info;
extern const wr_verb wr_verb_os_info;
extern const wr_verb wr_verb_arch_info;

#ifdef __cplusplus
}
#endif

#endif /* TARN_INFO_H */
