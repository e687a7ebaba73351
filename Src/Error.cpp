/*
 * Keeps the last error as two separate values, so a failure sets both: the text through __wr_text
 * and the code through __wr_error. Setting one leaves the other as it was, except that
 * WR_ERROR_NONE drops the text too.
 */
#include "Error.h"

#include "Debug.h"
#include "tarn.h"

namespace {
int wr_error_code = WR_ERROR_NONE;
const char* wr_error_text = nullptr;
}  // namespace

extern "C" {

const char wr_text_no_memory[] = "Out of memory, or a size too large";

int wrError(void) {
  WR_LOG(WR_LOG_STATE, "wrError called, returning %d\n", wr_error_code);
  return wr_error_code;
}

const char* wrErrorText(void) {
  WR_LOG(WR_LOG_STATE, "wrErrorText called, returning `%s'\n", wr_error_text);
  return wr_error_text;
}

void __wr_text(const char* text) {
  WR_LOG(WR_LOG_STATE, "(__wr_text) setting error text to `%s'\n", text);
  wr_error_text = text;
}

void __wr_error(int code) {
  WR_LOG(WR_LOG_STATE, "(__wr_error) setting error to 0x%X\n", code);
  wr_error_code = code;
  if (code == WR_ERROR_NONE) __wr_text(nullptr);
}

int __wr_error_code(void) { return wr_error_code; }

const char* __wr_error_text(void) { return wr_error_text; }

void __wr_error_restart(void) {
  // Assigned directly, because __wr_error and __wr_text would each write a log line.
  wr_error_code = WR_ERROR_NONE;
  wr_error_text = nullptr;
}

void __wr_error_no_memory(void) {
  __wr_text(wr_text_no_memory);
  __wr_error(WR_ERROR_NO_MEMORY);
}

}  // extern "C"
