// Time: the performance counter in microseconds of the host's clock, and Sleep.
#include <algorithm>
#include <cstdint>

#include "host.h"
#include "model/calls.h"

using namespace model;

namespace {
// Must match the unit of host.clock: 2500000 counts divided by this are 2.5 seconds.
constexpr int64_t microseconds_a_second = 1000000;
}  // namespace

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (const auto fault = enter(Op::QueryPerformanceCounter)) return as_result<BOOL>(*fault);
  if (count == nullptr) return FALSE;
  // The host's clock is unsigned and QuadPart signed, so a larger value is held at INT64_MAX
  // instead of turning negative.
  count->QuadPart = static_cast<int64_t>(std::min<uint64_t>(host.clock(), INT64_MAX));
  return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (const auto fault = enter(Op::QueryPerformanceFrequency)) return as_result<BOOL>(*fault);
  if (frequency == nullptr) return FALSE;
  frequency->QuadPart = microseconds_a_second;
  return TRUE;
}

void WINAPI Sleep(DWORD milliseconds) {
  // With no result to return, a fault just means that the call does not sleep.
  if (enter(Op::Sleep)) return;
  host.sleep(milliseconds);
}
