// The pong sample played as a user would in a real X server: the paddle held
// up with the arrow key, the ball missed, F11 to fullscreen and back, Escape.
#pragma once

#include <string>
#include <vector>

namespace tarn_test {

// Runs the program (its command line) through all of that, with gtest's
// checks; the X server must be running with no window manager.
void run_pong(const std::vector<std::string>& command, double start_seconds);

}  // namespace tarn_test
