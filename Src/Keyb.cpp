#include "Debug.h"
#include "tarn.h"

namespace {

// The pending key code, asked for silently: this runs once per poll.
int silent_last_key() {
  __wr_push_debug_level();
  __wr_set_debug_level(WR_LOG_ASSERT);
  wrSay("keyboard-last-key");
  const int code = wrSayValue();
  __wr_pop_debug_level();
  return code;
}

}  // namespace

extern "C" {

int wrKbHit(void) { return silent_last_key() != WR_KEY_NONE; }

int wrKbQuit(void) { return silent_last_key() == WR_KEY_QUIT; }

int wrKbFlush(void) { return wrSay("keyboard-flush"); }

int wrKbGet(void) {
  wrSay("keyboard-wait-key");
  const int code = wrSayValue();
  WR_LOG(WR_LOG_STATE, "(wrKbGet) key is %d\n", code);
  wrKbFlush();
  return code;
}

}  // extern "C"
