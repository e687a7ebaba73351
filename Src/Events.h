/* The event queue that every display's window feeds (the back end pushes,
   wrNextEvent and wrWaitEvent pop). */
#ifndef TARN_EVENTS_H
#define TARN_EVENTS_H

#include "tarn.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Appends a copy of the event; with the queue full the oldest goes first,
   counted as dropped. A path the event names (a block of __wr_alloc) is the
   queue's from now on: freed when its event goes unread, or at the pop
   after the one that gave it. */
void __wr_event_push(const wrEvent* event);
/* 1 with the oldest event moved into event, 0 when the queue is empty. The
   path the last pop gave is freed first. */
int __wr_event_pop(wrEvent* event);
/* Drops the events of display d: freed, it names nothing any more. */
void __wr_events_forget(const wrDisplay* d);
/* An empty queue with nothing dropped, as at start. */
void __wr_events_restart(void);

#ifdef __cplusplus
}
#endif

#endif /* TARN_EVENTS_H */
