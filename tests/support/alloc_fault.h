// Failing and counting the library's allocations. The test programs are
// linked with --wrap=calloc, so every calloc of the library's own code passes
// here, and with --wrap for the tracked allocator's two functions, so every
// tracked allocation and release is counted. None of this is in the library.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace tarn_test {

// Makes the n-th next allocation (1 for the next one) return null; 0 disarms.
void fail_allocation(int n);

// Tracked allocations made so far, failed ones included.
uint64_t tracked_allocations();
// Blocks the tracked allocator gave out and has not taken back.
int64_t live_blocks();

// While on, each tracked allocation's comment is kept with the number of
// platform calls made before it.
struct TrackedAllocation {
  std::string comment;
  uint64_t platform_calls;
};
void record_allocations(bool on);
const std::vector<TrackedAllocation>& recorded_allocations();

}  // namespace tarn_test
