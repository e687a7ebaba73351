/* The records the library has handed out and not taken back: displays and
   frames. Every call that is given one looks it up here before reading it,
   so a freed or made-up pointer is refused without being touched. */
#ifndef TARN_LIVE_H
#define TARN_LIVE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum wr_live_kind { WR_LIVE_DISPLAY = 1, WR_LIVE_FRAME = 2 } wr_live_kind;

/* Records a new record of the kind: 0, or 1 when memory ran out. */
int __wr_live_add(const void* record, wr_live_kind kind);
/* Forgets the record; nothing for one that is not live. */
void __wr_live_remove(const void* record);
/* 1 when the record is live and of the kind, else 0 (null included). */
int __wr_live_is(const void* record, wr_live_kind kind);

/* The checks the calls assert, named so that the assertion line says what failed. */
int __wr_is_live_display(const void* d);
int __wr_is_live_frame(const void* f);

/* 1 when the display d given to a call is not null and live; else 0, with
   the assertion line of the check that failed ("d != NULL", then
   "__wr_is_live_display(d)"), written from the caller's file and line. For
   code that includes Debug.h; d must be named d. */
#define WR_GIVEN_DISPLAY(d) (WR_ASSERT(d != NULL) && WR_ASSERT(__wr_is_live_display(d)))

#ifdef __cplusplus
}
#endif

#endif /* TARN_LIVE_H */
