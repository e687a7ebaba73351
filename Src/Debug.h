/* The levelled log "debug.txt" and the assertion convention. */
#ifndef TARN_DEBUG_H
#define TARN_DEBUG_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Log levels: a message is written when its level is at most the current one. */
enum {
  WR_LOG_NOTHING = -2, /* below every message: the program asked for no log */
  WR_LOG_ASSERT = -1,  /* assertion failures */
  WR_LOG_DISPLAY = 1,  /* display calls and the back end */
  WR_LOG_STATE = 2,    /* error state, frames, keys, mode matching */
  WR_LOG_DISPATCH = 3, /* the dispatcher and the lists */
  WR_LOG_ALLOC = 4,    /* every allocation and release */
  WR_LOG_INITIAL = WR_LOG_STATE
};

/* The log does its own conversions, those of the C standard: to mingw's GCC
   plain "printf" means the Microsoft runtime's dialect, which lacks some. */
#if defined(__MINGW32__) && !defined(__clang__)
#define WR_PRINTF_LIKE(f, a) __attribute__((format(gnu_printf, f, a)))
#elif defined(__GNUC__)
#define WR_PRINTF_LIKE(f, a) __attribute__((format(printf, f, a)))
#else
#define WR_PRINTF_LIKE(f, a)
#endif

/* Writes one message when level passes; format already holds the file prefix
   and its " line %d]", whose line number is the first argument. */
void __wr_debug(int level, const char* format, ...) WR_PRINTF_LIKE(2, 3);
void __wr_set_debug_level(int level);
int __wr_debug_level(void);
/* Saves the current level; a push beyond 32 saved levels is ignored. */
void __wr_push_debug_level(void);
/* Gives back the last saved level; with none saved the level stays. */
void __wr_pop_debug_level(void);
/* From a begin to its end (they nest), only assertion lines of this thread
   reach the log, whatever the level; other threads' lines are not held. */
void __wr_quiet_begin(void);
void __wr_quiet_end(void);
/* 0 when the log's file is open (opening "debug.txt" first, if the log was
   sent nowhere else), 1 when it cannot be opened or the log goes nowhere. */
int __wr_open_debug_file(void);
/* Sends the log to path: opens it at once, made anew, and writes the banner;
   then closes the earlier file. For null, nowhere: messages are dropped.
   0, or -1 when the file cannot be opened or does not take the banner; then
   the log stays as it was. */
int __wr_debug_to(const char* path);
/* The messages that passed the level test but were not written whole (the
   file could not be opened or took less) since the log was last sent
   somewhere, or since start; those sent nowhere are not counted. */
uint64_t __wr_debug_lost(void);
/* The log as a new process finds it: closed, so that the next message opens
   "debug.txt" afresh with its banner, at the initial level, nothing saved,
   nothing lost. */
void __wr_debug_restart(void);

/* The prefix of every line: "[file Src/Name.cpp line N]". The build maps the
   source directory away, so __FILE__ is relative to the project root. */
#define WR_LOG_PREFIX "[file " __FILE__ " line %d]"

#ifdef __cplusplus
/* Logs msg (a literal) at level with the call site's prefix. C has no
   __VA_OPT__ before C2x; from C write __wr_debug(level, WR_LOG_PREFIX msg,
   __LINE__, ...) instead. */
#define WR_LOG(level, msg, ...) \
  __wr_debug((level), WR_LOG_PREFIX msg, __LINE__ __VA_OPT__(, ) __VA_ARGS__)
#endif

/* Checks a condition: when it fails, logs its source text at level -1.
   Evaluates to the condition's truth, so a caller can stop after logging. */
#define WR_ASSERT(cond)                                                                            \
  ((cond) ? 1                                                                                      \
          : (__wr_debug(WR_LOG_ASSERT, WR_LOG_PREFIX " ASSERTION FAILED `%s'\n", __LINE__, #cond), \
             0))

/* Addresses in "0x..." log lines: the whole pointer in lower-case hex.
   Use as "display " WR_ADDR_FORMAT "\n" with wr_addr(pointer). */
#define WR_ADDR_FORMAT "0x%jx"
#define wr_addr(p) ((uintmax_t)(uintptr_t)(const void*)(p))

#ifdef __cplusplus
}

/* While one lives, only assertion lines of its thread reach the log (none
   where the program asked for none): the calls made once a frame or a poll
   write nothing. */
struct wr_quiet_log {
  wr_quiet_log() { __wr_quiet_begin(); }
  ~wr_quiet_log() { __wr_quiet_end(); }
  wr_quiet_log(const wr_quiet_log&) = delete;
  wr_quiet_log& operator=(const wr_quiet_log&) = delete;
};
#endif

#endif /* TARN_DEBUG_H */
