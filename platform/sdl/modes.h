// The screen the sdl host offers: the desktop's size at 32 bits, and the
// usual video modes that fit on it.
#pragma once

#include <stdint.h>

#include <vector>

#include "model/screen.h"

namespace sdl {

// The usual sizes no larger than the desktop, and the desktop's own, each
// at 16 and 32 bits, smallest first.
std::vector<model::Mode> modes_on(uint32_t desktop_width, uint32_t desktop_height);

}  // namespace sdl
