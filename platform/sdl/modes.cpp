/*
 * Builds the display modes offered for a desktop of a given size. The table's sizes that fit are
 * gathered first, the desktop's own is added if it is not among them, and only the sorted sizes
 * are paired with the depths.
 */
#include "sdl/modes.h"

#include <algorithm>

namespace sdl {
namespace {

struct Size {
  uint32_t width, height;
};

constexpr Size usual_sizes[] = {{320, 200},   {320, 240},   {400, 300},  {512, 384},   {640, 400},
                                {640, 480},   {800, 600},   {1024, 768}, {1280, 720},  {1280, 800},
                                {1280, 1024}, {1366, 768},  {1600, 900}, {1680, 1050}, {1920, 1080},
                                {1920, 1200}, {2560, 1440}, {3840, 2160}};

constexpr uint32_t depths[] = {16, 32};

}  // namespace

std::vector<model::Mode> modes_on(uint32_t desktop_width, uint32_t desktop_height) {
  std::vector<Size> sizes;
  for (const Size& s : usual_sizes) {
    if (s.width <= desktop_width && s.height <= desktop_height) sizes.push_back(s);
  }
  const bool listed = std::any_of(sizes.begin(), sizes.end(), [&](const Size& s) {
    return s.width == desktop_width && s.height == desktop_height;
  });
  if (!listed) sizes.push_back({desktop_width, desktop_height});
  // By area, in 64 bits because the product of two 32-bit sides can overflow. The table itself is
  // not in this order: 1366x768 (1,049,088) goes before 1280x1024 (1,310,720).
  std::stable_sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) {
    return uint64_t{a.width} * a.height < uint64_t{b.width} * b.height;
  });
  std::vector<model::Mode> modes;
  for (const Size& s : sizes) {
    for (const uint32_t bits : depths) modes.push_back({s.width, s.height, bits});
  }
  return modes;
}

}  // namespace sdl
