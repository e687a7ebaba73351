// Screens of high density on sim: the back end declares itself aware of each
// screen's density at its first display, by the newest call the platform
// has, and a change of density is an event of each display, whose drawing
// area keeps its size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend.h"
#include "event_text.h"

namespace {

using Lines = std::vector<std::string>;

class Dpi : public tarn_test::Backend {
 protected:
  static Lines taken() {
    Lines lines;
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
      lines.push_back(tarn_test::event_text(e));
    }
    return lines;
  }
};

// Each platform's newest call first; a call that is missing (no module, no
// such call in it) leaves it to the older ones.
TEST_F(Dpi, TheFirstDisplayDeclaresAwarenessByTheNewestCallThereIs) {
  const struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> missing;  // operations failed: which call
    const char* want;
  } cases[] = {
      {"every call there", {}, "SetProcessDpiAwarenessContext"},
      {"no context call (8.1)", {{"GetProcAddress", 1}}, "SetProcessDpiAwareness"},
      {"no user32", {{"LoadLibraryA", 1}}, "SetProcessDpiAwareness"},
      {"neither newer call (Vista)", {{"GetProcAddress", 1}, {"LoadLibraryA", 2}},
       "SetProcessDPIAware"},
      {"none", {{"GetProcAddress", 1}, {"GetProcAddress", 2}, {"GetProcAddress", 3}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim_reset();
    sim_set_dpi(144);
    for (const auto& [operation, nth] : c.missing) sim_fail(operation, nth, 0);
    EXPECT_EQ(sim_dpi_awareness(), nullptr);
    wrDisplay* d = open_display();
    if (c.want == nullptr) {
      EXPECT_EQ(sim_dpi_awareness(), nullptr);
      EXPECT_EQ(wrDisplayDpi(d), 96u);  // scaled as a bitmap: the platform answers 96
    } else {
      EXPECT_STREQ(sim_dpi_awareness(), c.want);
      EXPECT_EQ(wrDisplayDpi(d), 144u);
    }
  }
}

// Declared once: a second display makes none of the calls again.
TEST_F(Dpi, OnlyTheFirstDisplayDeclares) {
  open_display();
  const uint64_t loads = sim_calls_of("LoadLibraryA");
  EXPECT_EQ(sim_calls_of("SetProcessDpiAwarenessContext"), 1u);
  open_display();
  EXPECT_EQ(sim_calls_of("LoadLibraryA"), loads);
  EXPECT_EQ(sim_calls_of("SetProcessDpiAwarenessContext"), 1u);
}

// A program that declared its own awareness first keeps it.
TEST_F(Dpi, TheProgramsOwnDeclarationStands) {
  const auto system_aware = reinterpret_cast<BOOL(WINAPI*)(void)>(
      reinterpret_cast<void (*)()>(GetProcAddress(LoadLibraryA("USER32.DLL"), "SetProcessDPIAware")));
  ASSERT_NE(system_aware, nullptr);
  sim_set_dpi(120);
  system_aware();
  wrDisplay* d = open_display();
  EXPECT_STREQ(sim_dpi_awareness(), "SetProcessDPIAware");
  sim_set_dpi(144);
  EXPECT_EQ(wrDisplayDpi(d), 120u);  // the system's density as it declared
  EXPECT_EQ(taken(), Lines{"focus 1"});  // and no DPI event: it is not per monitor
}

// Each display hears the change once, in its window's order; its drawing area
// and window stay as they were, and the same density again is no change.
TEST_F(Dpi, AChangeOfDensityIsAnEventOfEachDisplayWhichKeepsItsSize) {
  wrDisplay* first = open_display(320, 240);
  wrDisplay* second = open_display(200, 100);
  wrFrame* f = wrNewFrame(32, 20);
  wrShowFrame(first, f);
  taken();
  const sim_window before = window_info(window_of(first));
  uint32_t w0 = 0, h0 = 0;
  wrDisplaySize(first, &w0, &h0);

  sim_set_dpi(144);
  wrEvent e;
  ASSERT_EQ(wrNextEvent(&e), 1);
  EXPECT_EQ(e.type, WR_EVENT_DPI);
  EXPECT_EQ(e.dpi, 144u);
  EXPECT_EQ(e.x, -1);
  const wrDisplay* heard_first = e.display;
  ASSERT_EQ(wrNextEvent(&e), 1);
  EXPECT_EQ(tarn_test::event_text(e), "dpi 144");
  EXPECT_NE(e.display, heard_first);
  EXPECT_TRUE((heard_first == first && e.display == second) ||
              (heard_first == second && e.display == first));
  EXPECT_EQ(taken(), Lines{});  // no resize

  const sim_window after = window_info(window_of(first));
  EXPECT_EQ(after.rect.right - after.rect.left, before.rect.right - before.rect.left);
  EXPECT_EQ(after.client.bottom - after.client.top, before.client.bottom - before.client.top);
  uint32_t w1 = 0, h1 = 0;
  wrDisplaySize(first, &w1, &h1);
  EXPECT_EQ(w1, w0);
  EXPECT_EQ(h1, h0);
  EXPECT_EQ(wrDisplayDpi(first), 144u);

  sim_set_dpi(144);
  EXPECT_EQ(taken(), Lines{});
  sim_set_dpi(0);  // back to 96
  EXPECT_EQ(taken(), (Lines{"dpi 96", "dpi 96"}));
  wrFreeFrame(f);
}

// Fullscreen the display hears it once, through the window that shows it.
TEST_F(Dpi, AFullscreenDisplayHearsItOnce) {
  wrDisplay* d = open_display();
  ASSERT_EQ(wrSetFullscreen(d, 1), 0);
  taken();
  sim_set_dpi(192);
  EXPECT_EQ(taken(), Lines{"dpi 192"});
}

}  // namespace
