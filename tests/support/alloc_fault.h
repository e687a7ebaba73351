// Failing the library's allocations on purpose. The test programs are linked
// with --wrap=calloc, so every calloc of the library's own code passes here.
#pragma once

namespace tarn_test {

// Makes the n-th next allocation (1 for the next one) return null; 0 disarms.
void fail_allocation(int n);

}  // namespace tarn_test
