#include "pong_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "x11.h"

namespace tarn_test {
namespace {

constexpr uint32_t white = 0xFFFFFF, black = 0x000000;
// The window shows the 160 x 120 picture 1:1 at four pixels a pixel; the
// paddle is picture columns 4 and 5, 24 rows high.
constexpr int scale = 4, paddle_column = 4 * scale + 1;

// Whether the screen's pixel at (x, y) of the window's drawing area shows
// colour within a few seconds.
bool shows(unsigned long window, int x, int y, uint32_t colour) {
  for (int tries = 0; tries < 100; tries++) {
    const Geometry g = client_area(window, 640, 480);
    const Screenshot shot = screenshot();
    if (shot.width > g.x + x && shot.height > g.y + y && shot.at(g.x + x, g.y + y) == colour)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

}  // namespace

void run_pong(const std::vector<std::string>& command, double start_seconds) {
  Child pong(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("pong 0:0", start_seconds);
  ASSERT_NE(window, 0u) << "no pong window";
  // The paddle starts in the middle: rows 48 to 71 of the picture.
  EXPECT_TRUE(shows(window, paddle_column, 60 * scale, white));
  EXPECT_TRUE(shows(window, paddle_column, 2, black));

  // Held up, it goes to the top and stays there; the ball, coming down the
  // middle, passes below it: one missed, in the title.
  focus(window);
  shell("xdotool keydown Up");
  EXPECT_TRUE(shows(window, paddle_column, 2, white));
  EXPECT_TRUE(shows(window, paddle_column, 60 * scale, black));
  std::string title;
  for (int tries = 0; tries < 100; tries++) {
    title = title_of(window);
    if (title != "pong 0:0") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  shell("xdotool keyup Up");
  EXPECT_TRUE(std::regex_match(title, std::regex("pong 0:[1-9][0-9]*"))) << title;

  // No cursor over the game; over the desktop beside it, the desktop's.
  const auto cursor_becomes = [](bool shown) {
    for (int tries = 0; tries < 100 && cursor_shown() != shown; tries++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return cursor_shown() == shown;
  };
  shell("xdotool mousemove --window " + std::to_string(window) + " 300 200 mousemove_relative 1 1");
  EXPECT_TRUE(cursor_becomes(false)) << "the cursor shows over the game";
  shell("xdotool mousemove 1900 1060");
  EXPECT_TRUE(cursor_becomes(true)) << "no cursor over the desktop";

  // F11 to fullscreen and back.
  tap("F11");
  EXPECT_NE(window_named("fullscreen", start_seconds), 0u) << "no fullscreen window";
  tap("F11");
  EXPECT_TRUE(gone("fullscreen", 10));
  focus(window);
  tap("Escape");
  EXPECT_EQ(pong.wait(20), 0);
}

}  // namespace tarn_test
