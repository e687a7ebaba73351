// Time on sim: a virtual performance counter in microseconds that only
// Sleep and sim_advance_clock move, from 0 at the reset.
#include <cstdint>

#include "fixture.h"

using namespace platform_test;

namespace {

int64_t counter() {
  LARGE_INTEGER count{};
  EXPECT_TRUE(QueryPerformanceCounter(&count));
  return count.QuadPart;
}

}  // namespace

using Time = Platform;

TEST_F(Time, TheCounterCountsMicrosecondsThatOnlySleepAndTheTestMove) {
  LARGE_INTEGER frequency{};
  EXPECT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 1000000);
  EXPECT_EQ(counter(), 0);
  Sleep(15);
  EXPECT_EQ(counter(), 15000);
  sim_advance_clock(7);
  Sleep(0);
  EXPECT_EQ(counter(), 15007);
  EXPECT_EQ(counter(), 15007);    // reading it does not move it
  sim_advance_clock(UINT64_MAX);  // it stops at the largest count
  Sleep(1);
  EXPECT_EQ(counter(), INT64_MAX);
  sim_reset();
  EXPECT_EQ(counter(), 0);
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));
  EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

TEST_F(Time, SleepDeliversNoInput) {
  open_shown("a");
  pump();
  seen();
  sim_key(VK_SPACE, 0, SIM_NOW);
  Sleep(100);
  EXPECT_EQ(seen(), Lines{});
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_KEYDOWN 0x20", "a WM_CHAR 0x20"}));
}
