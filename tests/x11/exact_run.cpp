#include "exact_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "exact_window.h"

namespace tarn_test {

Geometry exact_geometry(unsigned long window) {
  Geometry g{};
  for (int tries = 0; tries < 100; tries++) {
    g = geometry(window);
    if (g.width == exact_width && g.height == exact_height) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return g;
}

size_t wrong_exact_pixels(const Geometry& g) {
  size_t wrong = static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
  for (int tries = 0; tries < 50 && wrong != 0; tries++) {
    const Screenshot shot = screenshot();
    if (shot.width < g.x + g.width || shot.height < g.y + g.height) continue;
    wrong = 0;
    for (int y = 0; y < g.height; y++) {
      for (int x = 0; x < g.width; x++) wrong += shot.at(g.x + x, g.y + y) != exact_pixel(x, y);
    }
  }
  return wrong;
}

void run_exact_window(const std::vector<std::string>& command, double start_seconds) {
  for (const char* flags : {"fixed", "resizable", "borderless"}) {
    SCOPED_TRACE(flags);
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
