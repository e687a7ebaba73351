// Platform faults as tests choose them: the operations, and for each a result
// the real call can return when it fails.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace tarn_test {

// Every operation the platform counts, by the names sim_fail takes.
extern const std::vector<std::string> platform_operations;

// A failing result for the operation: an error code for DirectDraw (the one
// the call is known for where it has one), 1 for a Release (a reference is
// still held elsewhere), and null, FALSE or 0 for the window calls.
intptr_t failure_result(const std::string& operation);

}  // namespace tarn_test
