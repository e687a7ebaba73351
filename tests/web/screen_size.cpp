// A program that opens a window whose drawing area is 400 x 300 and shows
// a picture whose every pixel is another colour (x << 12 | y), and waits
// for keys: S
// writes the screen's size as the platform gives it (GetSystemMetrics) and
// the display's DPI to /screen.txt, a line each time; Escape ends it.
#include <cstdio>

#include "platform.h"
#include "tarn.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  wrDisplay* display = wrNewWindow(400, 300, "screen size", 0);
  wrFrame* frame = wrNewFrame(400, 300);
  if (wrError() != WR_ERROR_NONE) return 1;
  uint32_t* pixels = wrFramePixels(frame);
  for (uint32_t y = 0; y < 300; y++) {
    for (uint32_t x = 0; x < 400; x++) pixels[y * 400 + x] = x << 12 | y;
  }
  wrShowFrame(display, frame);
  wrEvent e;
  while (wrWaitEvent(&e) && !(e.type == WR_EVENT_KEY_DOWN && e.vk == WR_VK_ESCAPE)) {
    if (e.type == WR_EVENT_KEY_DOWN && e.vk == 'S') {
      std::FILE* out = std::fopen("/screen.txt", "a");
      if (out == nullptr) return 1;
      std::fprintf(out, "%dx%d dpi %u\n", GetSystemMetrics(SM_CXSCREEN),
                   GetSystemMetrics(SM_CYSCREEN), wrDisplayDpi(display));
      std::fclose(out);
    }
    wrShowFrame(display, frame);
  }
  return 0;
}
