// Mode matching: any list of accepted modes (none, many, duplicates, sizes of
// 0 and near 2^32) and any request. The choice is one of the modes, and the
// one a plain reading of the rules gives: the exact size, then the width,
// then the height, each at 4, 3 and 2 bytes a pixel; else the smallest area
// above the requested one and below 99,999,999; else the first largest area.
// Areas are 64-bit, as the back end computes them.
#include <cstdlib>
#include <vector>

#include "Debug.h"
#include "List.h"
#include "Util.h"
#include "common.h"

namespace {

uint32_t side(tarn_fuzz::Bytes& in) {
  const uint32_t v = in.u32();
  switch (v & 3) {
    case 0: return (v >> 2) % 4;
    case 1: return 320 + (v >> 2) % 4 * 160;
    case 2: return (v >> 2) % 20000;
    default: return v;
  }
}

uint32_t reference(const std::vector<__wr_modeinfo>& modes, uint32_t width, uint32_t height) {
  const size_t n = modes.size();
  for (int pass = 0; pass < 3; pass++) {
    for (uint32_t bits = 4; bits >= 2; bits--) {
      for (size_t i = 0; i < n; i++) {
        const bool w = modes[i].width == width, h = modes[i].height == height;
        const bool meets = pass == 0 ? w && h : pass == 1 ? w : h;
        if (meets && modes[i].bits == bits) return static_cast<uint32_t>(i);
      }
    }
  }
  const auto area = [](uint64_t w, uint64_t h) { return w * h; };
  const uint64_t requested = area(width, height);
  uint64_t bound = 99999999;
  size_t best = n;
  for (size_t i = 0; i < n; i++) {
    const uint64_t a = area(modes[i].width, modes[i].height);
    if (a > requested && a < bound) {
      bound = a;
      best = i;
    }
  }
  if (best < n) return static_cast<uint32_t>(best);
  uint64_t largest = 0;
  best = 0;
  for (size_t i = 0; i < n; i++) {
    const uint64_t a = area(modes[i].width, modes[i].height);
    if (a > largest) {
      largest = a;
      best = i;
    }
  }
  return static_cast<uint32_t>(best);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarn_fuzz::Bytes in(data, size);
  __wr_set_debug_level(WR_LOG_ASSERT);
  const uint32_t width = side(in), height = side(in);
  std::vector<__wr_modeinfo> modes(in.below(70));
  for (size_t i = 0; i < modes.size(); i++) {
    // A run of equal modes now and then: duplicates.
    if (i > 0 && in.below(4) == 0) {
      modes[i] = modes[i - 1];
      continue;
    }
    modes[i] = {side(in), side(in), in.below(6), static_cast<uint32_t>(i)};
  }
  wlist* list = __wlist_new();
  for (__wr_modeinfo& m : modes) __wlist_append(list, &m);
  const uint32_t chosen = match_best_mode(list, width, height);
  __wlist_free_all(list);
  if (modes.empty() ? chosen != 0 : chosen >= modes.size()) std::abort();
  if (!modes.empty() && chosen != reference(modes, width, height)) std::abort();
  return 0;
}
