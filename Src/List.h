/* wlist: a doubly linked list of untyped payloads addressed by index from 0.
   A list owns its members, never its payloads. */
#ifndef TARN_LIST_H
#define TARN_LIST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct wlist_member {
  void* p;                   /* the payload */
  struct wlist_member* next; /* the member with the next index, or null */
  struct wlist_member* prev; /* the member that was last before an append: the list's
                                documented doubly linked layout, written by append and
                                remove; no operation reads it (they walk from first) */
} wlist_member;

typedef struct wlist {
  wlist_member* first; /* index 0, null when empty */
  uint32_t size;
} wlist;

/* What __wlist_append and __wlist_prepend return when they fail: no member
   ever has this index. */
#define WLIST_NO_INDEX 0xFFFFFFFFu

/* A new empty list, or null when memory ran out. */
wlist* __wlist_new(void);
/* Releases every payload with the tracked release, then the list. */
void __wlist_free(wlist* l);
/* Releases the members and the list, not the payloads. */
void __wlist_free_all(wlist* l);
/* The member with index n, or null when there is none. */
wlist_member* __wlist_get(wlist* l, uint32_t n);
/* The payload of member n, or null when there is none. */
void* __wlist_get_p(wlist* l, uint32_t n);
/* Adds p as the last member: its index, or WLIST_NO_INDEX on failure. */
uint32_t __wlist_append(wlist* l, void* p);
/* Adds p as member 0: 0, or WLIST_NO_INDEX on failure. */
uint32_t __wlist_prepend(wlist* l, void* p);
/* Takes member n out of the list and releases it; returns its payload, or
   null when there is no such member. The members after it move down by one. */
void* __wlist_remove(wlist* l, uint32_t n);
/* The number of members; 0 for null. */
uint32_t __wlist_size(const wlist* l);

#ifdef __cplusplus
}
#endif

#endif /* TARN_LIST_H */
