#include "common.h"

#include <cstdlib>

#include "Win/Win.h"
#include "sim.h"

namespace tarn_fuzz {

std::string Bytes::text(size_t n) {
  std::string t;
  for (size_t i = 0; i < n && !empty(); i++) {
    const char c = static_cast<char>(u8());
    if (c == 0) break;
    t += c;
  }
  return t;
}

void fresh_platform() {
  // Every input frees what it made: the library keeps nothing of its displays.
  if (__wlist_size(ddraw_windows) != 0 || full_win != nullptr || full_display != nullptr) {
    std::abort();
  }
  sim_reset();
}

}  // namespace tarn_fuzz
