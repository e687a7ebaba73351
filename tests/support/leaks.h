// Runs code whose allocations the leak checker is to ignore: a program that
// ends early on purpose leaves to the process end what it made.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define TARN_TEST_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARN_TEST_LSAN 1
#endif
#endif

#ifdef TARN_TEST_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace tarn_test {

template <typename F>
auto ignoring_leaks(F&& run) {
#ifdef TARN_TEST_LSAN
  __lsan_disable();
  auto result = run();
  __lsan_enable();
  return result;
#else
  return run();
#endif
}

}  // namespace tarn_test
