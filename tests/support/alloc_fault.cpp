#include "alloc_fault.h"

#include <cstddef>

extern "C" void* __real_calloc(size_t count, size_t size);

namespace {
int allocations_until_failure = 0;
}  // namespace

extern "C" void* __wrap_calloc(size_t count, size_t size) {
  if (allocations_until_failure > 0 && --allocations_until_failure == 0) return nullptr;
  return __real_calloc(count, size);
}

namespace tarn_test {
void fail_allocation(int n) { allocations_until_failure = n; }
}  // namespace tarn_test
