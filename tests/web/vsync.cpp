// A program that shows frames as fast as it can until Escape, with
// wrSetVsync on when its argument is "on": what the call returned goes to
// /vsync.txt first.
#include <cstdio>
#include <cstring>

#include "platform.h"
#include "tarn.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  wrDisplay* display = wrNewWindow(64, 48, "vsync", 0);
  wrFrame* frame = wrNewFrame(64, 48);
  if (wrError() != WR_ERROR_NONE) return 1;
  const int can = wrSetVsync(display, std::strcmp(command_line, "on") == 0 ? 1 : 0);
  std::FILE* out = std::fopen("/vsync.txt", "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "%d\n", can);
  std::fclose(out);
  for (uint32_t i = 0; !wrKbQuit(); i++) {
    wrFramePixels(frame)[i % (64 * 48)] = i;
    wrShowFrame(display, frame);
  }
  return 0;
}
