#include "paint_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "x11.h"

namespace tarn_test {
namespace {

constexpr uint32_t red = 0xFF0000, black = 0x000000;

// The screen's pixel at (x, y) of the window, once it shows colour (or the
// last seen after a few seconds): presenting comes a frame after the input.
uint32_t pixel_of(unsigned long window, int x, int y, uint32_t colour) {
  const Geometry g = geometry(window);
  uint32_t seen = 0xFFFFFFFFu;
  for (int tries = 0; tries < 100; tries++) {
    const Screenshot shot = screenshot();
    if (shot.width > g.x + x && shot.height > g.y + y) seen = shot.at(g.x + x, g.y + y);
    if (seen == colour) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return seen;
}

// The window's title once it matches pattern, or the last one seen.
std::string title_matching(unsigned long window, const std::string& pattern) {
  std::string title;
  for (int tries = 0; tries < 100; tries++) {
    title = title_of(window);
    if (std::regex_match(title, std::regex(pattern))) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return title;
}

}  // namespace

void run_paint(const std::vector<std::string>& command, double start_seconds,
               bool resized_from_outside, const std::string& dropped_name) {
  Child paint(command.front(), {command.begin() + 1, command.end()});
  const unsigned long canvas = window_named("paint [0-9]+x[0-9]+: ", start_seconds);
  const unsigned long palette = window_named("palette", start_seconds);
  ASSERT_NE(canvas, 0u) << "no canvas window";
  ASSERT_NE(palette, 0u) << "no palette window";

  // Its icon: 16 x 16, the palette's colours in bands, the red one second.
  const std::vector<uint32_t> icon = cardinals_of(canvas, "_NET_WM_ICON");
  ASSERT_EQ(icon.size(), 2u + 16 * 16);
  EXPECT_EQ(icon[0], 16u);
  EXPECT_EQ(icon[1], 16u);
  EXPECT_EQ(icon[2], 0xFFFFFFFFu);
  EXPECT_EQ(icon[2 + 16 * 5 + 3], 0xFFFF0000u);
  // The palette stands beside the canvas, its top at the canvas's client area's.
  const Geometry at_first = geometry(canvas), beside = geometry(palette);
  EXPECT_GE(beside.x, at_first.x + at_first.width);
  EXPECT_GE(beside.y, at_first.y);
  EXPECT_LT(beside.y, at_first.y + at_first.height);

  // The palette's second colour picked, then a red stroke low on the
  // canvas.
  // The click waits for the palette to show its red swatch: under Wine a
  // window can be up on the X server before its program takes clicks.
  const Geometry swatches = geometry(palette);
  const int swatch_x = swatches.width * 3 / 16, swatch_y = swatches.height / 2;
  ASSERT_EQ(pixel_of(palette, swatch_x, swatch_y, red), red) << "no palette shown";
  click(palette, swatch_x, swatch_y, 1);
  drag(canvas, 150, 250, 150);
  EXPECT_EQ(pixel_of(canvas, 200, 150, red), red);
  EXPECT_EQ(pixel_of(canvas, 200, 175, black), black);

  // The name typed goes into the title, with the drawing area's size. A
  // right click first makes the canvas the active window: it draws nothing.
  click(canvas, 200, 175, 3);
  focus(canvas);
  type_text("hi");
  // Its drawing area is the size asked: 320 x 240.
  EXPECT_EQ(title_matching(canvas, "paint 320x240: hi"), "paint 320x240: hi");
  // Ctrl+C copies the name, for another program to paste.
  tap("ctrl+c");
  std::string pasted;
  for (int tries = 0; tries < 100 && pasted != "hi"; tries++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    pasted = shell("xclip -o -selection clipboard").text;
  }
  EXPECT_EQ(pasted, "hi");

  // With Ctrl held the stroke erases. Ctrl goes up only once the erasing
  // shows: the program reads the key's state as it draws.
  shell("xdotool keydown ctrl");
  drag(canvas, 190, 210, 150);
  EXPECT_EQ(pixel_of(canvas, 200, 150, black), black);
  shell("xdotool keyup ctrl");
  EXPECT_EQ(pixel_of(canvas, 160, 150, red), red);
  if (resized_from_outside) {
    resize(canvas, 400, 300);
    EXPECT_EQ(title_matching(canvas, "paint 400x300: hi"), "paint 400x300: hi");
  }

  // Closing the palette leaves the canvas; Escape ends the program.
  request_close(palette);
  for (int tries = 0; tries < 100 && window_named("palette", 0) != 0; tries++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  EXPECT_EQ(window_named("palette", 0), 0u);
  EXPECT_NE(window_named("paint [0-9]+x[0-9]+: hi", 0), 0u);
  // A picture's file dropped on the canvas names it.
  EXPECT_TRUE(drop_files(canvas, {"/tmp/sky.png"}));
  EXPECT_EQ(title_matching(canvas, "paint [0-9]+x[0-9]+: .*sky.png"),
            title_of(canvas).substr(0, title_of(canvas).find(": ") + 2) + dropped_name);
  focus(canvas);
  // F11: fullscreen at the screen's own size, and back.
  const Size screen = screen_size();
  tap("F11");
  const unsigned long fullscreen = window_named("fullscreen", start_seconds);
  ASSERT_NE(fullscreen, 0u) << "no fullscreen window";
  const Geometry whole = geometry(fullscreen);
  EXPECT_EQ(whole.width, screen.width);
  EXPECT_EQ(whole.height, screen.height);
  focus(fullscreen);
  tap("F11");
  EXPECT_TRUE(gone("fullscreen", 10));
  focus(canvas);
  tap("Escape");
  EXPECT_EQ(paint.wait(20), 0);
}

}  // namespace tarn_test
