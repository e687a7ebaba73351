/*
 * Chooses a video mode by falling through three stages: a match on width or height, then the
 * nearest larger area, then the largest area. The first stage that finds a mode decides, and ties
 * go to the mode listed first.
 */
#include "Util.h"

#include <initializer_list>

#include "Debug.h"

namespace {

// Areas at or above this never count as the smallest larger area.
constexpr uint64_t area_bound = 99999999;

const __wr_modeinfo* mode_at(wlist* modes, uint32_t i) {
  return static_cast<const __wr_modeinfo*>(__wlist_get_p(modes, i));
}

// Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits.
uint64_t area(uint32_t width, uint32_t height) { return static_cast<uint64_t>(width) * height; }

}  // namespace

// An empty list also gives 0, so the caller must check the size before using the index.
extern "C" uint32_t match_best_mode(wlist* modes, uint32_t width, uint32_t height) {
  if (!WR_ASSERT(modes != NULL)) return 0;
  // The condition is logged as spelled here.
  // clang-format off
  WR_ASSERT(__wlist_size (modes) > 0);
  // clang-format on
  const uint32_t n = __wlist_size(modes);
  WR_LOG(WR_LOG_STATE, "(match_best_mode) screen modes = %d\n", n);
  for (uint32_t i = 0; i < n; i++) {
    const __wr_modeinfo* m = mode_at(modes, i);
    WR_LOG(WR_LOG_STATE, "(match_best_mode) mode %d = %dx%d bits %d handle %d\n", i, m->width,
           m->height, m->bits, m->handle);
  }

  // Nine passes: exact size, then width, then height, each at 4, 3, 2 bytes.
  struct Pass {
    bool width, height;
  };
  // Size outranks depth: for 800x600, an 800x600 mode at 2 bytes beats an 800x500 one at 4.
  for (const Pass pass : {Pass{true, true}, Pass{true, false}, Pass{false, true}}) {
    for (uint32_t bits = 4; bits >= 2; bits--) {
      for (uint32_t i = 0; i < n; i++) {
        const __wr_modeinfo* m = mode_at(modes, i);
        if ((!pass.width || m->width == width) && (!pass.height || m->height == height) &&
            m->bits == bits)
          return i;
      }
    }
  }

  const uint64_t requested = area(width, height);
  uint64_t bound = area_bound;
  bool found = false;
  uint32_t candidate = 0;
  for (uint32_t i = 0; i < n; i++) {
    const uint64_t a = area(mode_at(modes, i)->width, mode_at(modes, i)->height);
    // For 640x480 (307200), 800x600 (480000) beats 1024x768 (786432); an equal area in another
    // shape is passed over.
    if (a > requested && a < bound) {
      candidate = i;
      bound = a;
      found = true;
    }
  }
  if (found) return candidate;

  // Modes at or above area_bound can still win here.
  uint64_t largest = 0;
  for (uint32_t i = 0; i < n; i++) {
    const uint64_t a = area(mode_at(modes, i)->width, mode_at(modes, i)->height);
    if (a > largest) {
      candidate = i;
      largest = a;
    }
  }
  return candidate;
}
