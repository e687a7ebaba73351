// The sample on sim given a page's desktop, run by node: its log
// (debug.txt in the working directory) and the picture of its n-th present
// as a page's canvas holds it (RGBA bytes), for the page's test to compare.
// Usage: sample_on_sim width height n picture-file
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform.h"
#include "sim.h"

namespace {

struct Capture {
  int wanted = 0, seen = 0;
  std::vector<unsigned char> rgba;
};

void capture(HWND, const uint32_t* rgb, int w, int h, void* context) {
  auto& c = *static_cast<Capture*>(context);
  if (++c.seen != c.wanted) return;
  c.rgba.clear();
  for (int i = 0; i < w * h; i++) {
    const uint32_t p = rgb[i];
    c.rgba.insert(c.rgba.end(), {static_cast<unsigned char>(p >> 16),
                                 static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p),
                                 0xFF});
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s width height n picture-file\n", argv[0]);
    return 2;
  }
  Capture c;
  c.wanted = std::atoi(argv[3]);
  sim_reset();
  sim_use_desktop(static_cast<uint32_t>(std::atoi(argv[1])),
                  static_cast<uint32_t>(std::atoi(argv[2])), 32);
  sim_set_present_hook(capture, &c);
  sim_key(VK_ESCAPE, 0, static_cast<sim_due>(2 * c.wanted));  // well after the picture
  char command_line[] = "";
  const int status = WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOW);
  std::FILE* out = std::fopen(argv[4], "wb");
  if (out == nullptr || c.rgba.empty() ||
      std::fwrite(c.rgba.data(), 1, c.rgba.size(), out) != c.rgba.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "no picture %d written\n", c.wanted);
    return 3;
  }
  return status;
}
