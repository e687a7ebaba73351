// A long run of the sample fullscreen, with lost surfaces, activation changes
// and storms of keys mixed in. Between an early and the last measuring point
// the tracked allocator's live blocks and the process's resident memory stay
// the same, and the log grows by exactly the three lines of each key read
// (the running animation writes nothing).
//
// Not part of the default test run (label "soak"). TARN_SOAK_FRAMES sets the
// length (100,000 frames unless given); the early point is frame 10,000, or
// half the length for a shorter run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

}  // namespace
