/*
 * Opens displays for tests and answers questions about their windows mostly from the sim host, so
 * checks see the platform's view; only window_of goes through the library's own display record.
 * Each lookup takes a new snapshot of the windows, so its answer is current.
 */
#include "backend.h"

#include "Win/Win.h"

namespace tarn_test {

void Backend::SetUp() { sim_reset(); }

wrDisplay* Backend::open_display(uint32_t width, uint32_t height, const char* title) {
  wrDisplay* d = wrNewDisplay(width, height, title);
  EXPECT_NE(d, nullptr);
  EXPECT_EQ(wrError(), 0) << wrErrorText();
  return d;
}

HWND Backend::window_of(const wrDisplay* d) {
  const ddraw_window* w = ddraw_display_window(d);
  return w != nullptr ? w->hwnd : nullptr;
}

bool find_window(HWND hwnd, sim_window* out) {
  sim_window windows[64];
  const size_t n = sim_windows(windows, 64);
  // The second bound keeps the loop inside the array if n is more than the 64 entries it holds.
  for (size_t i = 0; i < n && i < 64; i++) {
    if (windows[i].hwnd != hwnd) continue;
    if (out != nullptr) *out = windows[i];
    return true;
  }
  return false;
}

HWND window_of_style(DWORD style) {
  sim_window windows[64];
  const size_t n = sim_windows(windows, 64);
  for (size_t i = 0; i < n && i < 64; i++) {
    if (windows[i].style == style) return windows[i].hwnd;
  }
  return nullptr;
}

bool Backend::is_live(HWND hwnd) { return find_window(hwnd, nullptr); }

sim_window Backend::window_info(HWND hwnd) {
  sim_window found = {};
  // The failure is not fatal: the caller goes on with a zeroed record.
  if (!find_window(hwnd, &found)) ADD_FAILURE() << "no live window " << hwnd;
  return found;
}

std::vector<uint32_t> Backend::shown(HWND hwnd, int* w, int* h) {
  int width = 0, height = 0;
  sim_window_rgb(hwnd, nullptr, 0, &width, &height);  // the size first
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  // The vector ends up with as many pixels as the copying call reports; a 320 by 240 window first
  // gets room for 76800.
  pixels.resize(sim_window_rgb(hwnd, pixels.data(), pixels.size(), &width, &height));
  if (w != nullptr) *w = width;
  if (h != nullptr) *h = height;
  return pixels;
}

}  // namespace tarn_test
