// A 1920 x 1080 frame shown 1:1 on a page of 1920 x 1080 (fullscreen, in the
// desktop's own mode), one present after another, a pixel changed between
// them; writes the microseconds per frame of the timed frames to bench.txt.
// Usage: frame [frames]
#include <cstdio>
#include <cstdlib>

#include "platform.h"
#include "tarn.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  const int frames = command_line[0] != 0 ? std::atoi(command_line) : 200;
  constexpr uint32_t width = 1920, height = 1080;
  wrDisplay* display = wrNewDisplay(width, height, "frame");
  wrFrame* frame = wrNewFrame(width, height);
  if (wrError() != 0) return 1;
  wrSay("display-set-fullscreen", display);
  uint32_t* pixels = wrFramePixels(frame);
  for (uint32_t i = 0; i < width * height; i++) pixels[i] = i * 2654435761u >> 8;
  for (int i = 0; i < 20; i++) wrShowFrame(display, frame);  // warmed up
  const uint64_t start = wrTicks();
  for (int i = 0; i < frames; i++) {
    pixels[static_cast<uint32_t>(i) * 7919u % (width * height)] ^= 0xFFFFFF;
    wrShowFrame(display, frame);
  }
  const double per_frame = static_cast<double>(wrTicks() - start) / frames;
  std::FILE* out = std::fopen("bench.txt", "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "%.1f\n", per_frame);
  std::fclose(out);
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
