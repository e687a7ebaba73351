// The screen: its mode now, the modes it offers, and the pixel formats and
// row pitches of surfaces on it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "platform.h"

namespace model {

struct Mode {
  uint32_t width;
  uint32_t height;
  uint32_t bits;  // 8 (palette-indexed), 15, 16, 24 or 32
  bool operator==(const Mode&) const = default;
};

inline constexpr size_t max_modes = 1024;
inline constexpr uint32_t max_pitch_alignment = 4096;
inline constexpr uint32_t default_dpi = 96;  // 100 %
inline constexpr uint32_t default_refresh = 60;  // refreshes a second
inline constexpr uint32_t max_refresh = 1000;

Mode screen_mode();
RECT screen_rect();
const std::vector<Mode>& display_modes();
bool valid_bits(uint32_t bits);
uint32_t bytes_per_pixel(uint32_t bits);
DDPIXELFORMAT pixel_format(uint32_t bits);
// A row's bytes rounded up to the pitch alignment, computed in 64 bits.
uint64_t row_pitch(uint64_t width, uint32_t bits);
// A mode as EnumDisplayModes describes it.
DDSURFACEDESC describe_mode(const Mode& mode);

// The mode change: the screen takes the mode, every surface is lost, a
// topmost popup that covered the old screen is made to cover the new one
// and every window gets an update region. Window procedures may run.
void change_screen(const Mode& mode);
// The screen takes the mode with nothing else: for the process end.
void set_screen_quietly(const Mode& mode);
void set_display_modes(std::vector<Mode> modes);
// A real desktop: the screen takes its size and format, and the modes are
// usual_modes of its size.
void use_desktop(uint32_t width, uint32_t height, uint32_t bits);
// The usual video mode sizes no larger than the desktop, and the desktop's
// own, by width and then height: all at 32 bits, then at 16, then at 8.
std::vector<Mode> usual_modes(uint32_t desktop_width, uint32_t desktop_height);
void set_pitch_alignment(uint32_t bytes);
// The screen's dots per inch (default_dpi at start; 0 sets the default).
uint32_t screen_dpi();
void set_screen_dpi(uint32_t dpi);
// The screen's refreshes a second (default_refresh at start; 0, or more
// than max_refresh, sets the default).
uint32_t screen_refresh();
void set_screen_refresh(uint32_t hz);
void forget_screen();

}  // namespace model
