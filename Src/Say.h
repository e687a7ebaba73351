/* The verb dispatcher: the verb table, the argument cells and the string
   helpers of the dispatcher. */
#ifndef TARN_SAY_H
#define TARN_SAY_H

#include <stdint.h>

#include "List.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The most arguments a verb takes ("display-new-window" takes five). wrSay keeps
   this many cells; a descriptor cannot list more kinds. */
#define WR_VERB_MAX_ARGS 5

/* How wrSay reads an argument: as a 32-bit integer or as a pointer. Either
   way it is kept in a pointer-wide cell. */
typedef enum wr_arg_kind { WR_ARG_INT = 1, WR_ARG_POINTER = 2 } wr_arg_kind;

typedef uintptr_t wr_cell;

/* What a handler's result is, so that the result accessors read only what
   is there: nothing, the address of an integer, a text, or a handle. */
typedef enum wr_result_kind {
  WR_RESULT_NONE = 0,
  WR_RESULT_INT = 1,
  WR_RESULT_TEXT = 2,
  WR_RESULT_HANDLE = 3
} wr_result_kind;

/* A handler gets the list of argument cells and returns one pointer-sized
   result, kept for wrSayValue, wrSayPointer and wrSayString. */
typedef void* (*wr_verb_handler)(wlist* args);

/* Where a verb runs: on any thread, or, for one whose handler reaches the
   displays' windows, on the displays' thread alone (elsewhere wrSay refuses
   it). */
typedef enum wr_verb_thread { WR_ANY_THREAD = 0, WR_DISPLAYS_THREAD = 1 } wr_verb_thread;

typedef struct wr_verb {
  const char* name; /* matched whole and with the same case */
  uint32_t args;    /* the number of arguments */
  wr_verb_handler handler;
  wr_result_kind result;               /* what the handler returns */
  wr_arg_kind kinds[WR_VERB_MAX_ARGS]; /* the kind of each argument */
  /* Any thread unless a descriptor names it (C has no default here). */
#ifdef __cplusplus
  wr_verb_thread thread = WR_ANY_THREAD;
#else
  wr_verb_thread thread;
#endif
} wr_verb;

/* The verb table, searched from the top, ending with a null entry. */
extern const wr_verb* const wr_verbs[];

/* Argument i of a handler's list: its integer, or 0 when there is no such cell. */
uint32_t __wr_arg_int(wlist* args, uint32_t i);
/* Argument i of a handler's list: its pointer, or null when there is no such cell. */
void* __wr_arg_pointer(wlist* args, uint32_t i);

/* The length of s with its terminating zero: "" gives 1; null gives 0. */
uint32_t __wr_strlen(const char* s);
/* 1 when the texts are equal, else 0; a null text equals only null. */
int __wr_strequal(const char* a, const char* b);
/* A tracked copy of c; null for null or when memory ran out. */
char* wr_strcopy(const char* c);

#ifdef __cplusplus
}
#endif

#endif /* TARN_SAY_H */
