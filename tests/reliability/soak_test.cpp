// A long run of the sample fullscreen, with lost surfaces, activation changes
// and storms of keys mixed in. Between an early and the last measuring point
// the tracked allocator's live blocks and the process's resident memory stay
// the same, and the log grows by exactly the three lines of each key read
// (the running animation writes nothing).
//
// Then the churn of a long-lived program: displays opened, shown and freed;
// the fullscreen switch set and reset; frames made, shown and freed. After a
// warm-up, each adds at most 4 MiB of resident memory and no live tracked
// block, and its last cycles take no longer than its first measured ones.
//
// Not part of the default test run (label "soak"). TARN_SOAK_FRAMES sets the
// length (100,000 frames unless given); the early point is frame 10,000, or
// half the length for a shorter run. TARN_SOAK_CYCLES sets the measured
// cycles of the display churn (2,000 unless given; the others scale with it).
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "alloc_fault.h"
#include "backend.h"
#include "log.h"
#include "platform.h"
#include "win_main.h"

namespace {

struct Point {
  uint64_t frame = 0;
  int64_t live_blocks = -1;
  long resident_kib = -1;
  size_t log_lines = 0;
};

long resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Lines in debug.txt, read through a fixed buffer: measuring must not grow
// the memory it measures.
size_t log_lines() {
  FILE* log = std::fopen("debug.txt", "rb");
  if (log == nullptr) return 0;
  char buffer[4096];
  size_t lines = 0, got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, log)) > 0) {
    for (size_t i = 0; i < got; i++) lines += buffer[i] == '\n';
  }
  std::fclose(log);
  return lines;
}

struct Soak {
  uint64_t frames = 0;         // the run's length
  uint64_t last_frame = 0;     // the frame of the previous picture
  Point warm_up, early, late;  // the first only brings the measuring into use
  uint64_t keys_sent = 0;
};

// The disturbances, by frame number, and the two measuring points. Measured
// only at the first picture of a presented frame (not at a repaint), so that
// both points are taken in the same place of the same call.
void at_picture(HWND window, const uint32_t*, int, int, void* context) {
  Soak& soak = *static_cast<Soak*>(context);
  const uint64_t frame = sim_frames();
  const bool presented = frame != soak.last_frame;
  soak.last_frame = frame;
  if (!presented || window != tarn_test::window_of_style(WS_POPUP)) return;
  for (Point* p : {&soak.warm_up, &soak.early, &soak.late}) {
    if (frame == p->frame) {
      p->live_blocks = tarn_test::live_blocks();
      p->resident_kib = resident_kib();
      p->log_lines = log_lines();
    }
  }
  if (frame % 997 == 0) sim_lose_surfaces();
  if (frame % 1499 == 0) sim_activate(window, WA_INACTIVE, frame % 2 == 0, SIM_NOW);
  if (frame % 1499 == 50) sim_activate(window, WA_ACTIVE, 0, SIM_NOW);
  if (frame % 2003 == 0) {
    static const uint32_t storm[] = {VK_SPACE, '1', VK_LEFT, VK_RETURN, '0', VK_F1, VK_DOWN};
    for (int i = 0; i < 21; i++) sim_key(storm[i % 7], 0, static_cast<sim_due>(i % 3));
    soak.keys_sent += 21;
  }
  if (frame == soak.frames) sim_key(VK_ESCAPE, 0, SIM_NOW);
}

class SampleSoak : public tarn_test::Backend {};

TEST_F(SampleSoak, HoldsItsMemoryAndWritesOnlyItsKeyLines) {
  Soak soak;
  const char* length = std::getenv("TARN_SOAK_FRAMES");
  soak.frames = length != nullptr ? std::strtoull(length, nullptr, 10) : 100000;
  ASSERT_GE(soak.frames, 1000u);
  soak.early.frame = soak.frames >= 20000 ? 10000 : soak.frames / 2;
  soak.late.frame = soak.frames;
  soak.warm_up.frame = soak.early.frame / 2;
  const sim_mode modes[] = {{640, 480, 32}, {320, 240, 16}, {320, 240, 32}};
  sim_set_modes(modes, 3);
  EXPECT_EQ(tarn_test::run_win_main(at_picture, &soak), 0);

  ASSERT_GE(soak.late.live_blocks, 0) << "the last point was never reached";
  EXPECT_EQ(soak.late.live_blocks, soak.early.live_blocks);
  EXPECT_EQ(soak.late.resident_kib, soak.early.resident_kib);

  // Between the points only key reads wrote, three lines each.
  const std::vector<std::string> all = tarn_test::log_messages();
  const std::vector<std::string> added(
      all.begin() + static_cast<std::ptrdiff_t>(soak.early.log_lines - 1),
      all.begin() + static_cast<std::ptrdiff_t>(soak.late.log_lines - 1));
  ASSERT_EQ(added.size() % 3, 0u);
  const size_t reads = added.size() / 3;
  EXPECT_GT(reads, 0u);
  EXPECT_LE(reads, soak.keys_sent);
  for (size_t i = 0; i < reads; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(added[3 * i], "ddraw keyboard-wait-key called");
    EXPECT_EQ(added[3 * i + 1].rfind("(wrKbGet) key is ", 0), 0u) << added[3 * i + 1];
    EXPECT_NE(added[3 * i + 1], "(wrKbGet) key is 2000");
    EXPECT_EQ(added[3 * i + 2], "ddraw keyboard-flush called");
  }
  std::printf(
      "soak: %llu frames; at frame %llu: %lld live blocks, %ld KiB resident; at frame %llu: %lld "
      "live blocks, %ld KiB resident; %zu key reads logged between them\n",
      static_cast<unsigned long long>(sim_frames()),
      static_cast<unsigned long long>(soak.early.frame),
      static_cast<long long>(soak.early.live_blocks), soak.early.resident_kib,
      static_cast<unsigned long long>(soak.late.frame),
      static_cast<long long>(soak.late.live_blocks), soak.late.resident_kib, reads);
}

// The process's CPU time: what other programs do on the machine counts little.
double cpu_us() {
  timespec now = {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// One churn: warm_up cycles, then measured ones, each timed in CPU time.
struct Churn {
  uint64_t warm_up = 0, measured = 0;
  long resident_after_warm_up = 0, resident_at_end = 0;
  int64_t blocks_after_warm_up = 0, blocks_at_end = 0;
  double first_median_us = 0, last_median_us = 0;  // of the first and last `window` measured

  void run(const std::function<void()>& cycle, uint64_t window) {
    for (uint64_t i = 0; i < warm_up; i++) cycle();
    resident_after_warm_up = resident_kib();
    blocks_after_warm_up = tarn_test::live_blocks();
    std::vector<double> us;
    us.reserve(measured);  // before measuring: the measuring must not grow
    for (uint64_t i = 0; i < measured; i++) {
      const double start = cpu_us();
      cycle();
      us.push_back(cpu_us() - start);
    }
    resident_at_end = resident_kib();
    blocks_at_end = tarn_test::live_blocks();
    first_median_us = median(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(window));
    last_median_us = median(us.end() - static_cast<std::ptrdiff_t>(window), us.end());
  }

  static double median(std::vector<double>::iterator from, std::vector<double>::iterator to) {
    std::vector<double> part(from, to);
    std::nth_element(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(part.size() / 2),
                     part.end());
    return part[part.size() / 2];
  }

  void check(const char* name) const {
    SCOPED_TRACE(name);
    EXPECT_LE(resident_at_end - resident_after_warm_up, 4096) << "KiB added";
    EXPECT_EQ(blocks_at_end, blocks_after_warm_up);
    // Medians of the same run: a walk of what is gone would grow them by
    // whole factors; a quarter allows for the machine's noise.
    EXPECT_LE(last_median_us, first_median_us * 1.25);
    std::printf(
        "%s: %llu cycles after %llu; %ld KiB resident after the warm-up, %ld KiB at the end "
        "(%+ld); %lld live blocks, then %lld; median cycle %.1f us first, %.1f us last of CPU time "
        "(%.2f)\n",
        name, static_cast<unsigned long long>(measured), static_cast<unsigned long long>(warm_up),
        resident_after_warm_up, resident_at_end, resident_at_end - resident_after_warm_up,
        static_cast<long long>(blocks_after_warm_up), static_cast<long long>(blocks_at_end),
        first_median_us, last_median_us, last_median_us / first_median_us);
  }
};

uint64_t churn_cycles() {
  const char* cycles = std::getenv("TARN_SOAK_CYCLES");
  return cycles != nullptr ? std::strtoull(cycles, nullptr, 10) : 2000;
}

class ProgramChurn : public tarn_test::Backend {
 protected:
  void SetUp() override {
    tarn_test::Backend::SetUp();
    frame = wrNewFrame(32, 20);
    wrFramePixels(frame)[0] = 0xFFFFFF;
  }
  void TearDown() override { wrFreeFrame(frame); }
  wrFrame* frame = nullptr;
};

TEST_F(ProgramChurn, DisplaysOpenedShownAndFreedHoldNothing) {
  Churn churn;
  churn.warm_up = 200;
  churn.measured = churn_cycles();
  ASSERT_GE(churn.measured, 400u);
  churn.run(
      [this] {
        wrDisplay* d = wrNewDisplay(320, 240, "churn");
        wrShowFrame(d, frame);
        wrFreeDisplay(d);
      },
      200);
  EXPECT_EQ(sim_take_census().windows, 0u);
  churn.check("display churn");
}

TEST_F(ProgramChurn, FullscreenSetAndResetHoldsNothing) {
  wrDisplay* d = open_display();
  Churn churn;
  churn.warm_up = 30;
  churn.measured = std::max<uint64_t>(churn_cycles() * 3 / 20, 100);  // 300 for 2,000
  churn.run(
      [&] {
        wrSay("display-set-fullscreen", d);
        wrShowFrame(d, frame);
        wrSay("display-reset-fullscreen");
      },
      churn.measured / 4);
  EXPECT_TRUE(is_live(window_of(d)));
  wrFreeDisplay(d);
  churn.check("fullscreen churn");
}

TEST_F(ProgramChurn, FramesMadeShownAndFreedHoldNothing) {
  wrDisplay* d = open_display();
  Churn churn;
  churn.warm_up = 200;
  churn.measured = churn_cycles();
  uint32_t side = 1;
  churn.run(
      [&] {
        side = side % 256 + 7;  // frames of many sizes
        wrFrame* f = wrNewFrame(side, 257 - side);
        wrShowFrame(d, f);
        wrFreeFrame(f);
      },
      200);
  wrFreeDisplay(d);
  churn.check("frame churn");
}

}  // namespace
