/*
 * Runs a verb by name and keeps what it returned. wrSay finds the descriptor, reads the variadic
 * arguments into cells by the kinds it lists, passes the handler a list of those cells' addresses,
 * and stores the result pointer with its kind for the calling thread. The wrSay accessors then
 * read that stored result. A call that fails leaves the earlier result in place, so check for 0
 * from wrSay before reading one.
 */
#include "Say.h"

#include <cstdarg>

#include "Alloc.h"
#include "Debug.h"
#include "Error.h"
#include "Info.h"
#include "Lock.h"
#include "Log.h"
#include "Restart.h"
#include "Win/deskhandler.h"
#include "Win/winhandler.h"
#include "tarn.h"

extern "C" {

const wr_verb* const wr_verbs[] = {
    &wr_verb_tarn_info,
    &wr_verb_os_info,
    &wr_verb_arch_info,
    &wr_verb_display_info,
    &wr_verb_display_new,
    &wr_verb_display_free,
    &wr_verb_display_show_frame,
    &wr_verb_display_set_fullscreen,
    &wr_verb_display_reset_fullscreen,
    &wr_verb_display_get_hwnd,
    &wr_verb_keyboard_flush,
    &wr_verb_keyboard_wait_key,
    &wr_verb_keyboard_last_key,
    &wr_verb_event_next,
    &wr_verb_event_wait,
    &wr_verb_display_mouse,
    &wr_verb_display_size,
    &wr_verb_display_set_title,
    &wr_verb_time_ticks,
    &wr_verb_time_pace,
    &wr_verb_log_to,
    &wr_verb_log_level,
    &wr_verb_keyboard_key_down,
    &wr_verb_display_fullscreen,
    &wr_verb_display_dpi,
    &wr_verb_display_show_cursor,
    &wr_verb_display_new_window,
    &wr_verb_log_lost,
    &wr_verb_display_set_vsync,
    &wr_verb_display_set_position,
    &wr_verb_display_position,
    &wr_verb_display_set_cursor,
    &wr_verb_clipboard_set,
    &wr_verb_clipboard_get,
    &wr_verb_display_set_scaling,
    &wr_verb_display_set_icon,
    nullptr,
};

}  // extern "C"

namespace {

// The last handler's result on a thread: each thread reads its own.
struct Said {
  // Borrowed from the handler and not freed here. What it points to may change with a later verb,
  // so callers such as wrKbHit hold the lock over both the saying and the reading.
  void* result = nullptr;
  wr_result_kind kind = WR_RESULT_NONE;  // what result is
};

const wr_verb* find_verb(const char* name) {
  for (const wr_verb* const* v = wr_verbs; *v != nullptr; v++) {
    if (__wr_strequal((*v)->name, name)) return *v;
  }
  return nullptr;
}

// One whole argument per cell, read by the kind the verb gives it: a C caller
// passes a plain int for a size, which is narrower than a pointer here.
wr_cell read_argument(va_list* arguments, wr_arg_kind kind) {
  // The va_list comes by pointer, so that each call goes on where the last one stopped.
  if (kind == WR_ARG_POINTER) return reinterpret_cast<wr_cell>(va_arg(*arguments, void*));
  // Widened with zeros: an int -1 is kept as 0xFFFFFFFF, and __wr_arg_int gives the same 32 bits
  // back.
  return va_arg(*arguments, unsigned);
}

wr_cell* cell_of(wlist* args, uint32_t i) { return static_cast<wr_cell*>(__wlist_get_p(args, i)); }

}  // namespace

extern "C" {

int wrSay(const char* verb, ...) {
  const wr_locked lock;
  WR_ASSERT(verb != NULL);
  const wr_verb* found = verb != nullptr ? find_verb(verb) : nullptr;
  // Refused before anything is read, done or written.
  if (found != nullptr && found->thread == WR_DISPLAYS_THREAD && !WR_ON_DISPLAYS_THREAD()) {
    return -1;
  }
  WR_LOG(WR_LOG_DISPATCH, "(wrSay) application says `%s'\n", verb);
  if (found == nullptr) {
    WR_LOG(WR_LOG_DISPATCH, "(wrSay) `%s' is NOT a valid verb\n", verb);
    __wr_text("Non existant verb in wrSay call");
    __wr_error(WR_ERROR_NO_VERB);
    return WR_ERROR_NO_VERB;
  }
  WR_LOG(WR_LOG_DISPATCH, "(wrSay) `%s' is a valid verb: handler ptr %p, args %d\n", verb,
         reinterpret_cast<void*>(found->handler), found->args);

  // The cells live here until the handler has returned.
  wr_cell cells[WR_VERB_MAX_ARGS];
  wlist* list = __wlist_new();
  uint32_t listed = 0;
  if (list != nullptr) {
    va_list arguments;
    va_start(arguments, verb);
    // Counts only the cells that reached the list. If the second of two appends fails, it stays at
    // 1, and the test below refuses the verb before its handler runs.
    for (; listed < found->args; listed++) {
      cells[listed] = read_argument(&arguments, found->kinds[listed]);
      if (__wlist_append(list, &cells[listed]) == WLIST_NO_INDEX) break;
    }
    va_end(arguments);
  }
  if (list == nullptr || listed < found->args) {
    if (list != nullptr) __wlist_free_all(list);
    __wr_error_no_memory();
    return WR_ERROR_NO_MEMORY;
  }
  Said& said = wr_thread_state<Said>();
  said.result = found->handler(list);
  said.kind = found->result;
  // The payloads are addresses of cells on this stack, so only the members and the list may be
  // released; __wlist_free would try to release the cells too.
  __wlist_free_all(list);
  return 0;
}

int wrSayValue(void) {
  const wr_locked lock;
  const Said& said = wr_thread_state<Said>();
  // The kind guards the read: after "log-lost", a handle, this gives 0 although the result points
  // to a count.
  if (said.kind != WR_RESULT_INT || said.result == nullptr) return 0;
  return *static_cast<const int32_t*>(said.result);
}

void* wrSayPointer(void) {
  const wr_locked lock;
  // No kind is checked, so the caller must know what the verb's result points to.
  return wr_thread_state<Said>().result;
}

const char* wrSayString(void) {
  const wr_locked lock;
  const Said& said = wr_thread_state<Said>();
  return said.kind == WR_RESULT_TEXT ? static_cast<const char*>(said.result) : nullptr;
}

uint32_t __wr_arg_int(wlist* args, uint32_t i) {
  const wr_cell* cell = cell_of(args, i);
  return cell != nullptr ? static_cast<uint32_t>(*cell) : 0;
}

void* __wr_arg_pointer(wlist* args, uint32_t i) {
  const wr_cell* cell = cell_of(args, i);
  return cell != nullptr ? reinterpret_cast<void*>(*cell) : nullptr;
}

uint32_t __wr_strlen(const char* s) {
  if (s == nullptr) return 0;
  // Starts at 1 for the terminating zero: "ab" gives 3.
  uint32_t count = 1;
  while (s[count - 1] != '\0') count++;
  return count;
}

int __wr_strequal(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  // With equal lengths, the loop below can stop at the end of a without running past b.
  if (__wr_strlen(a) != __wr_strlen(b)) return 0;
  for (uint32_t i = 0; a[i] != '\0'; i++) {
    if (a[i] != b[i]) return 0;
  }
  return 1;
}

char* wr_strcopy(const char* c) {
  if (c == nullptr) return nullptr;
  // The expression is logged as spelled here.
  // clang-format off
  char* p = static_cast<char*>(__wr_alloc(__wr_strlen (c), "mem for wr_strcopy"));
  // clang-format on
  if (!WR_ASSERT(p != NULL)) return nullptr;
  // Includes the terminating zero, so the loop copies that as well.
  const uint32_t n = __wr_strlen(c);
  for (uint32_t i = 0; i < n; i++) p[i] = c[i];
  return p;
}

}  // extern "C"
