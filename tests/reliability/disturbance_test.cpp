// The sample fullscreen while the platform disturbs it: surfaces lost before
// every k-th presentation, activation taken away and given back, a close
// request. The frames go on being drawn, and at the end the cursor is shown
// and the mode given back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend.h"
#include "platform.h"
#include "win_main.h"

namespace {

constexpr uint32_t white = 0xFFFFFF;

HWND popup() { return tarn_test::window_of_style(WS_POPUP); }
HWND display_window() { return tarn_test::window_of_style(WS_OVERLAPPEDWINDOW); }

// What the run saw, picture by picture of the popup.
struct Seen {
  std::function<void(Seen&)> at_each_picture;  // after the picture, with frames counted
  size_t pictures = 0;
  size_t without_dots = 0;  // pictures that do not show the frame's centre dots
  std::vector<int> cursor;  // the cursor counter after each picture
};

// The frame's centre dots (column 16 of rows 0, 2, ... 18) as the presenter
// scales the 32 x 20 frame onto the 320 x 240 mode: white in every frame the
// sample draws.
bool shows_dots(const uint32_t* rgb, int w, int h) {
  if (w != 320 || h != 240) return false;
  for (uint64_t y = 0; y < 240; y++) {
    if (y * 20 / 240 % 2 != 0) continue;
    for (uint64_t x = 0; x < 320; x++) {
      if (x * 32 / 320 == 16 && rgb[y * 320 + x] != white) return false;
    }
  }
  return true;
}

void watch(HWND window, const uint32_t* rgb, int w, int h, void* context) {
  if (window != popup()) return;
  Seen& seen = *static_cast<Seen*>(context);
  seen.pictures++;
  if (!shows_dots(rgb, w, h)) seen.without_dots++;
  seen.cursor.push_back(sim_cursor_count());
  if (seen.at_each_picture) seen.at_each_picture(seen);
}

class Disturbed : public tarn_test::Backend {
 protected:
  void SetUp() override {
    Backend::SetUp();
    const sim_mode modes[] = {{640, 480, 32}, {320, 240, 16}, {320, 240, 32}};
    sim_set_modes(modes, 3);
  }

  int run(Seen* seen) { return tarn_test::run_win_main(watch, seen); }

  // The cursor shown (its counter 0 or more) and the mode and objects given back.
  static void expect_given_back() {
    EXPECT_GE(sim_cursor_count(), 0);
    const sim_mode m = sim_current_mode();
    EXPECT_EQ(m.width, 640u);
    EXPECT_EQ(m.height, 480u);
    EXPECT_EQ(m.bits, 32u);
    const sim_census c = sim_take_census();
    EXPECT_EQ(c.windows + c.objects + c.surfaces + c.clippers, 0u);
  }
};

class LostSurfaces : public Disturbed, public testing::WithParamInterface<uint64_t> {};

TEST_P(LostSurfaces, BeforeEveryKthPresentationTheFramesGoOn) {
  const uint64_t k = GetParam();
  uint64_t losses = 0;
  Seen seen;
  seen.at_each_picture = [&](Seen&) {
    if (sim_frames() % k == 0) {
      sim_lose_surfaces();
      losses++;
    }
  };
  sim_key(VK_ESCAPE, 0, 40);
  EXPECT_EQ(run(&seen), 0);
  EXPECT_GE(losses, 40 / k);
  // Each loss is found and both surfaces restored before the next lock
  // (the last loss may come after the last presentation).
  EXPECT_GE(sim_calls_of("IDirectDrawSurface::Restore"), 2 * (losses - 1));
  EXPECT_GE(seen.pictures, 40u);
  EXPECT_EQ(seen.without_dots, 0u) << "a picture was drawn from a surface left lost";
  expect_given_back();
}

INSTANTIATE_TEST_SUITE_P(EveryKth, LostSurfaces, testing::Values(1, 2, 3, 7),
                         testing::PrintToStringParamName());

// Activation is taken from the popup at frame 6 and given back at frame 12.
struct Activation {
  const char* name;
  std::function<void()> take;  // scheduled now
  std::function<void()> give_back;
};

void PrintTo(const Activation& a, std::ostream* os) { *os << a.name; }

class Focus : public Disturbed, public testing::WithParamInterface<Activation> {};

TEST_P(Focus, TakenAndGivenBackWhileFullscreen) {
  const Activation& a = GetParam();
  Seen seen;
  seen.at_each_picture = [&](Seen&) {
    if (sim_frames() == 6) a.take();
    if (sim_frames() == 12) a.give_back();
  };
  sim_key(VK_ESCAPE, 0, 30);
  EXPECT_EQ(run(&seen), 0);
  ASSERT_GE(seen.cursor.size(), 20u);
  EXPECT_EQ(seen.cursor[2], -1);   // hidden while fullscreen and active
  EXPECT_EQ(seen.cursor[18], -1);  // hidden again once it is back
  EXPECT_EQ(seen.without_dots, 0u);
  expect_given_back();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Focus,
    testing::Values(Activation{"PopupMadeInactive",
                               [] { sim_activate(popup(), WA_INACTIVE, 0, SIM_NOW); },
                               [] { sim_activate(popup(), WA_ACTIVE, 0, SIM_NOW); }},
                    Activation{"DisplayWindowActivated",
                               [] { sim_activate(display_window(), WA_ACTIVE, 0, SIM_NOW); },
                               [] { sim_activate(popup(), WA_ACTIVE, 0, SIM_NOW); }},
                    Activation{"MinimisedAndRestored",
                               [] { sim_activate(popup(), WA_INACTIVE, 1, SIM_NOW); },
                               [] { sim_activate(popup(), WA_ACTIVE, 0, SIM_NOW); }}),
    testing::PrintToStringParamName());

TEST_F(Disturbed, TheCursorShowsWhileThePopupIsInactive) {
  Seen seen;
  seen.at_each_picture = [&](Seen&) {
    if (sim_frames() == 6) sim_activate(popup(), WA_INACTIVE, 0, SIM_NOW);
  };
  sim_key(VK_ESCAPE, 0, 12);
  EXPECT_EQ(run(&seen), 0);
  ASSERT_GE(seen.cursor.size(), 10u);
  EXPECT_EQ(seen.cursor[9], 0);
  EXPECT_EQ(seen.without_dots, 0u);
  expect_given_back();
}

class CloseRequest : public Disturbed, public testing::WithParamInterface<bool> {};

TEST_P(CloseRequest, WhileFullscreenEndsTheSampleCleanly) {
  const bool to_popup = GetParam();
  Seen seen;
  seen.at_each_picture = [&](Seen&) {
    if (sim_frames() == 6) sim_close(to_popup ? popup() : display_window(), SIM_NOW);
  };
  EXPECT_EQ(run(&seen), 0);
  EXPECT_GE(seen.pictures, 6u);
  EXPECT_EQ(seen.without_dots, 0u);
  expect_given_back();
}

INSTANTIATE_TEST_SUITE_P(ToEitherWindow, CloseRequest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "Popup" : "DisplayWindow");
                         });

}  // namespace
