/*
 * Answers three verbs with fixed strings in static storage, so a caller must neither free nor
 * change the result. Each handler ignores its argument list and clears the error state before it
 * returns.
 */
#include "Info.h"

#include "Error.h"
#include "tarn.h"

extern "C" {

void* verb_tarn_info(wlist*) {
  static const char version[] = "TARN " TARN_VERSION " compiled " __DATE__ " " __TIME__;
  __wr_error(WR_ERROR_NONE);
  // The cast only fits the void* return type; the array stays const.
  return const_cast<char*>(version);
}

void* verb_os_info(wlist*) {
  __wr_error(WR_ERROR_NONE);
  return const_cast<char*>("OS NAME DETECTION NOT IMPLEMENTED");
}

void* verb_arch_info(wlist*) {
  __wr_error(WR_ERROR_NONE);
  return const_cast<char*>("ARCH NAME DETECTION NOT IMPLEMENTED");
}

const wr_verb wr_verb_tarn_info = {"tarn-info", 0, verb_tarn_info, WR_RESULT_TEXT, {}};
const wr_verb wr_verb_os_info = {"os-info", 0, verb_os_info, WR_RESULT_TEXT, {}};
const wr_verb wr_verb_arch_info = {"arch-info", 0, verb_arch_info, WR_RESULT_TEXT, {}};

}  // extern "C"
