// The exact-window program in a real X server: a display of each frame shows
// its 640 x 480 frame 1:1 in a drawing area of that size.
#pragma once

#include <string>
#include <vector>

#include "x11.h"

namespace tarn_test {

// The window's place once the X server gives it the exact window's size
// (or the last one seen after a while): the X window of the sdl host.
Geometry exact_geometry(unsigned long window);
// The pixels of that place that differ from the exact window's frame scaled
// once to its size (pixel (x, y) showing frame pixel (x * 640 / width,
// y * 480 / height)), in the first screenshot that shows it whole (all of
// them after a while); of its part `shown` only, where the screen shows
// no more of it.
size_t wrong_exact_pixels(const Geometry& g, Geometry shown = Geometry{-1, -1, -1, -1});
// Runs the program (its command line) with each of "fixed", "resizable" and
// "borderless", checking the drawing area's size and the pixels of the
// client area (client_area), then ends it with Escape.
void run_exact_window(const std::vector<std::string>& command, double start_seconds);
// A drawing area of 4 GiB of pixels or more, and the error text that refuses it.
struct RefusedWindow {
  const char* size;  // "WxH", as the program takes it
  const char* text;
};
// Runs it with each size: each display is refused with its text, and the
// program ends with status 2, having written nothing outside its memory.
void run_refused_exact_windows(const std::vector<std::string>& command,
                               const std::vector<RefusedWindow>& sizes, double end_seconds);

}  // namespace tarn_test
