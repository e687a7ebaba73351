// The paint sample driven as a user would in a real X server: picking a
// colour on the palette display, drawing with the mouse, typing a name into
// the canvas's title, erasing with Ctrl held, resizing the canvas, closing
// the palette, then Escape.
#pragma once

#include <string>
#include <vector>

namespace tarn_test {

// Runs the program (its command line) through all of that, with gtest's
// checks; the X server must be running with no window manager. The resize is
// left out where the program's windows do not follow a resize from outside
// (Wine's unmanaged windows keep their own size). The canvas has the
// palette as its icon; the palette stands beside the canvas; the name is copied to the clipboard
// with Ctrl+C; F11 shows the canvas fullscreen at the screen's own size and back; a file dropped on
// the canvas (XDND) names the picture by its path as the program's platform gives it, dropped_name.
void run_paint(const std::vector<std::string>& command, double start_seconds,
               bool resized_from_outside, const std::string& dropped_name);

}  // namespace tarn_test
