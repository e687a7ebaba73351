// Presents in step with the screen on sim: with vsync on each frame is shown
// at the beginning of the screen's next refresh (sim's clock moves on to it),
// the call's log lines, a platform that cannot wait, and bad displays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Debug.h"
#include "backend.h"
#include "log.h"

namespace {

using tarn_test::as_patterns;
using tarn_test::log_messages;
using tarn_test::log_since;

class Vsync : public tarn_test::Backend {
 protected:
  void TearDown() override { sim_set_present_hook(nullptr, nullptr); }

  // A display that has shown a frame, and so its window's first paint; the
  // presents from now on are counted.
  wrDisplay* shown_display() {
    wrDisplay* d = open_display();
    wrFrame* f = wrNewFrame(32, 20);
    wrShowFrame(d, f);
    wrFreeFrame(f);
    sim_set_present_hook(
        [](HWND, const uint32_t*, int, int, void* context) {
          LARGE_INTEGER now;
          QueryPerformanceCounter(&now);
          static_cast<std::vector<uint64_t>*>(context)->push_back(
              static_cast<uint64_t>(now.QuadPart));
        },
        &shown_at);
    return d;
  }

  // Shows the frame after each piece of work (the clock moved on by it):
  // the clock's readings at the presents.
  std::vector<uint64_t> presents_after(wrDisplay* d, const std::vector<uint64_t>& work) {
    wrFrame* f = wrNewFrame(32, 20);
    shown_at.clear();
    for (uint64_t microseconds : work) {
      sim_advance_clock(microseconds);
      wrShowFrame(d, f);
    }
    wrFreeFrame(f);
    return shown_at;
  }

  std::vector<uint64_t> shown_at;
};

// Refresh n at 60 a second begins at the first microsecond at or after
// n / 60 s: 16667, 33334, 50000, 66667, 83334, 100000, 116667, 133334,
// 150000. A present waits for the next beginning, one exactly at a
// beginning for the one after it.
TEST_F(Vsync, PresentsLandOnTheScreensRefreshes) {
  wrDisplay* d = shown_display();
  ASSERT_EQ(wrSetVsync(d, 1), 1);  // its own first wait: to 16667
  EXPECT_EQ(presents_after(d, {0, 5000, 16666, 16667, 40000}),
            (std::vector<uint64_t>{33334, 50000, 66667, 100000, 150000}));

  EXPECT_EQ(wrSetVsync(d, 0), 0);  // at once, where the work ends
  EXPECT_EQ(presents_after(d, {0, 5000, 1}), (std::vector<uint64_t>{150000, 155000, 155001}));
}

TEST_F(Vsync, TheRefreshRateIsTheScreens) {
  const struct Case {
    const char* name;
    uint32_t hz;
    std::vector<uint64_t> want;  // after the first wait and work of 0, 10 and 20 ms
  } cases[] = {
      {"75 a second", 75, {26667, 40000, 66667}},  // 13333.3 µs apart
      {"144 a second", 144, {13889, 27778, 48612}},
      {"0 is 60", 0, {33334, 50000, 83334}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim_reset();
    sim_set_refresh(c.hz);
    wrDisplay* d = shown_display();
    ASSERT_EQ(wrSetVsync(d, 1), 1);
    EXPECT_EQ(presents_after(d, {0, 10000, 20000}), c.want);
  }
}

// Whether a reading is where a refresh of 60 a second begins: refresh n at
// the first microsecond at or after n / 60 s.
bool on_a_refresh(uint64_t microseconds) { return microseconds * 60 % 1000000 < 60; }

// Fullscreen the fullscreen window's objects wait: the display asked.
TEST_F(Vsync, FullscreenPresentsWaitToo) {
  wrDisplay* d = shown_display();
  ASSERT_EQ(wrSetVsync(d, 1), 1);
  ASSERT_EQ(wrSetFullscreen(d, 1), 0);
  presents_after(d, {0});  // the switch's paints
  sim_advance_clock(1234);
  const std::vector<uint64_t> at = presents_after(d, {0, 1000, 20000});
  ASSERT_EQ(at.size(), 3u);
  for (uint64_t t : at) EXPECT_TRUE(on_a_refresh(t)) << t;
  EXPECT_NEAR(static_cast<double>(at[1] - at[0]), 16666.7, 0.5);
  EXPECT_NEAR(static_cast<double>(at[2] - at[1]), 2 * 16666.7, 0.5);
}

TEST_F(Vsync, LogsItsVerbAndTheFirstWaitsResult) {
  wrDisplay* d = open_display();
  __wr_set_debug_level(WR_LOG_DISPLAY);
  const size_t mark = log_messages().size();
  wrSetVsync(d, 1);
  wrSetVsync(d, 0);
  const std::vector<std::string> want = {
      "ddraw display-set-vsync called: display {ptr} on 1",
      "(ddraw_set_vsync) dd error DD_OK",
      "ddraw display-set-vsync called: display {ptr} on 0",
  };
  EXPECT_EQ(as_patterns(log_since(mark), want), want);
}

// A platform whose wait fails cannot say when the refresh comes: presents
// stay at once, and the call says so.
TEST_F(Vsync, AWaitThatFailsLeavesPresentsAtOnce) {
  wrDisplay* d = shown_display();
  __wr_set_debug_level(WR_LOG_DISPLAY);
  const size_t mark = log_messages().size();
  sim_fail("IDirectDraw::WaitForVerticalBlank", 1, DDERR_UNSUPPORTED);
  EXPECT_EQ(wrSetVsync(d, 1), 0);
  const std::vector<std::string> want = {
      "ddraw display-set-vsync called: display {ptr} on 1",
      "(ddraw_set_vsync) dd error DDERR_UNSUPPORTED",
  };
  EXPECT_EQ(as_patterns(log_since(mark), want), want);
  EXPECT_EQ(presents_after(d, {3000, 3000}), (std::vector<uint64_t>{3000, 6000}));
  EXPECT_EQ(sim_calls_of("IDirectDraw::WaitForVerticalBlank"), 1u);
}

TEST_F(Vsync, RefusesDisplaysWithoutALiveWindow) {
  EXPECT_EQ(wrSetVsync(nullptr, 1), -1);
  wrDisplay* d = open_display();
  int made_up = 0;
  EXPECT_EQ(wrSetVsync(reinterpret_cast<wrDisplay*>(&made_up), 1), -1);
  wrSay("display-free", d);  // its window gone, the display not yet freed
  EXPECT_EQ(wrSetVsync(d, 1), -1);
  EXPECT_EQ(sim_calls_of("IDirectDraw::WaitForVerticalBlank"), 0u);
}

}  // namespace
