// The two-thread program in a real X server: one thread waits for events
// while the other makes frames and tries to present them.
#pragma once

#include <string>
#include <vector>

namespace tarn_test {

// Runs the program (its command line) in the working directory, sends its
// window a burst of pointer moves and keys, then Escape, and checks with
// gtest's checks that it ended with status 0, that every wait of its first
// thread returned an event, and that each present of the second thread was
// refused with the assertion line and nothing else.
void run_two_threads(const std::vector<std::string>& command, double start_seconds);

}  // namespace tarn_test
