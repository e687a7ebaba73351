// The sample's WinMain run headless in a process of its own, with at most
// one fault, and what it leaves: on the platform when WinMain returns, after
// the platform's process end, and in the log.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "sim.h"

namespace tarn_test {

// What is live on the platform, with the cursor counter and the screen mode.
struct PlatformState {
  sim_census census{};
  int cursor = 0;
  sim_mode mode{};
  bool operator==(const PlatformState&) const;
};
std::string describe(const PlatformState& s);
PlatformState platform_state();

struct SampleFault {
  enum Kind { none, platform_call, allocation } kind = none;
  uint64_t k = 0;       // the kth platform call or tracked allocation from the start
  intptr_t result = 0;  // what the failing platform call returns
};

struct SampleRun {
  bool exited = false;  // by exit(), not by a signal
  int status = -1;      // exit status (the sample's result, or a leak checker's code)
  bool has_states = false;
  PlatformState at_return;       // when WinMain returned
  PlatformState at_end;          // after the platform's process end
  std::vector<std::string> log;  // debug.txt's messages
  // Only for a run without a fault: each platform call's operation, and each
  // tracked allocation's comment with the number of platform calls before it.
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, uint64_t>> allocations;
  std::string report;  // what the child wrote, for messages
};

// The sample on a 640 x 480 x 32 screen offering 320 x 240 at 16 and 32 bits,
// Escape after escape_after presented frames (and again later, should a fault
// drop the first). A run presenting more than 400 frames is stopped.
SampleRun run_sample(const std::string& dir, const SampleFault& fault, uint32_t escape_after);

// The modes the run offers.
extern const std::vector<sim_mode> sample_modes;

}  // namespace tarn_test
