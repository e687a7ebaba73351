// Runs the sample headless on the sim host, as a user would with a window:
// a 640 x 480 screen at 32 bits, Escape pressed after 200 presented frames.
// Prints how it went and writes the last fullscreen picture to
// last-picture.ppm. Exits with the sample's status.
#include <cstdio>
#include <vector>

#include "platform.h"
#include "sim.h"

namespace {

constexpr uint32_t escape_after_frames = 200;

struct LastPicture {
  std::vector<uint32_t> rgb;
  int w = 0, h = 0;
};

void keep_last(HWND window, const uint32_t* rgb, int w, int h, void* context) {
  sim_window windows[8];
  const size_t n = sim_windows(windows, 8);
  for (size_t i = 0; i < n && i < 8; i++) {
    if (windows[i].hwnd == window && windows[i].style == WS_POPUP) {
      auto* last = static_cast<LastPicture*>(context);
      last->rgb.assign(rgb, rgb + static_cast<size_t>(w) * static_cast<size_t>(h));
      last->w = w;
      last->h = h;
    }
  }
}

bool write_ppm(const char* path, const LastPicture& picture) {
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", picture.w, picture.h);
  for (uint32_t p : picture.rgb) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                  static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, out);
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main() {
  sim_reset();
  LastPicture last;
  sim_set_present_hook(keep_last, &last);
  sim_key(VK_ESCAPE, 0, escape_after_frames);
  char command_line[] = "";
  const int status = WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOW);
  std::printf("the sample ended with status %d after %llu frames; Escape came after %u\n", status,
              static_cast<unsigned long long>(sim_frames()), escape_after_frames);
  if (!last.rgb.empty() && write_ppm("last-picture.ppm", last))
    std::printf("its last fullscreen picture (%dx%d) is in last-picture.ppm\n", last.w, last.h);
  return status;
}
