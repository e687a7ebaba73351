/*
 * Sits between the library and its allocators: a wrapped call arrives in the __wrap_ function,
 * which counts, records or fails it and otherwise passes it to the __real_ one. The state is
 * shared by the whole process and has no lock.
 */
#include "alloc_fault.h"

#include <cstddef>

#include "sim.h"

extern "C" {
void* __real_calloc(size_t count, size_t size);
void* __real___i__wr_alloc(uint32_t size, const char* expression, const char* file, int line,
                           const char* comment);
void __real___i__wr_free__(void* pointer, const char* expression, const char* file, int line,
                           const char* comment);
}

namespace {
int allocations_until_failure = 0;
uint64_t allocations = 0;
int64_t live = 0;
bool recording = false;

// Created on first use and never deleted, so it can be used during static set-up and at process
// end.
std::vector<tarn_test::TrackedAllocation>& recorded() {
  static auto* kept = new std::vector<tarn_test::TrackedAllocation>;
  return *kept;
}
}  // namespace

extern "C" {

void* __wrap_calloc(size_t count, size_t size) {
  // Counts down only while armed: after fail_allocation(2) the first call passes, the second
  // returns null, and later calls pass again.
  if (allocations_until_failure > 0 && --allocations_until_failure == 0) return nullptr;
  return __real_calloc(count, size);
}

void* __wrap___i__wr_alloc(uint32_t size, const char* expression, const char* file, int line,
                           const char* comment) {
  allocations++;
  // Recorded before the real call, so a failed allocation is kept too; comment must not be null,
  // as it becomes a std::string.
  if (recording) recorded().push_back({comment, sim_call_count()});
  void* block = __real___i__wr_alloc(size, expression, file, line, comment);
  if (block != nullptr) live++;
  return block;
}

void __wrap___i__wr_free__(void* pointer, const char* expression, const char* file, int line,
                           const char* comment) {
  // Null was never counted as a live block, so releasing it must not lower the count.
  if (pointer != nullptr) live--;
  __real___i__wr_free__(pointer, expression, file, line, comment);
}

}  // extern "C"

namespace tarn_test {
void fail_allocation(int n) { allocations_until_failure = n; }
uint64_t tracked_allocations() { return allocations; }
int64_t live_blocks() { return live; }
void record_allocations(bool on) { recording = on; }
const std::vector<TrackedAllocation>& recorded_allocations() { return recorded(); }
}  // namespace tarn_test
