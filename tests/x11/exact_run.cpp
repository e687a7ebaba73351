/*
 * Both runs start a new child process for each case, adding a flag word or size to the command's
 * own arguments, and check its exit status. The window run also compares screenshots with the
 * computed frame, trying again while they differ, as drawing and the test run unsynchronised.
 */
#include "exact_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "exact_window.h"

namespace tarn_test {

Geometry exact_geometry(unsigned long window) {
  Geometry g{};
  // Gives up after about 3 seconds (100 waits of 30 ms).
  for (int tries = 0; tries < 100; tries++) {
    g = geometry(window);
    if (g.width == exact_width && g.height == exact_height) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return g;
}

size_t wrong_exact_pixels(const Geometry& g, Geometry shown) {
  if (shown.width < 0) shown = g;
  // Every pixel counts as wrong until a screenshot is compared, so an area never seen whole cannot
  // pass.
  size_t wrong = static_cast<size_t>(shown.width) * static_cast<size_t>(shown.height);
  for (int tries = 0; tries < 50 && wrong != 0; tries++) {
    const Screenshot shot = screenshot();
    if (shot.width < shown.x + shown.width || shot.height < shown.y + shown.height) continue;
    wrong = 0;
    for (int y = shown.y; y < shown.y + shown.height; y++) {
      for (int x = shown.x; x < shown.x + shown.width; x++) {
        // Offsets count from g even when only a part is shown: at width 1280, offset 1279 gives
        // 1279 * 640 / 1280 = 639.
        const int64_t fx = int64_t{x - g.x} * exact_width / g.width;
        const int64_t fy = int64_t{y - g.y} * exact_height / g.height;
        wrong += shot.at(x, y) != exact_pixel(static_cast<int>(fx), static_cast<int>(fy));
      }
    }
  }
  return wrong;
}

void run_exact_window(const std::vector<std::string>& command, double start_seconds) {
  for (const char* flags : {"fixed", "resizable", "borderless"}) {
    SCOPED_TRACE(flags);
    // The command must not be empty: its first word is the program.
    std::vector<std::string> arguments(command.begin() + 1, command.end());
    arguments.push_back(flags);
    Child program(command.front(), arguments);
    const unsigned long window = window_named("exact 640x480", start_seconds);
    ASSERT_NE(window, 0u) << "no window of a 640 x 480 drawing area";
    EXPECT_EQ(wrong_exact_pixels(client_area(window, exact_width, exact_height)), 0u);
    focus(window);
    tap("Escape");
    EXPECT_EQ(program.wait(20), 0);
  }
}

void run_refused_exact_windows(const std::vector<std::string>& command,
                               const std::vector<RefusedWindow>& sizes, double end_seconds) {
  for (const RefusedWindow& refused : sizes) {
    SCOPED_TRACE(refused.size);
    // A log left by the previous size could satisfy the check below.
    std::remove("debug.txt");
    std::vector<std::string> arguments(command.begin() + 1, command.end());
    arguments.push_back(refused.size);
    Child program(command.front(), arguments);
    EXPECT_EQ(program.wait(end_seconds), 2);
    EXPECT_TRUE(logged_within(
        std::string("(__wr_text) setting error text to `") + refused.text + "'", 0));
  }
}

}  // namespace tarn_test
