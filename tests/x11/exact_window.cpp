// A display made with wrNewWindow whose drawing area is exactly the frame's
// size, showing it until Escape or a close request; its title is "exact WxH"
// with the drawing area's size. The command line names
// the flags: "resizable", "fixed" (none) or "borderless"; "retitled" is
// "fixed" setting its title again before each frame, as a program showing its
// frame rate there does; "fullscreen" is made fullscreen at once
// (WR_WINDOW_FULLSCREEN), "switched" goes fullscreen after its first frame.
// A size, "WxH", asks for a fixed window of that drawing area: refused, the
// program ends with status 2 (the error is in its log).
#include "exact_window.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform.h"
#include "tarn.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  uint32_t flags = 0;
  if (std::strcmp(command_line, "resizable") == 0) flags = WR_WINDOW_RESIZABLE;
  if (std::strcmp(command_line, "borderless") == 0) flags = WR_WINDOW_BORDERLESS;
  if (std::strcmp(command_line, "fullscreen") == 0) flags = WR_WINDOW_FULLSCREEN;
  using tarn_test::exact_height, tarn_test::exact_width;
  unsigned asked_width = exact_width, asked_height = exact_height;
  const bool sized = std::sscanf(command_line, "%ux%u", &asked_width, &asked_height) == 2;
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
  const bool retitled = std::strcmp(command_line, "retitled") == 0;
  bool to_fullscreen = std::strcmp(command_line, "switched") == 0;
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
