#include "Debug.h"
#include "Lock.h"
#include "tarn.h"

namespace {

// The pending key code, asked for silently: this runs once per poll. When the
// verb could not run (no memory for its arguments) there is no code to read.
int silent_last_key() {
  if (!WR_ON_DISPLAYS_THREAD()) return WR_KEY_NONE;
  const wr_quiet_log quiet;
  return wrSay("keyboard-last-key") == 0 ? wrSayValue() : WR_KEY_NONE;
}

}  // namespace

extern "C" {

int wrKbHit(void) {
  const wr_locked lock;
  return silent_last_key() != WR_KEY_NONE;
}

int wrKbQuit(void) {
  const wr_locked lock;
  return silent_last_key() == WR_KEY_QUIT;
}

int wrKbFlush(void) { return wrSay("keyboard-flush"); }

int wrKbGet(void) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return WR_KEY_NONE;
  const int said = wrSay("keyboard-wait-key");
  const int code = said == 0 ? wrSayValue() : WR_KEY_NONE;
  WR_LOG(WR_LOG_STATE, "(wrKbGet) key is %d\n", code);
  // A key that could not be read stays pending for the next call.
  if (said == 0) wrKbFlush();
  return code;
}

int wrKeyDown(uint32_t vk) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return 0;
  const wr_quiet_log quiet;  // polled once a frame
  return wrSay("keyboard-key-down", vk) == 0 ? wrSayValue() : 0;
}

}  // extern "C"
