#include "Log.h"

#include <stdint.h>

#include "Debug.h"
#include "Lock.h"
#include "tarn.h"

extern "C" {

void* verb_log_to(wlist* args) {
  static thread_local int32_t result;  // read by the thread that said it
  result = __wr_debug_to(static_cast<const char*>(__wr_arg_pointer(args, 0)));
  return &result;
}

void* verb_log_level(wlist* args) {
  __wr_set_debug_level(static_cast<int>(__wr_arg_int(args, 0)));
  return nullptr;
}

void* verb_log_lost(wlist*) {
  static thread_local uint64_t lost;  // read by the thread that said it
  lost = __wr_debug_lost();
  return &lost;
}

const wr_verb wr_verb_log_to = {"log-to", 1, verb_log_to, WR_RESULT_INT, {WR_ARG_POINTER}};
const wr_verb wr_verb_log_level = {"log-level", 1, verb_log_level, WR_RESULT_NONE, {WR_ARG_INT}};
const wr_verb wr_verb_log_lost = {"log-lost", 0, verb_log_lost, WR_RESULT_HANDLE, {}};

int wrLogTo(const char* path) {
  const wr_locked lock;
  return wrSay("log-to", path) == 0 ? wrSayValue() : -1;
}

void wrLogLevel(int level) { wrSay("log-level", level); }

// It logs nothing itself: on a failing log its own lines would be counted.
uint64_t wrLogLost(void) {
  const wr_locked lock;
  const wr_quiet_log quiet;
  if (wrSay("log-lost") != 0) return 0;
  const void* lost = wrSayPointer();
  return lost != nullptr ? *static_cast<const uint64_t*>(lost) : 0;
}

}  // extern "C"
