#include "model/screen.h"

#include "model/objects.h"
#include "model/window.h"

namespace model {
namespace {

struct Screen {
  Mode mode{640, 480, 32};
  std::vector<Mode> modes{{320, 240, 8}, {320, 240, 16}, {320, 240, 32},
                          {640, 480, 8}, {640, 480, 16}, {640, 480, 32},
                          {800, 600, 8}, {800, 600, 16}, {800, 600, 32}};
  uint32_t pitch_alignment = 4;
};

Screen& screen() {
  static Screen* state = new Screen;
  return *state;
}

}  // namespace

Mode screen_mode() { return screen().mode; }

RECT screen_rect() {
  return RECT{0, 0, static_cast<LONG>(screen().mode.width),
              static_cast<LONG>(screen().mode.height)};
}

const std::vector<Mode>& display_modes() { return screen().modes; }

bool valid_bits(uint32_t bits) {
  return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

uint32_t bytes_per_pixel(uint32_t bits) { return (bits + 7) / 8; }

DDPIXELFORMAT pixel_format(uint32_t bits) {
  DDPIXELFORMAT f{};
  f.dwSize = sizeof f;
  f.dwRGBBitCount = bits;
  switch (bits) {
    case 8: f.dwFlags = DDPF_PALETTEINDEXED8; break;
    case 15:
      f.dwFlags = DDPF_RGB;
      f.dwRBitMask = 0x7C00;
      f.dwGBitMask = 0x03E0;
      f.dwBBitMask = 0x001F;
      break;
    case 16:
      f.dwFlags = DDPF_RGB;
      f.dwRBitMask = 0xF800;
      f.dwGBitMask = 0x07E0;
      f.dwBBitMask = 0x001F;
      break;
    default:  // 24 and 32
      f.dwFlags = DDPF_RGB;
      f.dwRBitMask = 0xFF0000;
      f.dwGBitMask = 0x00FF00;
      f.dwBBitMask = 0x0000FF;
  }
  return f;
}

uint64_t row_pitch(uint64_t width, uint32_t bits) {
  const uint64_t alignment = screen().pitch_alignment;
  return (width * bytes_per_pixel(bits) + alignment - 1) / alignment * alignment;
}

DDSURFACEDESC describe_mode(const Mode& mode) {
  DDSURFACEDESC d{};
  d.dwSize = sizeof d;
  d.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  d.dwWidth = mode.width;
  d.dwHeight = mode.height;
  d.lPitch = static_cast<LONG>(row_pitch(mode.width, mode.bits));
  d.ddpfPixelFormat = pixel_format(mode.bits);
  return d;
}

void change_screen(const Mode& mode) {
  const RECT old_screen = screen_rect();
  screen().mode = mode;
  lose_surfaces();
  screen_changed(old_screen, screen_rect());
}

void set_screen_quietly(const Mode& mode) { screen().mode = mode; }

void set_display_modes(std::vector<Mode> modes) { screen().modes = std::move(modes); }

void set_pitch_alignment(uint32_t bytes) { screen().pitch_alignment = bytes; }

void forget_screen() { screen() = Screen{}; }

}  // namespace model
