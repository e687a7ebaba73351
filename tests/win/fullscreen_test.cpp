#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Debug.h"
#include "Error.h"
#include "Win/Win.h"
#include "alloc_fault.h"
#include "backend.h"
#include "log.h"

using tarn_test::join;
using tarn_test::log_messages;
using tarn_test::log_since;
using Lines = std::vector<std::string>;
using tarn_test::error_cleared;

namespace {

// The index in this list is the handle the log prints. The 8-bit mode is discarded, so accepted
// mode 3 carries handle 4. A 320x240 display has two modes of its size to choose from, and the
// 32-bit one, handle 2, is expected to win over handle 1.
const sim_mode adapter_modes[] = {
    {640, 480, 16}, {320, 240, 16}, {320, 240, 32}, {320, 240, 8}, {800, 600, 32},
};

// Gives the adapter a known mode list on top of the common back-end set-up. Tests that need other
// modes replace the list before they switch.
class Fullscreen : public tarn_test::Backend {
 protected:
  void SetUp() override {
    Backend::SetUp();
    sim_set_modes(adapter_modes, std::size(adapter_modes));
  }

  // Null both before a switch and after a failed one. A test that needs the handle after a reset
  // or a free must save it first, since full_win is null by then.
  static HWND popup() { return full_win != nullptr ? full_win->hwnd : nullptr; }

  // Compares the depth as well as the size, since the list holds 320x240 at three depths.
  static bool is_current(uint32_t w, uint32_t h, uint32_t bits) {
    const sim_mode m = sim_current_mode();
    return m.width == w && m.height == h && m.bits == bits;
  }
};

}  // namespace

TEST_F(Fullscreen, SwitchSetsTheBestModeAndShowsTheDisplayThere) {
  wrDisplay* d = open_display(320, 240);
  const int cursor = sim_cursor_count();
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrSay("display-set-fullscreen", d), 0);
  EXPECT_EQ(log_since(mark),
            join({{"ddraw display-set-fullscreen called: display " + tarn_test::address_text(d),
                   "(ddraw_full_display_init) accepting mode (0) 640x480 bits 16 pitch 1280",
                   "(ddraw_full_display_init) accepting mode (1) 320x240 bits 16 pitch 640",
                   "(ddraw_full_display_init) accepting mode (2) 320x240 bits 32 pitch 1280",
                   "(ddraw_full_display_init) discarding mode (3) 320x240 bits 8 pitch 320",
                   "(ddraw_full_display_init) accepting mode (4) 800x600 bits 32 pitch 3200",
                   "(ddraw_full_display_init) total modes 5, accepted modes 4",
                   "(match_best_mode) screen modes = 4",
                   "(match_best_mode) mode 0 = 640x480 bits 2 handle 0",
                   "(match_best_mode) mode 1 = 320x240 bits 2 handle 1",
                   "(match_best_mode) mode 2 = 320x240 bits 4 handle 2",
                   "(match_best_mode) mode 3 = 800x600 bits 4 handle 4",
                   "(ddraw_full_display_init) match mode handle 2",
                   "(ddraw_full_display_init) match mode is 320x240x32"},
                  error_cleared,
                  error_cleared}));
  EXPECT_EQ(wrError(), 0);
  EXPECT_TRUE(is_current(320, 240, 32));
  ASSERT_NE(full_win, nullptr);
  EXPECT_EQ(full_orig_win, ddraw_display_window(d));
  EXPECT_EQ(full_win->width, 320u);
  EXPECT_EQ(full_win->height, 240u);
  EXPECT_EQ(full_win->bpp, 32u);
  EXPECT_EQ(sim_cursor_count(), cursor - 1);

  const sim_window info = window_info(popup());
  EXPECT_EQ(info.style, WS_POPUP);
  EXPECT_EQ(info.ex_style, WS_EX_TOPMOST);
  EXPECT_STREQ(info.title, "fullscreen");
  EXPECT_EQ(info.rect.left, 0);
  EXPECT_EQ(info.rect.right, 320);  // made to cover the new screen
  EXPECT_EQ(info.rect.bottom, 240);
  sim_window windows[4];
  ASSERT_EQ(sim_windows(windows, 4), 2u);
  EXPECT_EQ(windows[0].hwnd, popup());  // topmost

  // Frames now fill the fullscreen window at the mode's size.
  wrFrame* f = wrNewFrame(32, 20);
  for (uint32_t i = 0; i < 640; i++) wrFramePixels(f)[i] = i;
  ddraw_pump_messages(nullptr);  // the repaints the mode change asked for
  const uint64_t blits = sim_calls_of("IDirectDrawSurface::Blt");
  wrShowFrame(d, f);
  EXPECT_EQ(sim_calls_of("IDirectDrawSurface::Blt"), blits + 1);
  int w = 0, h = 0;
  const std::vector<uint32_t> pixels = shown(popup(), &w, &h);
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 240);
  // Each frame pixel fills 10 x 12 pixels of the mode.
  for (uint32_t y : {0u, 11u, 12u, 239u})
    for (uint32_t x : {0u, 9u, 10u, 319u})
      EXPECT_EQ(pixels[y * 320 + x], y / 12 * 32 + x / 10) << x << "," << y;
  wrFreeFrame(f);
}

// Asked for 300x200, the choice is by area among modes that are large enough: 400x300 is 120000
// pixels against 196608 and 307200. It wins although it has 16 bits and the others 32, so size
// comes before depth. The fullscreen window then takes the mode's size, not the display's.
TEST_F(Fullscreen, NoModeOfTheSizeTakesTheSmallestLargerArea) {
  const sim_mode modes[] = {{640, 480, 32}, {400, 300, 16}, {512, 384, 32}};
  sim_set_modes(modes, 3);
  wrDisplay* d = open_display(300, 200);
  wrSay("display-set-fullscreen", d);
  EXPECT_TRUE(is_current(400, 300, 16));
  ASSERT_NE(full_win, nullptr);
  EXPECT_EQ(full_win->width, 400u);
  EXPECT_EQ(full_win->height, 300u);
  EXPECT_EQ(full_win->bpp, 16u);
}

TEST_F(Fullscreen, FifteenBitModeIsSetWithFifteenBits) {
  const sim_mode modes[] = {{320, 240, 15}};
  sim_set_modes(modes, 1);
  wrDisplay* d = open_display(320, 240);
  const size_t mark = log_messages().size();
  wrSay("display-set-fullscreen", d);
  const Lines lines = log_since(mark);
  EXPECT_EQ(lines.at(1), "(ddraw_full_display_init) accepting mode (0) 320x240 bits 15 pitch 640");
  // The depth in whole bytes comes out as 1 for 15 bits, although the pitch of 640 shows two bytes
  // per pixel. The mode must still be set with the exact 15, not with a depth rebuilt from the
  // bytes.
  EXPECT_EQ(lines.at(4), "(match_best_mode) mode 0 = 320x240 bits 1 handle 0");
  EXPECT_TRUE(is_current(320, 240, 15));
  ASSERT_NE(full_win, nullptr);
  EXPECT_EQ(full_win->bpp, 15u);
}

// A reset with nothing to undo and a switch while one stands both leave the platform alone. The
// refusal holds for the display already shown as well as for another one.
TEST_F(Fullscreen, SecondSwitchAndEmptyResetOnlyLog) {
  wrDisplay* d = open_display();
  wrDisplay* other = open_display();
  size_t mark = log_messages().size();
  EXPECT_EQ(wrSay("display-reset-fullscreen"), 0);
  EXPECT_EQ(log_since(mark), join({{"ddraw display-reset-fullscreen called"},
                                   error_cleared,
                                   {"ddraw display-reset-fullscreen ends"}}));
  wrSay("display-set-fullscreen", d);
  const uint64_t calls = sim_call_count();
  for (wrDisplay* any : {d, other}) {
    mark = log_messages().size();
    // An error is planted first so that the log shows the refused verb clearing it; 200 is the
    // 0xC8 of the expected line.
    __wr_error(200);
    wrSay("display-set-fullscreen", any);
    EXPECT_EQ(
        log_since(mark),
        join({{"(__wr_error) setting error to 0xC8",
               "ddraw display-set-fullscreen called: display " + tarn_test::address_text(any)},
              error_cleared}));
  }
  // The count was taken after the successful switch, so both refusals together made no platform
  // call.
  EXPECT_EQ(sim_call_count(), calls);
}

TEST_F(Fullscreen, ResetGoesBackToTheWindow) {
  wrDisplay* d = open_display();
  const int cursor = sim_cursor_count();
  wrSay("display-set-fullscreen", d);
  // Saved now because popup() returns null once the reset is done.
  HWND full = popup();
  const size_t mark = log_messages().size();
  wrSay("display-reset-fullscreen");
  const Lines lines = log_since(mark);
  EXPECT_EQ(lines.front(), "ddraw display-reset-fullscreen called");
  // Fourth from the end: after it come the two lines that clear the error and the closing line.
  EXPECT_EQ(lines.at(lines.size() - 4), "im alive--");
  EXPECT_EQ(lines.back(), "ddraw display-reset-fullscreen ends");
  EXPECT_EQ(full_win, nullptr);
  EXPECT_EQ(full_display, nullptr);
  EXPECT_FALSE(is_live(full));
  // The reset has to undo the one step the switch took on the cursor counter, or repeated switches
  // would drift.
  EXPECT_EQ(sim_cursor_count(), cursor);
  EXPECT_TRUE(is_current(640, 480, 32));  // the release gave the mode back

  wrFrame* f = wrNewFrame(32, 20);
  ddraw_pump_messages(nullptr);  // the repaints the mode change asked for
  const uint64_t blits = sim_calls_of("IDirectDrawSurface::Blt");
  wrShowFrame(d, f);  // to the display's own window again
  EXPECT_EQ(sim_calls_of("IDirectDrawSurface::Blt"), blits + 1);
  // The picture is now the client area of the display's own window, 310 x 210, with one value for
  // each pixel.
  EXPECT_EQ(shown(window_of(d)).size(), static_cast<size_t>(310 * 210));
  wrFreeFrame(f);

  wrSay("display-set-fullscreen", d);  // a new switch is allowed
  EXPECT_NE(full_win, nullptr);
}

// While one display is fullscreen, a frame for another is accepted and dropped without a platform
// call, and asking either display for its window gives the popup.
TEST_F(Fullscreen, OtherDisplaysDrawNothingAndShareTheHandle) {
  wrDisplay* d = open_display();
  wrDisplay* other = open_display();
  wrSay("display-set-fullscreen", d);
  wrFrame* f = wrNewFrame(32, 20);
  // Lets the show-frame verb log its call, so the single line below proves that the verb was
  // reached and did nothing more.
  __wr_set_debug_level(WR_LOG_DISPLAY);
  const uint64_t calls = sim_call_count();
  const size_t mark = log_messages().size();
  wrSay("display-show-frame", other, f);
  EXPECT_EQ(log_since(mark).size(), 1u);
  EXPECT_EQ(sim_call_count(), calls);
  for (wrDisplay* any : {d, other}) {
    wrSay("display-get-HWND", any);
    EXPECT_EQ(wrSayPointer(), static_cast<void*>(popup()));
  }
  wrFreeFrame(f);
}

// Freeing stands in for the reset: it must end the switch, restore the mode and the cursor, and
// clear full_display, or the next display would be refused.
TEST_F(Fullscreen, FreeingTheSwitchedDisplayEndsFullscreenForGood) {
  wrDisplay* d = open_display();
  // Both handles are kept from before the free, since afterwards neither can be asked of the
  // display.
  HWND own = window_of(d);
  const int cursor = sim_cursor_count();
  wrSay("display-set-fullscreen", d);
  HWND full = popup();
  const size_t mark = log_messages().size();
  wrFreeDisplay(d);
  const Lines lines = log_since(mark);
  // Two teardowns: the fullscreen window's, then the display's own.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "im aliveN"), 2);
  // Eight steps over the two teardowns report DD_OK; a lower count means that one failed or was
  // skipped.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "(ddraw_destroy_window) error = DD_OK"), 8);
  EXPECT_FALSE(is_live(full));
  EXPECT_FALSE(is_live(own));
  EXPECT_EQ(full_win, nullptr);
  EXPECT_EQ(sim_cursor_count(), cursor);
  EXPECT_TRUE(is_current(640, 480, 32));
  EXPECT_EQ(full_display, nullptr);  // nothing of the switch is left

  // A new display switches at once, with no reset first.
  wrDisplay* next = open_display();
  wrSay("display-set-fullscreen", next);
  EXPECT_NE(full_win, nullptr);
  EXPECT_EQ(full_display, next);
}

// A failed switch leaves what it made until its display is freed, which
// gives all of it back: the popup, the object with its level, the mode.
TEST_F(Fullscreen, FreeingTheDisplayOfAFailedSwitchGivesBackWhatItLeft) {
  wrDisplay* d = open_display(320, 240);
  // The second surface is the offscreen one, made after the mode has been set, so this failure
  // leaves a popup, an exclusive level and a changed mode behind.
  sim_fail("IDirectDraw::CreateSurface", 2, DDERR_OUTOFVIDEOMEMORY);
  wrSay("display-set-fullscreen", d);
  ASSERT_EQ(full_win, nullptr);
  EXPECT_TRUE(is_current(320, 240, 32));
  EXPECT_EQ(sim_take_census().exclusive, 1);
  // Read after the failure, so the check below is that the free itself does not move the counter.
  const int cursor = sim_cursor_count();
  wrFreeDisplay(d);
  const sim_census census = sim_take_census();
  // One sum covers four kinds of object: it is zero when none of them is left.
  EXPECT_EQ(census.windows + census.objects + census.surfaces + census.clippers, 0u);
  EXPECT_EQ(census.exclusive, 0);
  EXPECT_TRUE(is_current(640, 480, 32));
  EXPECT_EQ(sim_cursor_count(), cursor);
  EXPECT_EQ(full_display, nullptr);
  wrDisplay* next = open_display();
  wrSay("display-set-fullscreen", next);
  EXPECT_NE(full_win, nullptr);
}

TEST_F(Fullscreen, ActivationHidesAndShowsTheCursor) {
  wrDisplay* d = open_display();
  wrSay("display-set-fullscreen", d);
  // WM_ACTIVATE carries the state in the low word of wParam and the minimised flag in the high
  // word, which 1u << 16 sets. step is the change that one message makes to the cursor counter;
  // activation by a click or while minimised is expected to leave it as it is.
  struct Case {
    WPARAM state;
    int step;
  } cases[] = {
      {WA_ACTIVE, -1},
      {WA_INACTIVE, +1},
      {WA_CLICKACTIVE, 0},
      {WA_ACTIVE | (1u << 16), 0},
      {WA_INACTIVE | (1u << 16), +1},  // minimised on the way out: shown all the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Read anew for each case because the steps add up over the loop.
    const int before = sim_cursor_count();
    ddraw_window_proc(popup(), WM_ACTIVATE, c.state, 0);
    EXPECT_EQ(sim_cursor_count(), before + c.step);
  }
}

TEST_F(Fullscreen, PaintOfTheCoveredWindowRedrawsTheFullscreenWindow) {
  wrDisplay* d = open_display();
  wrSay("display-set-fullscreen", d);
  // The hook is a plain function pointer, so its lambda can capture nothing; the window to watch
  // and the count travel through the context pointer.
  struct Count {
    HWND window;
    int presents;
  } count = {popup(), 0};
  sim_set_present_hook(
      [](HWND window, const uint32_t*, int, int, void* context) {
        Count* c = static_cast<Count*>(context);
        // Presents to other windows are ignored, so the count proves that the popup was redrawn
        // although the paint message went to the window beneath it.
        if (window == c->window) c->presents++;
      },
      &count);
  EXPECT_EQ(ddraw_window_proc(window_of(d), WM_PAINT, 0, 0), 0);
  EXPECT_EQ(count.presents, 1);
  // The hook holds a pointer to the local count and must be gone before the test returns.
  sim_set_present_hook(nullptr, nullptr);
}

TEST_F(Fullscreen, OnlyADisplayWithAWindowCanSwitch) {
  // Makes the window creation inside wrNewDisplay fail, which leaves a display without a window.
  sim_fail("CreateWindowExA", 1, 0);
  wrDisplay* failed = wrNewDisplay(320, 240, "t");
  const uint64_t calls = sim_call_count();
  const size_t mark = log_messages().size();
  wrSay("display-set-fullscreen", failed);
  EXPECT_EQ(sim_call_count(), calls);  // nothing made
  EXPECT_EQ(
      log_since(mark),
      join({{"ddraw display-set-fullscreen called: display " + tarn_test::address_text(failed),
             "(__wr_error) setting error to 0xC8",
             "(__wr_text) setting error text to `Cannot create a fullscreen window'"},
            error_cleared}));
  // The display is recorded even though nothing was made, so this counts as a failed switch like
  // those below.
  EXPECT_EQ(full_display, failed);
}

// One failing step of the fullscreen switch.
struct SwitchFailure {
  // Also becomes the test's name suffix through PrintTo, so it must be unique and made of
  // characters GoogleTest accepts in a name.
  const char* name;
  // The value "8-bit modes only" is no call: the test takes it as a sign to replace the mode list
  // instead.
  const char* operation;  // made to fail on its nth call from the switch on
  int nth;
  // What the failing call returns: zero for a window handle, an error code for DirectDraw calls.
  intptr_t result;
  const char* text;
  // Some steps log the error code before its text and others after it; the test compares the exact
  // order.
  bool code_first;
  size_t windows_left;  // the display's own and, from step 5, the popup
  // True when the failure comes after SetDisplayMode has succeeded, so the new mode is still
  // standing.
  bool mode_changed;
};

// GoogleTest finds this by the argument's type and prints the parameter with it, which gives
// PrintToStringParamName its names.
void PrintTo(const SwitchFailure& c, std::ostream* os) { *os << c.name; }

class FullscreenFailure : public Fullscreen, public testing::WithParamInterface<SwitchFailure> {};

// For each failing step, checks that the verb hides the failure from wrError, that the log tells
// it, that a second switch is refused, that frames still reach the display's own window, and that
// one reset makes a new switch possible.
TEST_P(FullscreenFailure, IsLoggedButReportedAsSuccess) {
  const SwitchFailure& c = GetParam();
  wrDisplay* d = open_display(320, 240);
  if (std::string(c.operation) == "8-bit modes only") {
    const sim_mode palette[] = {{320, 240, 8}, {640, 480, 8}};
    sim_set_modes(palette, 2);
  } else {
    // Set after the display is open, so that nth counts calls of the switch and not those that
    // made the display.
    sim_fail(c.operation, c.nth, c.result);
  }
  const size_t mark = log_messages().size();
  wrSay("display-set-fullscreen", d);
  const Lines lines = log_since(mark);
  EXPECT_EQ(wrError(), 0);
  EXPECT_EQ(wrErrorText(), nullptr);
  const std::string code_line = "(__wr_error) setting error to 0xC8";
  const std::string text_line = std::string("(__wr_text) setting error text to `") + c.text + "'";
  Lines pair = c.code_first ? Lines{code_line, text_line} : Lines{text_line, code_line};
  if (std::string(c.name) == "Back") pair.push_back("error DDERR_OUTOFVIDEOMEMORY");
  // Guards the iterator arithmetic below, which would step in front of the first line if the log
  // were shorter.
  ASSERT_GE(lines.size(), pair.size() + 2);
  // The failure's lines, then the handler clears the error.
  EXPECT_EQ(Lines(lines.end() - 2 - static_cast<long>(pair.size()), lines.end() - 2), pair);
  EXPECT_EQ(full_win, nullptr);
  // Still set although no fullscreen window exists; this is what makes the next switch a refusal.
  EXPECT_EQ(full_display, d);
  sim_window windows[4];
  EXPECT_EQ(sim_windows(windows, 4), c.windows_left);
  EXPECT_EQ(is_current(320, 240, 32), c.mode_changed);

  // Refused until a reset; frames keep going to the display's own window.
  const uint64_t calls = sim_call_count();
  wrSay("display-set-fullscreen", d);
  EXPECT_EQ(sim_call_count(), calls);
  wrFrame* f = wrNewFrame(32, 20);
  ddraw_pump_messages(nullptr);
  const uint64_t blits = sim_calls_of("IDirectDrawSurface::Blt");
  wrShowFrame(d, f);
  EXPECT_EQ(sim_calls_of("IDirectDrawSurface::Blt"), blits + 1);
  wrFreeFrame(f);

  // The reset gives back what the failure left: the popup, the object with
  // its level and the mode; the display may switch again at once.
  wrSay("display-reset-fullscreen");
  const sim_census census = sim_take_census();
  EXPECT_EQ(census.windows, 1u);
  EXPECT_EQ(census.objects, 1u);
  EXPECT_EQ(census.exclusive, 0);
  EXPECT_TRUE(is_current(640, 480, 32));
  // The case with 8-bit modes has no mode the switch accepts, so a usable one is put in before
  // trying again. The other cases need no undoing, since their fault hits one call.
  const sim_mode usable[] = {{320, 240, 32}};
  sim_set_modes(usable, 1);
  wrSay("display-set-fullscreen", d);
  EXPECT_NE(full_win, nullptr);
}

// The rows follow the switch from step to step: windows_left goes from 1 to 2 once the popup is
// made, and mode_changed turns true from the primary surface on. CreateSurface appears twice, call
// 1 for the primary and call 2 for the offscreen surface. A new step needs a row, and may shift
// the call numbers of the others.
INSTANTIATE_TEST_SUITE_P(
    Steps, FullscreenFailure,
    testing::Values(
        SwitchFailure{"Window", "CreateWindowExA", 1, 0, "Cannot create a fullscreen window", true,
                      1, false},
        SwitchFailure{"Object", "DirectDrawCreate", 1, DDERR_GENERIC,
                      "Cannot create IDirectDraw object", false, 2, false},
        SwitchFailure{"Level", "IDirectDraw::SetCooperativeLevel", 1, DDERR_EXCLUSIVEMODEALREADYSET,
                      "Cannot set exclusive, fullscreen cooperative level", true, 2, false},
        SwitchFailure{"Enumerate", "IDirectDraw::EnumDisplayModes", 1, DDERR_GENERIC,
                      "Cannot list available video modes (enum_f)", false, 2, false},
        SwitchFailure{"NoAcceptedMode", "8-bit modes only", 0, 0, "Cannot set display mode", true,
                      2, false},
        SwitchFailure{"Mode", "IDirectDraw::SetDisplayMode", 1, DDERR_INVALIDMODE,
                      "Cannot set display mode", true, 2, false},
        SwitchFailure{"Primary", "IDirectDraw::CreateSurface", 1, DDERR_OUTOFMEMORY,
                      "Cannot create surface", true, 2, true},
        SwitchFailure{"Clipper", "IDirectDraw::CreateClipper", 1, DDERR_OUTOFMEMORY,
                      "Cannot create clipper", true, 2, true},
        SwitchFailure{"ClipperWindow", "IDirectDrawClipper::SetHWnd", 1, DDERR_INVALIDPARAMS,
                      "Cannot attach clipper to window", true, 2, true},
        SwitchFailure{"ClipperSurface", "IDirectDrawSurface::SetClipper", 1, DDERR_INVALIDPARAMS,
                      "Cannot attach clipper to surface", true, 2, true},
        SwitchFailure{"Back", "IDirectDraw::CreateSurface", 2, DDERR_OUTOFVIDEOMEMORY,
                      "Cannot create offscreen surface", true, 2, true},
        SwitchFailure{"Format", "IDirectDrawSurface::GetPixelFormat", 1, DDERR_GENERIC,
                      "Cannot query back surface pixel format", true, 2, true}),
    testing::PrintToStringParamName());

TEST_F(Fullscreen, AModeThatCannotBeCopiedIsLeftOut) {
  wrDisplay* d = open_display(320, 240);
  // The fourth allocation is the copy of the first mode, 640x480. That mode is dropped without
  // failing the switch, so 320x240x16 becomes mode 0 and the totals fall from 5 and 4 to 4 and 3.
  tarn_test::fail_allocation(4);  // after the argument list, its member and the mode list
  const size_t mark = log_messages().size();
  wrSay("display-set-fullscreen", d);
  const Lines lines = log_since(mark);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "(ddraw_full_display_init) accepting mode (0) 320x240 bits 16 pitch 640");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "(ddraw_full_display_init) total modes 4, accepted modes 3"),
            lines.end());
  EXPECT_TRUE(is_current(320, 240, 32));
}

TEST_F(Fullscreen, NoMemoryForAModeFailsTheSwitch) {
  wrDisplay* d = open_display(320, 240);
  // The switch's allocations: the argument list and its member, the mode
  // list, five copies of modes each with its member, the accepted list,
  // then the first mode record.
  tarn_test::fail_allocation(15);
  const size_t mark = log_messages().size();
  wrSay("display-set-fullscreen", d);
  const Lines lines = log_since(mark);
  // The last two lines clear the error, so the failure's own pair stands just before them; 0x12C
  // is 300.
  EXPECT_EQ(Lines(lines.end() - 4, lines.end() - 2),
            (Lines{"(__wr_text) setting error text to `Out of memory, or a size too large'",
                   "(__wr_error) setting error to 0x12C"}));
  EXPECT_EQ(full_win, nullptr);
  EXPECT_TRUE(is_current(640, 480, 32));
}

// wrSetFullscreen in every order: on, on again, off, off again, on for
// another display while one is shown so, off for one that is not.
TEST_F(Fullscreen, SetFullscreenGoesOnAndOffInAnyOrderOnAnyDisplay) {
  wrDisplay* first = open_display(320, 240);
  wrDisplay* second = open_display(640, 480);
  // Widths are enough to tell a window from a mode, because the client area is narrower than the
  // window; height merely receives the unused value.
  uint32_t windowed_width[2] = {}, height = 0;  // the client areas
  wrDisplaySize(first, &windowed_width[0], &height);
  wrDisplaySize(second, &windowed_width[1], &height);
  struct Step {
    wrDisplay* d;
    int on;
    wrDisplay* shown;  // the display fullscreen after the step, or null
  };
  // The sixth step moves fullscreen straight from first to second, and the seventh turns it off
  // for a display that does not have it, which must leave second as it is.
  const Step steps[] = {{first, 1, first},   {first, 1, first},   {first, 0, nullptr},
                        {first, 0, nullptr}, {first, 1, first},   {second, 1, second},
                        {first, 0, second},  {second, 0, nullptr}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << (step.d == first ? "first " : "second ") << step.on);
    EXPECT_EQ(wrSetFullscreen(step.d, step.on), 0);
    EXPECT_EQ(wrError(), 0);
    EXPECT_EQ(full_display, step.shown);
    EXPECT_EQ(full_win != nullptr, step.shown != nullptr);
    for (wrDisplay* d : {first, second}) {
      uint32_t width = 0;
      wrDisplaySize(d, &width, &height);
      // The fullscreen display reports the mode's width, and the other keeps the width of its own
      // client area throughout.
      EXPECT_EQ(width, d == step.shown ? full_win->width : windowed_width[d == first ? 0 : 1]);
    }
  }
  EXPECT_EQ(wrSetFullscreen(nullptr, 1), -1);
}

// The log is that of the verbs it stands for; a failed switch is reported,
// and the next call gives it back and switches.
TEST_F(Fullscreen, SetFullscreenWritesTheVerbsLinesAndReportsAFailure) {
  wrDisplay* d = open_display(320, 240);
  size_t mark = log_messages().size();
  wrSay("display-set-fullscreen", d);
  wrSay("display-reset-fullscreen");
  const Lines by_verbs = log_since(mark);
  mark = log_messages().size();
  wrSetFullscreen(d, 1);
  wrSetFullscreen(d, 0);
  EXPECT_EQ(log_since(mark), by_verbs);

  sim_fail("IDirectDraw::SetDisplayMode", 1, DDERR_INVALIDMODE);
  // Unlike the verb, which clears the error, this returns the code and leaves it for wrError and
  // wrErrorText.
  EXPECT_EQ(wrSetFullscreen(d, 1), 200);
  EXPECT_EQ(wrError(), 200);
  EXPECT_STREQ(wrErrorText(), "Cannot set display mode");
  EXPECT_EQ(full_win, nullptr);
  // No reset is needed in between: the call first gives back what the failed one left.
  EXPECT_EQ(wrSetFullscreen(d, 1), 0);
  EXPECT_EQ(wrError(), 0);
  EXPECT_NE(full_win, nullptr);
  EXPECT_TRUE(is_current(320, 240, 32));
  wrFreeDisplay(d);
}
namespace {

// An application's own console handler, registered before the switch, so
// that the library's is asked first: it keeps the process, or ends it with
// the status that tells whether the screen's own mode is back by then.
BOOL WINAPI keep_the_process(DWORD) { return TRUE; }
// The status is 42 when the screen has its starting mode, 640x480x32, at this moment, and 43
// otherwise. _exit runs no exit handlers, so nothing can restore the mode after it has been read.
BOOL WINAPI end_telling_the_mode(DWORD) {
  const sim_mode m = sim_current_mode();
  _exit(m.width == 640 && m.height == 480 && m.bits == 32 ? 42 : 43);
}

// At exit, after the library's own handlers (registered later, so called first).
void exit_telling_the_mode() { end_telling_the_mode(0); }

// A window of the test's own, below the library's, which hears the
// session's end after them and ends the process the same way.
LRESULT CALLBACK end_on_end_session(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_ENDSESSION) end_telling_the_mode(0);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace

// The mode goes back on a console control event while a mode of the switch
// stands, and only then, before the application's own handler is asked; when
// that handler keeps the process, the next pump sets the switch's mode again
// and frames fill the fullscreen window as before.
TEST_F(Fullscreen, AConsoleEventGivesTheModeBackUntilTheProcessGoesOn) {
  ASSERT_TRUE(SetConsoleCtrlHandler(keep_the_process, TRUE));
  wrDisplay* d = open_display(320, 240);
  wrSay("display-set-fullscreen", d);
  ASSERT_TRUE(is_current(320, 240, 32));
  for (int event = 1; event <= 2; event++) {
    SCOPED_TRACE(event);
    sim_console_event(CTRL_C_EVENT, SIM_NOW);
    const size_t mark = log_messages().size();
    wrKbFlush();
    EXPECT_EQ(log_since(mark),
              (Lines{"ddraw keyboard-flush called",
                     "(ddraw_take_mode_again) the switch's mode set again: dd error DD_OK"}));
    EXPECT_EQ(sim_calls_of("ChangeDisplaySettingsA"), static_cast<uint64_t>(event));
    EXPECT_EQ(sim_calls_of("IDirectDraw::SetDisplayMode"), static_cast<uint64_t>(event + 1));
    EXPECT_TRUE(is_current(320, 240, 32));
    wrFrame* f = wrNewFrame(32, 20);
    wrFramePixels(f)[0] = 0x00ABCDEF;
    wrShowFrame(d, f);
    wrFreeFrame(f);
    int w = 0;
    int h = 0;
    const std::vector<uint32_t> pixels = shown(popup(), &w, &h);
    ASSERT_EQ(w * h, 320 * 240);
    EXPECT_EQ(pixels[0], 0x00ABCDEFu);
  }

  // Once fullscreen is reset, the mode is the screen's own: nothing to give back.
  wrSay("display-reset-fullscreen");
  wrSay("display-set-fullscreen", d);
  wrSay("display-reset-fullscreen");
  sim_console_event(CTRL_C_EVENT, SIM_NOW);
  wrKbHit();
  EXPECT_EQ(sim_calls_of("ChangeDisplaySettingsA"), 2u);
  EXPECT_EQ(sim_calls_of("IDirectDraw::SetDisplayMode"), 4u);  // the switch's again only
  EXPECT_TRUE(is_current(640, 480, 32));
  EXPECT_EQ(sim_calls_of("SetConsoleCtrlHandler"), 2u);  // the library's once
  wrFreeDisplay(d);
}

using FullscreenDeathTest = Fullscreen;

// Each block runs in a child process, whose status tells how it ended: 42 the mode was back, 43 it
// was not, 44 the switch had not set the mode, 45 the event did not end the process. The test's
// handler or window is set up before the switch, so that it is reached after the library's.
TEST_F(FullscreenDeathTest, TheModeIsBackBeforeAConsoleEventOrTheSessionsEndEndsTheProcess) {
  for (const DWORD event : {DWORD{CTRL_C_EVENT}, DWORD{CTRL_CLOSE_EVENT}}) {
    SCOPED_TRACE(event);
    EXPECT_EXIT(
        {
          SetConsoleCtrlHandler(end_telling_the_mode, TRUE);
          wrSay("display-set-fullscreen", open_display(320, 240));
          if (!is_current(320, 240, 32)) _exit(44);
          sim_console_event(event, SIM_NOW);
          wrKbHit();
          _exit(45);
        },
        ::testing::ExitedWithCode(42), "");
  }
  EXPECT_EXIT(
      {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = end_on_end_session;
        wc.lpszClassName = "watcher";
        RegisterClassExA(&wc);
        ShowWindow(CreateWindowExA(0, "watcher", "", WS_OVERLAPPEDWINDOW, 0, 0, 99, 99, nullptr,
                                   nullptr, nullptr, nullptr),
                   SW_SHOW);
        wrSay("display-set-fullscreen", open_display(320, 240));
        if (!is_current(320, 240, 32)) _exit(44);
        sim_end_session(SIM_NOW);
        wrKbHit();
        _exit(45);
      },
      ::testing::ExitedWithCode(42), "");
}

TEST_F(FullscreenDeathTest, TheModeIsBackWhenTheProgramEndsWithFullscreenOn) {
  // std::exit runs the atexit handlers in reverse order of registration, so the test's, registered
  // before the switch, comes last. It ends the process with its own status in place of the 0 given
  // here.
  EXPECT_EXIT(
      {
        std::atexit(exit_telling_the_mode);
        wrSay("display-set-fullscreen", open_display(320, 240));
        if (!is_current(320, 240, 32)) _exit(44);
        std::exit(0);
      },
      ::testing::ExitedWithCode(42), "");
}
