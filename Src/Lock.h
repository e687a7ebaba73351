/* Which thread may do what. Every public call holds the library's one lock
   while it runs, so calls from several threads take turns; a call that waits
   (for a key, an event, a pace slot) gives it up while it waits. Calls that
   reach the displays' windows run only on the displays' thread: the one that
   made the displays that exist. */
#ifndef TARN_LOCK_H
#define TARN_LOCK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Takes the lock; a thread that holds it already takes it once more. */
void __wr_lock(void);
/* Gives back one taking. */
void __wr_unlock(void);
/* Gives the lock up wholly, however often this thread took it: the count,
   for __wr_relock after the wait; 0 when this thread does not hold it. */
uint32_t __wr_unlock_all(void);
/* Takes the lock again as often as it was taken (0: not at all). */
void __wr_relock(uint32_t takings);

/* 1 on the displays' thread, or on any thread while no display exists. */
int __wr_on_displays_thread(void);
/* A display was made (its record is live): the first of them makes this
   thread the displays' thread. */
void __wr_display_made(void);
/* A display was freed: with the last of them, no thread is the displays'. */
void __wr_display_freed(void);

#ifdef __cplusplus
}

/* The lock held for a scope: the whole of a public call. */
struct wr_locked {
  wr_locked() { __wr_lock(); }
  ~wr_locked() { __wr_unlock(); }
  wr_locked(const wr_locked&) = delete;
  wr_locked& operator=(const wr_locked&) = delete;
};

/* The lock given up for a scope: a wait inside a call, so that other
   threads' calls run meanwhile. */
struct wr_unlocked {
  wr_unlocked() : takings(__wr_unlock_all()) {}
  ~wr_unlocked() { __wr_relock(takings); }
  wr_unlocked(const wr_unlocked&) = delete;
  wr_unlocked& operator=(const wr_unlocked&) = delete;
  uint32_t takings;
};
#endif

/* 1 on the displays' thread; else 0, with its assertion line written from
   the caller's file and line. For code that includes Debug.h. */
#define WR_ON_DISPLAYS_THREAD() WR_ASSERT(__wr_on_displays_thread())

#endif /* TARN_LOCK_H */
