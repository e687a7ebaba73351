/*
 * Reaches members by walking from the first one, so index n costs n steps and an append walks the
 * whole list. The walks are bounded by size, not by a null next, so links and size must change
 * together. An add that fails leaves the list as it was.
 */
#include "List.h"

#include "Alloc.h"
#include "Debug.h"

namespace {

// A new member holding p, not yet linked; null when memory ran out.
wlist_member* new_member(void* p) {
  // The expression is logged as spelled here.
  // clang-format off
  wlist_member* m = static_cast<wlist_member*>(__wr_alloc(sizeof (wlist_member), "a wlist_member"));
  // clang-format on
  if (!WR_ASSERT(m != NULL)) return nullptr;
  m->p = p;
  return m;
}

}  // namespace

extern "C" {

wlist* __wlist_new(void) {
  // The expression is logged as spelled here.
  // clang-format off
  wlist* l = static_cast<wlist*>(__wr_alloc(sizeof (wlist), "a wlist"));
  // clang-format on
  if (!WR_ASSERT(l != NULL)) return nullptr;
  WR_LOG(WR_LOG_DISPATCH, "(__wlist_new) new list %p\n", static_cast<void*>(l));
  l->first = nullptr;
  l->size = 0;
  return l;
}

// Payloads go first, while the members that point to them still exist. Each must come from the
// tracked allocator and be in the list only once, or it would be released twice.
void __wlist_free(wlist* l) {
  if (!WR_ASSERT(l != NULL)) return;
  wlist_member* m = l->first;
  for (uint32_t i = 0; i < l->size; i++) {
    __wr_free(m->p, "freeign wlist_member.p");
    m = m->next;
  }
  __wlist_free_all(l);
}

void __wlist_free_all(wlist* l) {
  if (!WR_ASSERT(l != NULL)) return;
  WR_LOG(WR_LOG_DISPATCH, "(__wlist_free_all) freeing list %p of %d members\n",
         static_cast<void*>(l), l->size);
  wlist_member* o = l->first;
  for (uint32_t i = 0; i < l->size; i++) {
    // Read before the release, since o is gone after it.
    wlist_member* next = o->next;
    __wr_free(o, "a wlist_member");
    o = next;
  }
  __wr_free(l, "a wlist");
}

wlist_member* __wlist_get(wlist* l, uint32_t n) {
  if (!WR_ASSERT(l != NULL)) return nullptr;
  if (!WR_ASSERT(n < l->size)) return nullptr;
  wlist_member* m = l->first;
  for (uint32_t i = 0; i < n; i++) m = m->next;
  return m;
}

void* __wlist_get_p(wlist* l, uint32_t n) {
  // A null result can also be a null payload that was stored.
  wlist_member* m = __wlist_get(l, n);
  return m != nullptr ? m->p : nullptr;
}

uint32_t __wlist_append(wlist* l, void* p) {
  WR_LOG(WR_LOG_DISPATCH, "(__wlist_append) appending %p to list %p of size %d\n", p,
         static_cast<void*>(l), __wlist_size(l));
  if (!WR_ASSERT(l != NULL)) return WLIST_NO_INDEX;
  wlist_member* m = new_member(p);
  if (m == nullptr) return WLIST_NO_INDEX;
  // An empty list must not get here: size - 1 would wrap to 0xFFFFFFFF.
  if (l->size > 0) {
    // The list keeps no pointer to its last member: walk to it.
    wlist_member* last = __wlist_get(l, l->size - 1);
    if (!WR_ASSERT(last != NULL)) {
      // Not linked yet, so nothing else would ever release it.
      __wr_free(m, "a wlist_member");
      return WLIST_NO_INDEX;
    }
    m->prev = last;
    last->next = m;
  } else {
    m->prev = nullptr;
    l->first = m;
  }
  l->size += 1;
  return l->size - 1;
}

uint32_t __wlist_prepend(wlist* l, void* p) {
  WR_LOG(WR_LOG_DISPATCH, "(__wlist_prepend) prepending %p to list %p of size %d\n", p,
         static_cast<void*>(l), __wlist_size(l));
  if (!WR_ASSERT(l != NULL)) return WLIST_NO_INDEX;
  wlist_member* m = new_member(p);
  if (m == nullptr) return WLIST_NO_INDEX;
  m->next = l->first;
  l->first = m;
  l->size += 1;
  return 0;
}

void* __wlist_remove(wlist* l, uint32_t n) {
  WR_LOG(WR_LOG_DISPATCH, "(__wlist_remove) removing member %d of list %p of size %d\n", n,
         static_cast<void*>(l), __wlist_size(l));
  if (!WR_ASSERT(l != NULL)) return nullptr;
  if (!WR_ASSERT(n < l->size)) return nullptr;
  // prev is not kept by every operation: find the member before by walking.
  wlist_member* before = nullptr;
  wlist_member* m = l->first;
  for (uint32_t i = 0; i < n; i++) {
    before = m;
    m = m->next;
  }
  // A null before means n was 0. Removing 1 from A, B, C stops with before at A and m at B; A is
  // then linked to C, which becomes member 1.
  if (before != nullptr) {
    before->next = m->next;
  } else {
    l->first = m->next;
  }
  if (m->next != nullptr) m->next->prev = before;
  l->size -= 1;
  void* p = m->p;
  __wr_free(m, "a wlist_member");
  return p;
}

// Accepts null because append, prepend and remove log the size before they check the list.
uint32_t __wlist_size(const wlist* l) { return l != nullptr ? l->size : 0; }

}  // extern "C"
