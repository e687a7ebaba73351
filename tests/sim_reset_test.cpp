// A user's tests of a program, several in one process, each starting with
// sim_reset as README shows. CTest runs this program whole, in one process:
// every run of the sample after a reset must write the log a fresh process
// writes, whatever the test before it left behind.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "log.h"
#include "platform.h"
#include "sim.h"
#include "tarn.h"

namespace {

// The log with its addresses and handles masked: they differ from run to run.
std::vector<std::string> masked_log() {
  static const std::regex address("\\b0x[0-9a-fA-F]+");
  std::vector<std::string> lines = tarn_test::raw_log();
  for (std::string& line : lines) line = std::regex_replace(line, address, "0x?");
  return lines;
}

// README's pattern: a fresh platform, Escape after 100 frames, the program.
std::vector<std::string> run_the_sample() {
  sim_reset();
  sim_key(VK_ESCAPE, 0, 100);
  char command_line[] = "";
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOW), 0);
  return masked_log();
}

// The log of the first run in this process: that of a fresh process.
std::vector<std::string> first_log;

void expect_the_log_of_a_fresh_process(const std::vector<std::string>& log) {
  if (first_log.empty()) first_log = log;
  ASSERT_GT(log.size(), 50u);  // the sample ran: a display made, framed and freed
  EXPECT_EQ(log.front().rfind("TARN 0.2.2 Src/Debug.cpp compiled ", 0), 0u);
  EXPECT_EQ(log, first_log);
}

TEST(TestsInOneProcess, TheFirstRunsTheSample) {
  expect_the_log_of_a_fresh_process(run_the_sample());
}

TEST(TestsInOneProcess, TheNextRunsItAgain) { expect_the_log_of_a_fresh_process(run_the_sample()); }

wrDisplay* left_open = nullptr;

// A test that ends in the middle of things: a display shown fullscreen, one
// whose set-up failed, a key pending, events queued, an error standing.
TEST(TestsInOneProcess, OneLeavesEverythingOpen) {
  sim_reset();
  left_open = wrNewDisplay(320, 240, "left open");
  ASSERT_EQ(wrError(), 0);
  wrSay("display-set-fullscreen", left_open);
  sim_fail("IDirectDraw::CreateSurface", 1, DDERR_OUTOFMEMORY);
  wrNewDisplay(200, 100, "half made");
  EXPECT_EQ(wrError(), WR_ERROR_BACKEND);
  sim_key('A', 0, SIM_NOW);
  sim_key(VK_SPACE, 0, SIM_NOW);
  EXPECT_EQ(wrKbHit(), 1);
  wrPace(1);
  wrPace(1);
}

TEST(TestsInOneProcess, TheOneAfterItRunsTheSampleAsAFreshProcess) {
  expect_the_log_of_a_fresh_process(run_the_sample());
  wrEvent event;
  EXPECT_EQ(wrNextEvent(&event), 0);  // nothing of the earlier tests' displays
  EXPECT_EQ(wrKbHit(), 0);
  EXPECT_EQ(wrEventsDropped(), 0u);
  // A display of before the reset names nothing of the new platform.
  wrDisplay* now_open = wrNewDisplay(100, 100, "now");
  wrFreeDisplay(left_open);
  EXPECT_EQ(sim_take_census().windows, 1u);
  wrFreeDisplay(now_open);
  EXPECT_EQ(sim_take_census().windows, 0u);
}

}  // namespace
