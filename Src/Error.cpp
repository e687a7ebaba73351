/*
 * Keeps an error code and its text per thread, set by separate calls and logged on every change.
 * Reading does not clear them: they stay until the same thread sets them again.
 */
#include "Error.h"

#include "Debug.h"
#include "Lock.h"
#include "Restart.h"
#include "tarn.h"

namespace {

// A thread's own: a call reports to the thread that made it, whatever other
// threads' calls do meanwhile.
struct Errors {
  int code = WR_ERROR_NONE;
  const char* text = nullptr;
};

Errors& errors() { return wr_thread_state<Errors>(); }

}  // namespace

extern "C" {

const char wr_text_no_memory[] = "Out of memory, or a size too large";

int wrError(void) {
  const wr_locked lock;
  WR_LOG(WR_LOG_STATE, "wrError called, returning %d\n", errors().code);
  return errors().code;
}

const char* wrErrorText(void) {
  const wr_locked lock;
  WR_LOG(WR_LOG_STATE, "wrErrorText called, returning `%s'\n", errors().text);
  return errors().text;
}

void __wr_text(const char* text) {
  WR_LOG(WR_LOG_STATE, "(__wr_text) setting error text to `%s'\n", text);
  errors().text = text;
}

void __wr_error(int code) {
  WR_LOG(WR_LOG_STATE, "(__wr_error) setting error to 0x%X\n", code);
  errors().code = code;
  // A nonzero code leaves the text as it was, which is why __wr_error_no_memory can set its text
  // first and its code second. Code WR_ERROR_NONE drops the text, so a success does not keep an
  // old message.
  if (code == WR_ERROR_NONE) __wr_text(nullptr);
}

int __wr_error_code(void) { return errors().code; }

const char* __wr_error_text(void) { return errors().text; }

void __wr_error_no_memory(void) {
  __wr_text(wr_text_no_memory);
  __wr_error(WR_ERROR_NO_MEMORY);
}

}  // extern "C"
