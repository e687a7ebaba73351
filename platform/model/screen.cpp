/*
 * Keeps one record of the modelled screen: its mode, the modes it offers, its row alignment, DPI
 * and refresh rate. The accessors and setters reach it through screen(), and the format functions
 * turn a depth into pixel sizes, masks and row lengths. A mode set through change_screen also
 * reaches the surfaces and windows, while set_screen_quietly and use_desktop replace only what is
 * recorded here. The setters for DPI and refresh put a default in place of a value they do not
 * take.
 */
#include "model/screen.h"

#include <algorithm>

#include "model/objects.h"
#include "model/window.h"

namespace model {
namespace {

// These initialisers are also the state after a reset, since forget_screen assigns a fresh Screen.
struct Screen {
  Mode mode{640, 480, 32};
  // Every size at 32 bits, then at 16, then at 8, as the real platform lists them.
  std::vector<Mode> modes{{320, 240, 32}, {640, 480, 32}, {800, 600, 32},
                          {320, 240, 16}, {640, 480, 16}, {800, 600, 16},
                          {320, 240, 8},  {640, 480, 8},  {800, 600, 8}};
  uint32_t pitch_alignment = 4;
  uint32_t dpi = default_dpi;
  uint32_t refresh = default_refresh;
};

struct Size {
  uint32_t width, height;
};

// The sizes of usual video modes, offered where they fit on a real desktop,
// by width and then height.
constexpr Size usual_sizes[] = {{320, 200},   {320, 240},   {400, 300},  {512, 384},   {640, 400},
                                {640, 480},   {768, 576},   {800, 600},  {1024, 768},  {1152, 864},
                                {1280, 720},  {1280, 800},  {1280, 960}, {1280, 1024}, {1366, 768},
                                {1400, 1050}, {1440, 900},  {1600, 900}, {1680, 1050}, {1920, 1080},
                                {1920, 1200}, {2560, 1440}, {3840, 2160}};

// Every size at the first depth, then every size at the next.
constexpr uint32_t usual_depths[] = {32, 16, 8};

// Never deleted, so the record can still be used by code that runs at process exit, after static
// objects are destroyed.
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

// Rounds up to whole bytes: 15 bits take (15 + 7) / 8 = 2, and 24 take 3.
uint32_t bytes_per_pixel(uint32_t bits) { return (bits + 7) / 8; }

DDPIXELFORMAT pixel_format(uint32_t bits) {
  DDPIXELFORMAT f{};
  f.dwSize = sizeof f;
  f.dwRGBBitCount = bits;
  switch (bits) {
    // The colour masks stay 0 here, from the initialiser.
    case 8: f.dwFlags = DDPF_PALETTEINDEXED8 | DDPF_RGB; break;  // as the real platform flags it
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

// Rounds the row's bytes up to a multiple of the alignment, which must not be 0. At 24 bits and an
// alignment of 4, 101 pixels are 303 bytes and give 304. The 64-bit width keeps the product from
// wrapping for a 32-bit width.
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
  // Read before the mode is replaced, because screen_rect answers from the current mode and
  // screen_changed needs both rectangles.
  const RECT old_screen = screen_rect();
  screen().mode = mode;
  lose_surfaces();
  screen_changed(old_screen, screen_rect());
}

// No surface is lost and no window hears of the change, unlike change_screen.
void set_screen_quietly(const Mode& mode) { screen().mode = mode; }

void set_display_modes(std::vector<Mode> modes) { screen().modes = std::move(modes); }

// A depth that valid_bits refuses becomes 32. The list offered depends on the size alone, so it
// may lack the desktop's own depth, such as 24.
void use_desktop(uint32_t width, uint32_t height, uint32_t bits) {
  screen().mode = Mode{width, height, valid_bits(bits) ? bits : 32};
  screen().modes = usual_modes(width, height);
}

std::vector<Mode> usual_modes(uint32_t desktop_width, uint32_t desktop_height) {
  std::vector<Size> sizes;
  for (const Size& s : usual_sizes) {
    if (s.width <= desktop_width && s.height <= desktop_height) sizes.push_back(s);
  }
  // A desktop of an unusual size is still offered its own. For 1000 by 700, eight usual sizes fit
  // and the desktop's makes nine, so three depths give 27 modes.
  const bool listed = std::any_of(sizes.begin(), sizes.end(), [&](const Size& s) {
    return s.width == desktop_width && s.height == desktop_height;
  });
  if (!listed) sizes.push_back({desktop_width, desktop_height});
  // Moves an appended desktop size from the end to its place by width, then height.
  std::stable_sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  std::vector<Mode> modes;
  for (const uint32_t bits : usual_depths) {
    for (const Size& s : sizes) modes.push_back({s.width, s.height, bits});
  }
  return modes;
}

void set_pitch_alignment(uint32_t bytes) { screen().pitch_alignment = bytes; }

uint32_t screen_dpi() { return screen().dpi; }

void set_screen_dpi(uint32_t dpi) { screen().dpi = dpi != 0 ? dpi : default_dpi; }

uint32_t screen_refresh() { return screen().refresh; }

// Keeps the rate between 1 and max_refresh: next_refresh divides by it and is exact only up to
// that limit.
void set_screen_refresh(uint32_t hz) {
  screen().refresh = hz != 0 && hz <= max_refresh ? hz : default_refresh;
}

void forget_screen() { screen() = Screen{}; }

}  // namespace model
