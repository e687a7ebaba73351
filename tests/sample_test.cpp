// The sample program's own WinMain, run headless on the sim host.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "backend.h"
#include "leaks.h"
#include "log.h"
#include "platform.h"
#include "win_main.h"

namespace {

constexpr uint32_t white = 0xFFFFFF, red = 0xFF0000, blue = 0x0000FF;

// What the fullscreen window showed, one entry per change of picture.
struct Pictures {
  std::vector<std::vector<uint32_t>> rgb;
  std::vector<std::vector<uint8_t>> raw;
  int w = 0, h = 0, bytes_per_pixel = 0;
  bool close_display_window = false;  // at the third picture
};

bool is_popup(HWND window) {
  sim_window info;
  return tarn_test::find_window(window, &info) && info.style == WS_POPUP;
}

HWND display_window() { return tarn_test::window_of_style(WS_OVERLAPPEDWINDOW); }

void record(HWND window, const uint32_t* rgb, int w, int h, void* context) {
  Pictures& p = *static_cast<Pictures*>(context);
  if (!is_popup(window)) return;
  std::vector<uint32_t> picture(rgb, rgb + static_cast<size_t>(w) * static_cast<size_t>(h));
  if (!p.rgb.empty() && p.rgb.back() == picture) return;  // a repaint of the same picture
  p.w = w;
  p.h = h;
  p.rgb.push_back(std::move(picture));
  std::vector<uint8_t> raw(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  raw.resize(sim_window_raw(window, raw.data(), raw.size(), &p.bytes_per_pixel));
  p.raw.push_back(std::move(raw));
  if (p.close_display_window && p.rgb.size() == 3) sim_close(display_window(), SIM_NOW);
}

// The 32 x 20 frame as the sample draws it: the dots, and for the first tick
// the ball's pixel and the paddles.
std::vector<uint32_t> expected_frame(int picture) {
  std::vector<uint32_t> frame(32 * 20, 0);
  for (int row = 0; row < 20; row += 2) frame[row * 32 + 16] = white;
  if (picture >= 2) {
    frame[10 * 32 + 1] = white;  // the ball, before its move
    for (int row = 9; row <= 11; row++) frame[row * 32 + 0] = red;
  }
  if (picture >= 3) {
    for (int row = 9; row <= 11; row++) frame[row * 32 + 31] = blue;
  }
  return frame;
}

// The frame scaled to w x h: output pixel (x, y) shows frame pixel
// (x * 32 / w, y * 20 / h), rounded down.
std::vector<uint32_t> scaled(const std::vector<uint32_t>& frame, int w, int h) {
  std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      out[static_cast<size_t>(y * w + x)] =
          frame[static_cast<size_t>(y * 20 / h * 32 + x * 32 / w)];
  return out;
}

class Sample : public tarn_test::Backend {
 protected:
  int run(Pictures* pictures) { return tarn_test::run_win_main(record, pictures); }

  static bool logged(const std::string& line) {
    const std::vector<std::string> lines = tarn_test::log_messages();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  void expect_clean_end() {
    const sim_mode m = sim_current_mode();
    EXPECT_EQ(m.width, 640u);
    EXPECT_EQ(m.height, 480u);
    EXPECT_EQ(sim_cursor_count(), 0);  // visible again, where it started
    sim_window windows[4];
    EXPECT_EQ(sim_windows(windows, 4), 0u);  // the display's window and the popup
  }
};

}  // namespace

TEST_F(Sample, RunsFullscreenUntilEscape) {
  const sim_mode modes[] = {{640, 480, 32}, {320, 240, 16}, {320, 240, 32}, {800, 600, 32}};
  sim_set_modes(modes, 4);
  sim_key(VK_ESCAPE, 0, 5);
  Pictures pictures;
  EXPECT_EQ(run(&pictures), 0);
  EXPECT_TRUE(logged("(ddraw_full_display_init) match mode is 320x240x32"));
  ASSERT_GE(pictures.rgb.size(), 3u);
  ASSERT_EQ(pictures.w, 320);
  ASSERT_EQ(pictures.h, 240);
  for (int picture = 1; picture <= 3; picture++) {
    SCOPED_TRACE(picture);
    EXPECT_EQ(pictures.rgb[static_cast<size_t>(picture - 1)],
              scaled(expected_frame(picture), 320, 240));
  }
  EXPECT_TRUE(logged("(wrKbGet) key is 2000"));
  expect_clean_end();
}

TEST_F(Sample, EndsWhenTheWindowIsClosed) {
  Pictures pictures;
  pictures.close_display_window = true;
  EXPECT_EQ(run(&pictures), 0);
  EXPECT_TRUE(logged("(wrKbGet) key is 2000"));
  expect_clean_end();
}

TEST_F(Sample, ConvertsToASixteenBitMode) {
  sim_set_screen(640, 480, 16);
  const sim_mode modes[] = {{640, 480, 16}, {640, 480, 32}, {800, 600, 32}};
  sim_set_modes(modes, 3);
  sim_key(VK_ESCAPE, 0, 3);
  Pictures pictures;
  EXPECT_EQ(run(&pictures), 0);
  EXPECT_TRUE(logged("(ddraw_full_display_init) match mode is 640x480x16"));
  ASSERT_FALSE(pictures.raw.empty());
  ASSERT_EQ(pictures.bytes_per_pixel, 2);
  ASSERT_EQ(pictures.w, 640);
  // The first picture in the screen's format: white dots (0xFFFF) on black.
  const std::vector<uint32_t> want = scaled(expected_frame(1), 640, 480);
  const std::vector<uint8_t>& raw = pictures.raw.front();
  ASSERT_EQ(raw.size(), want.size() * 2);
  for (size_t i = 0; i < want.size(); i++) {
    const uint32_t got = static_cast<uint32_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
    ASSERT_EQ(got, want[i] == white ? 0xFFFFu : 0u) << "pixel " << i;
  }
  const sim_mode m = sim_current_mode();
  EXPECT_EQ(m.bits, 16u);  // given back: the screen was at 16 bits
}

TEST_F(Sample, EndsWithStatusOneWhenNoDisplayCanBeMade) {
  sim_fail("CreateWindowExA", 1, 0);
  // The program frees nothing on this path: the process end takes the display record.
  Pictures pictures;
  EXPECT_EQ(tarn_test::ignoring_leaks([&] { return run(&pictures); }), 1);
  EXPECT_TRUE(logged("(__wr_text) setting error text to `Cannot create window'"));
  EXPECT_TRUE(logged("wrError called, returning 200"));
}

// The display goes away under the running program: the platform ends the
// session, the back end logs it as the last line, and the process ends with
// status 1 at once, whatever it was doing.
TEST_F(Sample, EndsWithStatusOneWhenTheDisplayIsLost) {
  const std::function<void()> runs[] = {[this] {  // the sample, showing frames fullscreen
                                          sim_end_session(10);
                                          Pictures pictures;
                                          run(&pictures);
                                        },
                                        [] {  // a program waiting for a key
                                          sim_end_session(SIM_AT_NEXT_WAIT);
                                          wrNewDisplay(320, 240, "waiting");
                                          wrKbGet();
                                        }};
  for (const std::function<void()>& program : runs) {
    EXPECT_EXIT(
        {
          program();
          std::exit(0);
        },
        testing::ExitedWithCode(1), "");
    const std::vector<std::string> lines = tarn_test::log_messages();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "(ddraw_window_proc) the session ends: the display is lost");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lines.back()), 1);
  }
}
