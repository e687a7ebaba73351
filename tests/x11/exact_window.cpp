// A display made with wrNewWindow whose drawing area is exactly the frame's
// size, showing it until Escape or a close request; its title is "exact WxH"
// with the drawing area's size. The command line's first word names
// the flags: "resizable", "fixed" (none) or "borderless"; "retitled" is
// "fixed" setting its title again before each frame, as a program showing its
// frame rate there does; "fullscreen" is made fullscreen at once
// (WR_WINDOW_FULLSCREEN), "switched" goes fullscreen after its first frame.
// A size, "WxH", asks for a window of that drawing area, fixed unless the
// flags say otherwise, which shows the frame scaled to it: refused, the
// program ends with status 2 (the error is in its log). "still" shows the
// frame only at the start and after each resize, waiting for events between.
#include "exact_window.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>

#include "platform.h"
#include "tarn.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  std::istringstream words(command_line);
  std::string flags_word, word;
  words >> flags_word;
  uint32_t flags = 0;
  if (flags_word == "resizable") flags = WR_WINDOW_RESIZABLE;
  if (flags_word == "borderless") flags = WR_WINDOW_BORDERLESS;
  if (flags_word == "fullscreen") flags = WR_WINDOW_FULLSCREEN;
  using tarn_test::exact_height, tarn_test::exact_width;
  unsigned asked_width = exact_width, asked_height = exact_height;
  bool sized = false, still = false;
  for (std::istringstream rest(command_line); rest >> word;) {
    sized = sized || std::sscanf(word.c_str(), "%ux%u", &asked_width, &asked_height) == 2;
    still = still || word == "still";
  }
  wrDisplay* display = wrNewWindow(asked_width, asked_height, "exact", flags);
  if (wrError() != 0) {
    wrFreeDisplay(display);
    return sized ? 2 : 1;
  }
  // The drawing area's size, as the platform has it, in the title.
  uint32_t width = 0, height = 0;
  wrDisplaySize(display, &width, &height);
  char title[32];
  std::snprintf(title, sizeof title, "exact %ux%u", width, height);
  wrSetTitle(display, title);
  wrFrame* frame = wrNewFrame(exact_width, exact_height);
  uint32_t* pixels = wrFramePixels(frame);
  for (int y = 0; y < exact_height; y++) {
    for (int x = 0; x < exact_width; x++)
      pixels[y * exact_width + x] = tarn_test::exact_pixel(x, y);
  }
  const bool retitled = flags_word == "retitled";
  bool to_fullscreen = flags_word == "switched";
  if (still) {
    wrShowFrame(display, frame);
    wrEvent e;
    while (wrWaitEvent(&e) == 1 && wrKbQuit() == 0) {
      if (e.type == WR_EVENT_RESIZE) wrShowFrame(display, frame);
    }
  }
  while (wrKbQuit() == 0) {
    if (retitled) wrSetTitle(display, title);
    wrShowFrame(display, frame);
    if (std::exchange(to_fullscreen, false) && wrSetFullscreen(display, 1) != 0) return 1;
    wrPace(60);
  }
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
