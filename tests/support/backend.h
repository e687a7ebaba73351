// A fixture for tests of the back end on the sim host: a fresh platform per
// test, and what the tests ask of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display.h"
#include "sim.h"
#include "tarn.h"

namespace tarn_test {

// Whether hwnd is live, with the sim's view of it in *out (when not null).
bool find_window(HWND hwnd, sim_window* out);
// The topmost live window of exactly this style, or null.
HWND window_of_style(DWORD style);

class Backend : public testing::Test {
 protected:
  void SetUp() override;

  // A display made through the front end; the test fails if it was not made.
  wrDisplay* open_display(uint32_t width = 320, uint32_t height = 240, const char* title = "t");
  // The window of a display (its registry record's), or null.
  static HWND window_of(const wrDisplay* d);
  // The sim's view of a window; a test failure when it is not live.
  static sim_window window_info(HWND hwnd);
  static bool is_live(HWND hwnd);
  // What the window shows, as 0x00RRGGBB, and its size.
  static std::vector<uint32_t> shown(HWND hwnd, int* w = nullptr, int* h = nullptr);
};

}  // namespace tarn_test
