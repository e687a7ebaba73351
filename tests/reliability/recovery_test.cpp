// Failures that must not outlast themselves: a display whose set-up failed is
// given back whole by its free or by a retry in place, a free whose verb cannot run leaves the
// display whole, a registry that could not be made is made again, a second
// window for one display is refused, an address handed out again names no
// stale window, and key calls whose verb cannot run read no result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Win/Win.h"
#include "alloc_fault.h"
#include "backend.h"
#include "log.h"

namespace {

using Lines = std::vector<std::string>;

class Recovery : public tarn_test::Backend {
 protected:
  static size_t census_total() {
    const sim_census c = sim_take_census();
    return c.windows + c.objects + c.surfaces + c.clippers;
  }
};

struct FailedStep {
  const char* name;
  const char* operation;
  int nth;
  intptr_t result;
  sim_census left;  // what the set-up made before the step
};

void PrintTo(const FailedStep& s, std::ostream* os) { *os << s.name; }

class FailedSetUp : public Recovery, public testing::WithParamInterface<FailedStep> {};

TEST_P(FailedSetUp, IsGivenBackWholeByTheDisplaysFree) {
  const FailedStep& step = GetParam();
  sim_fail(step.operation, step.nth, step.result);
  wrDisplay* d = wrNewDisplay(320, 240, "failed");
  ASSERT_EQ(wrError(), 200);
  // Right after the failure, what it made stays, as before.
  const sim_census left = sim_take_census();
  EXPECT_EQ(left.windows, step.left.windows);
  EXPECT_EQ(left.objects, step.left.objects);
  EXPECT_EQ(left.surfaces, step.left.surfaces);
  EXPECT_EQ(left.clippers, step.left.clippers);
  wrSay("display-get-HWND", d);
  EXPECT_EQ(wrSayPointer(), nullptr);

  const size_t mark = tarn_test::log_messages().size();
  wrFreeDisplay(d);
  EXPECT_EQ(census_total(), 0u);
  const Lines lines = tarn_test::log_since(mark);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "ddraw display-free called: display " + tarn_test::address_text(d));
  EXPECT_EQ(lines[2], "im aliveA");  // the one teardown gives it back
  EXPECT_EQ(lines.back(), "LEAVING: wrFreeDisplay ----------------------------------------------");
}

TEST_P(FailedSetUp, IsGivenBackByARetryInPlaceThatMakesTheDisplayAgain) {
  const FailedStep& step = GetParam();
  sim_fail(step.operation, step.nth, step.result);
  wrDisplay* d = wrNewDisplay(320, 240, "failed");
  ASSERT_EQ(wrError(), 200);
  const HWND failed_window = tarn_test::window_of_style(WS_OVERLAPPEDWINDOW);
  ASSERT_NE(failed_window, nullptr);

  EXPECT_EQ(wrSay("display-new", d, 200, 100, "again"), 0);
  EXPECT_EQ(wrError(), 0);
  const sim_census made = sim_take_census();  // one display's, no more
  EXPECT_EQ(made.windows, 1u);
  EXPECT_EQ(made.objects, 1u);
  EXPECT_EQ(made.surfaces, 2u);
  EXPECT_EQ(made.clippers, 1u);
  EXPECT_FALSE(is_live(failed_window));
  EXPECT_NE(window_of(d), nullptr);
  EXPECT_EQ(d->width, 200u);
  wrFreeDisplay(d);
  EXPECT_EQ(census_total(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedSetUp,
    testing::Values(
        FailedStep{"Object", "DirectDrawCreate", 1, DDERR_GENERIC, {1, 0, 0, 0, 0}},
        FailedStep{
            "Level", "IDirectDraw::SetCooperativeLevel", 1, DDERR_INVALIDPARAMS, {1, 1, 0, 0, 0}},
        FailedStep{"Primary", "IDirectDraw::CreateSurface", 1, DDERR_OUTOFMEMORY, {1, 1, 0, 0, 0}},
        FailedStep{"Clipper", "IDirectDraw::CreateClipper", 1, DDERR_OUTOFMEMORY, {1, 1, 1, 0, 0}},
        FailedStep{"ClipperWindow",
                   "IDirectDrawClipper::SetHWnd",
                   1,
                   DDERR_INVALIDPARAMS,
                   {1, 1, 1, 1, 0}},
        FailedStep{"ClipperSurface",
                   "IDirectDrawSurface::SetClipper",
                   1,
                   DDERR_INVALIDPARAMS,
                   {1, 1, 1, 1, 0}},
        FailedStep{
            "Back", "IDirectDraw::CreateSurface", 2, DDERR_OUTOFVIDEOMEMORY, {1, 1, 1, 1, 0}},
        FailedStep{
            "Format", "IDirectDrawSurface::GetPixelFormat", 1, DDERR_GENERIC, {1, 1, 2, 1, 0}}),
    testing::PrintToStringParamName());

TEST_F(Recovery, AFailedSetUpsWindowIsGoneWithItsKeys) {
  sim_set_screen(640, 480, 8);  // no surface format to draw on
  wrDisplay* d = wrNewDisplay(320, 240, "failed");
  ASSERT_STREQ(wrErrorText(), "No valid surface pixel format");
  EXPECT_EQ(sim_take_census().windows, 1u);  // on the screen, as the failure leaves it
  wrFreeDisplay(d);
  EXPECT_EQ(census_total(), 0u);
  EXPECT_EQ(wrKbGet(), WR_KEY_OTHER);  // no display left: no waiting
}

// A display whose set-up failed after its window was made is a display still
// (its free is the caller's to make): what its window receives names it, and
// a wait for events sees it, beside a display that works or alone. So does
// what a fullscreen switch that failed the same way left on top.
TEST_F(Recovery, AHalfMadeDisplaysWindowBringsItsEventsToTheWait) {
  enum class HalfMade { BesideAWorkingDisplay, Alone, FullscreenSwitch };
  for (const HalfMade kind : {HalfMade::BesideAWorkingDisplay, HalfMade::Alone,
                              HalfMade::FullscreenSwitch}) {
    SCOPED_TRACE(static_cast<int>(kind));
    wrDisplay* working = kind != HalfMade::Alone ? open_display() : nullptr;
    sim_fail("IDirectDraw::CreateSurface", 2, DDERR_OUTOFVIDEOMEMORY);
    wrDisplay* half_made = nullptr;
    if (kind == HalfMade::FullscreenSwitch) {
      wrSay("display-set-fullscreen", working);
      half_made = working;
    } else {
      half_made = wrNewDisplay(200, 100, "half made");
      ASSERT_STREQ(wrErrorText(), "Cannot create offscreen surface");
    }
    wrEvent event;
    while (wrNextEvent(&event) == 1) {
    }
    sim_key(VK_SPACE, 0, SIM_AT_NEXT_WAIT);  // to the focus: the half-made window
    ASSERT_EQ(wrWaitEvent(&event), 1);
    EXPECT_EQ(event.type, WR_EVENT_KEY_DOWN);
    EXPECT_EQ(event.display, half_made);
    EXPECT_EQ(event.code, WR_KEY_SPACE);
    // The key wait counts only the displays' windows: alone, the half-made
    // one answers 9999, which replaces even a pending code.
    EXPECT_EQ(wrKbGet(), kind == HalfMade::Alone ? WR_KEY_OTHER : WR_KEY_SPACE);
    wrSay("display-reset-fullscreen");
    if (half_made != working) wrFreeDisplay(half_made);
    if (working != nullptr) wrFreeDisplay(working);
    EXPECT_EQ(census_total(), 0u);
  }
}

TEST_F(Recovery, NoMemoryForTheListOfDisplaysIsTriedAgain) {
  // The first display's allocations: its record, wrSay's list and four
  // members, then the registry.
  tarn_test::fail_allocation(7);
  wrDisplay* first = wrNewDisplay(320, 240, "first");
  const Lines lines = tarn_test::log_messages();
  EXPECT_NE(std::find(lines.begin(), lines.end(), " ASSERTION FAILED `l != NULL'"), lines.end());
  EXPECT_EQ(wrError(), 0);
  wrDisplay* second = open_display();
  EXPECT_EQ(__wlist_size(ddraw_windows), 2u);
  EXPECT_NE(window_of(first), nullptr);
  EXPECT_NE(window_of(second), nullptr);
  wrFreeDisplay(first);
  wrFreeDisplay(second);
}

TEST_F(Recovery, NoMemoryForTheRecordOfAWindowIsGivenBackByTheFree) {
  // The record's allocation comes after the display's record, wrSay's list,
  // its four members and the registry.
  tarn_test::fail_allocation(8);
  wrDisplay* d = wrNewDisplay(320, 240, "t");
  EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);
  EXPECT_EQ(sim_take_census().surfaces, 2u);
  wrFreeDisplay(d);
  EXPECT_EQ(census_total(), 0u);
}

TEST_F(Recovery, AFreeWhoseVerbCannotRunLeavesTheDisplayWhole) {
  wrDisplay* d = open_display();
  HWND hwnd = window_of(d);
  tarn_test::fail_allocation(1);  // display-free's argument list
  EXPECT_EQ(wrFreeDisplay(d), 0);
  EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);
  EXPECT_TRUE(is_live(hwnd));
  wrFrame* f = wrNewFrame(32, 20);
  const uint64_t blits = sim_calls_of("IDirectDrawSurface::Blt");
  wrShowFrame(d, f);  // still a display
  EXPECT_GT(sim_calls_of("IDirectDrawSurface::Blt"), blits);
  wrFreeDisplay(d);
  EXPECT_FALSE(is_live(hwnd));
  EXPECT_EQ(census_total(), 0u);
  wrFreeFrame(f);
}

TEST_F(Recovery, ASecondWindowForOneDisplayIsRefused) {
  wrDisplay* d = open_display();
  HWND hwnd = window_of(d);
  const uint64_t calls = sim_call_count();
  const size_t mark = tarn_test::log_messages().size();
  wrSay("display-new", d, 640, 480, "again");
  EXPECT_EQ(tarn_test::log_since(mark),
            (Lines{"ddraw display-new called: display " + tarn_test::address_text(d) +
                       ", 640x480 title `again'",
                   "(__wr_error) setting error to 0xC8",
                   "(__wr_text) setting error text to `Cannot create window'"}));
  EXPECT_EQ(sim_call_count(), calls);
  EXPECT_EQ(window_of(d), hwnd);
  EXPECT_EQ(d->width, 320u);
  wrFreeDisplay(d);
  EXPECT_EQ(census_total(), 0u);
}

TEST_F(Recovery, AnAddressHandedOutAgainNamesNoStaleWindow) {
  wrDisplay* freed = open_display();
  wrFreeDisplay(freed);
  sim_fail("CreateWindowExA", 1, 0);
  // The C library usually hands the freed record's place out again (not
  // under the address sanitizer); either way the failed display has no window.
  wrDisplay* failed = wrNewDisplay(320, 240, "failed");
  ASSERT_EQ(wrError(), 200);
  wrSay("display-get-HWND", failed);
  EXPECT_EQ(wrSayPointer(), nullptr);
  EXPECT_EQ(ddraw_display_window(failed), nullptr);
  wrFreeDisplay(failed);
}

TEST_F(Recovery, KeyCallsWhoseVerbCannotRunReadNoKey) {
  wrDisplay* d = open_display();
  sim_key(VK_ESCAPE, 0, SIM_NOW);
  ASSERT_EQ(wrKbQuit(), 1);
  struct Case {
    const char* name;
    int (*call)();
  } cases[] = {{"wrKbHit", wrKbHit}, {"wrKbQuit", wrKbQuit}, {"wrKbGet", wrKbGet}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tarn_test::fail_allocation(1);  // the verb's argument list
    EXPECT_EQ(c.call(), WR_KEY_NONE);
    tarn_test::fail_allocation(0);
    EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);
  }
  EXPECT_EQ(wrKbGet(), WR_KEY_QUIT);  // the key stayed pending
  wrFreeDisplay(d);
}

}  // namespace
