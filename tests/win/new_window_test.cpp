// Displays whose drawing area is the size asked: the frame each flag gives,
// the picture shown 1:1, fullscreen at once, and the failures on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Win/Win.h"
#include "backend.h"
#include "log.h"

using tarn_test::log_messages;
using tarn_test::log_since;
using Lines = std::vector<std::string>;

namespace {

class NewWindow : public tarn_test::Backend {
 protected:
  // A frame whose pixels are each of its own colour, one-pixel lines among
  // them: any pixel dropped or doubled shows.
  static wrFrame* distinct_frame(uint32_t width, uint32_t height) {
    wrFrame* f = wrNewFrame(width, height);
    uint32_t* pixels = wrFramePixels(f);
    for (uint32_t y = 0; y < height; y++) {
      for (uint32_t x = 0; x < width; x++) pixels[y * width + x] = x << 10 | y;
    }
    return f;
  }

  // The pixels of the frame scaled once to width x height by nearest neighbour.
  static std::vector<uint32_t> scaled_once(const wrFrame* f, uint32_t width, uint32_t height) {
    const uint32_t fw = wrFrameWidth(f), fh = wrFrameHeight(f);
    std::vector<uint32_t> picture(size_t{width} * height);
    for (uint32_t y = 0; y < height; y++) {
      for (uint32_t x = 0; x < width; x++) {
        picture[size_t{y} * width + x] =
            wrFramePixels(f)[uint64_t{y} * fh / height * fw + uint64_t{x} * fw / width];
      }
    }
    return picture;
  }

  // The pixels of what the window shows that differ from `want`; -1 for
  // a picture of another size.
  static int64_t differing(HWND window, const std::vector<uint32_t>& want, uint32_t width,
                           uint32_t height) {
    int w = 0, h = 0;
    const std::vector<uint32_t> seen = shown(window, &w, &h);
    if (w != static_cast<int>(width) || h != static_cast<int>(height)) return -1;
    int64_t wrong = 0;
    for (size_t i = 0; i < want.size(); i++) wrong += seen[i] != want[i];
    return wrong;
  }
};

constexpr DWORD fixed_style = WS_OVERLAPPEDWINDOW & ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
// A resizable window's frame, around its client area: 4 at the sides and
// the bottom, 24 at the top.
constexpr int sizing_width = 8, sizing_height = 28;

}  // namespace

// Makes a window for each set of flags and measures it from outside: the style, the client area,
// and the gap between client and window rectangle on each side. The size asked is that of the
// client area, so the window must grow by its frame: 640x480 with the fixed frame of 3, 23, 3, 3
// needs a window of 646x506.
TEST_F(NewWindow, TheDrawingAreaIsTheSizeAskedInTheFrameOfTheFlags) {
  struct Case {
    const char* name;
    uint32_t flags;
    uint32_t width, height;
    DWORD style;
    RECT frame;  // left, top, right, bottom: what the model's frame adds
  } cases[] = {
      {"fixed", 0, 640, 480, fixed_style, {3, 23, 3, 3}},
      {"resizable", WR_WINDOW_RESIZABLE, 640, 480, WS_OVERLAPPEDWINDOW, {4, 24, 4, 4}},
      {"borderless", WR_WINDOW_BORDERLESS, 192, 48, WS_POPUP, {0, 0, 0, 0}},
      {"borderless resizable",
       WR_WINDOW_BORDERLESS | WR_WINDOW_RESIZABLE,
       33,
       21,
       WS_POPUP | WS_THICKFRAME,
       {4, 4, 4, 4}},
      {"smaller than a display's smallest window", 0, 32, 20, fixed_style, {3, 23, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wrDisplay* d = wrNewWindow(c.width, c.height, c.name, c.flags);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(wrError(), 0);
    const sim_window info = window_info(window_of(d));
    EXPECT_EQ(info.style, c.style);
    // No extended style may creep in, since one with an edge would widen the frame beyond the one
    // computed for the plain style.
    EXPECT_EQ(info.ex_style, 0u);
    EXPECT_TRUE(info.visible);
    EXPECT_EQ(info.client.right - info.client.left, static_cast<LONG>(c.width));
    EXPECT_EQ(info.client.bottom - info.client.top, static_cast<LONG>(c.height));
    EXPECT_EQ(info.client.left - info.rect.left, c.frame.left);
    EXPECT_EQ(info.client.top - info.rect.top, c.frame.top);
    EXPECT_EQ(info.rect.right - info.client.right, c.frame.right);
    EXPECT_EQ(info.rect.bottom - info.client.bottom, c.frame.bottom);
    uint32_t width = 0, height = 0;
    EXPECT_EQ(wrDisplaySize(d, &width, &height), 0);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    // The display's own fields have to agree with the size that wrDisplaySize reports.
    EXPECT_EQ(d->width, c.width);
    EXPECT_EQ(d->height, c.height);
    wrFreeDisplay(d);
  }
}

TEST_F(NewWindow, AFrameOfItsSizeIsShownOneToOne) {
  constexpr uint32_t width = 640, height = 480;
  sim_use_desktop(1920, 1080, 32);  // the window lies inside the screen, which clips
  wrDisplay* d = wrNewWindow(width, height, "exact", WR_WINDOW_RESIZABLE);
  wrFrame* f = wrNewFrame(width, height);
  // Every pixel its own colour, one-pixel lines among them: any pixel
  // dropped or doubled shows.
  uint32_t* pixels = wrFramePixels(f);
  for (uint32_t y = 0; y < height; y++) {
    // Both coordinates stay below 1024, so x and y occupy separate groups of ten bits and no two
    // pixels are equal: x 3, y 5 gives 3077. The top byte stays zero.
    for (uint32_t x = 0; x < width; x++) pixels[y * width + x] = x << 10 | y;
  }
  wrShowFrame(d, f);
  int w = 0, h = 0;
  // Reads back what the window shows, so the comparison covers the whole path through conversion
  // and blit, not just the back surface.
  const std::vector<uint32_t> seen = shown(window_of(d), &w, &h);
  ASSERT_EQ(w, static_cast<int>(width));
  ASSERT_EQ(h, static_cast<int>(height));
  EXPECT_TRUE(seen == std::vector<uint32_t>(pixels, pixels + width * height));
  wrFreeFrame(f);
  wrFreeDisplay(d);
}

TEST_F(NewWindow, ResizedByTheUserItShowsTheFrameScaledOnceOntoTheNewDrawingArea) {
  struct Case {
    const char* name;
    uint32_t width, height;  // the drawing area asked
    uint32_t frame_width, frame_height;
    uint32_t resized_width, resized_height;
  } cases[] = {
      {"down to an exact double", 960, 600, 320, 200, 640, 400},
      {"up to an exact triple", 640, 400, 320, 200, 960, 600},
      {"to odd sizes", 640, 480, 320, 200, 333, 277},
      {"to the frame's size", 960, 600, 320, 200, 320, 200},
  };
  sim_use_desktop(1920, 1080, 32);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wrDisplay* d = wrNewWindow(c.width, c.height, c.name, WR_WINDOW_RESIZABLE);
    wrFrame* f = distinct_frame(c.frame_width, c.frame_height);
    wrShowFrame(d, f);
    EXPECT_EQ(differing(window_of(d), scaled_once(f, c.width, c.height), c.width, c.height), 0);
    const sim_window before = window_info(window_of(d));
    sim_move(window_of(d), before.rect.left, before.rect.top,
             static_cast<int>(c.resized_width) + sizing_width,
             static_cast<int>(c.resized_height) + sizing_height, SIM_NOW);
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
    }
    wrShowFrame(d, f);
    // Not the picture of its first size scaled again.
    EXPECT_EQ(differing(window_of(d), scaled_once(f, c.resized_width, c.resized_height),
                        c.resized_width, c.resized_height),
              0);
    // The pointer maps back through the same single scaling.
    sim_mouse_move(window_of(d), static_cast<int>(c.resized_width) - 1,
                   static_cast<int>(c.resized_height) - 1, SIM_NOW);
    int x = 0, y = 0;
    wrKbHit();
    wrMouse(d, &x, &y);
    EXPECT_EQ(x, static_cast<int>(c.frame_width) - 1);
    EXPECT_EQ(y, static_cast<int>(c.frame_height) - 1);
    wrFreeFrame(f);
    wrFreeDisplay(d);
  }
  EXPECT_EQ(sim_take_census().surfaces, 0u);
}

TEST_F(NewWindow, ABackSurfaceThatCannotFollowTheDrawingAreaLeavesTheOldOne) {
  sim_use_desktop(1920, 1080, 32);
  wrDisplay* d = wrNewWindow(320, 200, "kept", WR_WINDOW_RESIZABLE);
  wrFrame* f = distinct_frame(320, 200);
  wrShowFrame(d, f);
  const HWND window = window_of(d);
  const sim_window before = window_info(window);
  const auto resize = [&](int width, int height) {
    sim_move(window, before.rect.left, before.rect.top, width + sizing_width,
             height + sizing_height, SIM_NOW);
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
    }
  };
  // No memory for the new surface: the frame goes through the old one, and
  // the next resize tries again.
  resize(640, 400);
  sim_fail("IDirectDraw::CreateSurface", 1, DDERR_OUTOFMEMORY);
  wrShowFrame(d, f);
  EXPECT_EQ(ddraw_display_window(d)->width, 320u);
  EXPECT_EQ(differing(window, scaled_once(f, 640, 400), 640, 400), 0);  // 320 x 200 doubled
  resize(480, 300);
  wrShowFrame(d, f);
  EXPECT_EQ(ddraw_display_window(d)->width, 480u);
  EXPECT_EQ(differing(window, scaled_once(f, 480, 300), 480, 300), 0);
  // An empty drawing area (minimised) has no surface of its size: the old
  // one stays until the window has a drawing area again.
  resize(0, 0);
  wrShowFrame(d, f);
  EXPECT_EQ(ddraw_display_window(d)->width, 480u);
  resize(330, 210);
  wrShowFrame(d, f);
  EXPECT_EQ(ddraw_display_window(d)->width, 330u);
  EXPECT_EQ(differing(window, scaled_once(f, 330, 210), 330, 210), 0);
  EXPECT_EQ(sim_take_census().surfaces, 2u);  // the primary and one back surface
  wrFreeFrame(f);
  wrFreeDisplay(d);
}

TEST_F(NewWindow, ADisplayOfTheOuterSizeKeepsItsSurfaceWhenResized) {
  // wrNewDisplay's back surface has the size asked, which it converts every
  // frame into (its log says so), whatever its client area.
  wrDisplay* d = open_display(320, 240);
  wrFrame* f = distinct_frame(32, 20);
  wrShowFrame(d, f);
  sim_move(window_of(d), 0, 0, 500, 400, SIM_NOW);
  wrEvent e;
  while (wrNextEvent(&e) == 1) {
  }
  wrShowFrame(d, f);
  EXPECT_EQ(ddraw_display_window(d)->width, 320u);
  EXPECT_EQ(ddraw_display_window(d)->height, 240u);
  wrFreeFrame(f);
  wrFreeDisplay(d);
}

TEST_F(NewWindow, LogsItsCallAndItsVerb) {
  const size_t mark = log_messages().size();
  wrDisplay* d = wrNewWindow(64, 48, "logged", WR_WINDOW_RESIZABLE);
  // The verb's line already carries the display's address, so the display is allocated before the
  // verb runs. Success then clears error and text explicitly, and that happens before the LEAVING
  // line. The flags are logged as a number, here 1 for WR_WINDOW_RESIZABLE.
  EXPECT_EQ(log_since(mark),
            (Lines{
                "ENTERING: wrNewWindow ++++++++++++++++++++++++++++++++++++++++++++++",
                "(wrNewWindow) new window of 64x48 title `logged' flags 1",
                "ddraw display-new-window called: display " + tarn_test::address_text(d) +
                    ", 64x48 title `logged' flags 1",
                "(__wr_error) setting error to 0x0",
                "(__wr_text) setting error text to `(null)'",
                "LEAVING: wrNewWindow -----------------------------------------------",
            }));
  wrFreeDisplay(d);
}

TEST_F(NewWindow, FullscreenOpensInTheBestModeAsTheSwitchDoes) {
  wrDisplay* d = wrNewWindow(320, 240, "full", WR_WINDOW_FULLSCREEN);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(wrError(), 0);
  // The switch is finished by the time wrNewWindow returns; the caller needs no wrSetFullscreen of
  // its own.
  EXPECT_EQ(full_display, d);
  ASSERT_NE(full_win, nullptr);
  EXPECT_EQ(sim_current_mode().width, 320u);
  EXPECT_EQ(sim_current_mode().height, 240u);
  uint32_t width = 0, height = 0;
  wrDisplaySize(d, &width, &height);
  EXPECT_EQ(width, 320u);
  EXPECT_EQ(height, 240u);
  // Back to its window, of the drawing area asked.
  EXPECT_EQ(wrSetFullscreen(d, 0), 0);
  wrDisplaySize(d, &width, &height);
  EXPECT_EQ(width, 320u);
  EXPECT_EQ(height, 240u);
  // The flag for fullscreen adds nothing to the window's style: without the resizable flag it
  // comes back with the fixed frame.
  EXPECT_EQ(window_info(window_of(d)).style, fixed_style);
  wrFreeDisplay(d);
  // Freeing the display must leave neither its ordinary window nor a fullscreen one behind.
  EXPECT_EQ(sim_take_census().windows, 0u);
}

TEST_F(NewWindow, AFailedSwitchIsReportedAndTheWindowStays) {
  // The first CreateWindowExA call makes the display's ordinary window and has to succeed, so the
  // second one is made to fail.
  sim_fail("CreateWindowExA", 2, 0);  // the fullscreen window's
  wrDisplay* d = wrNewWindow(320, 240, "full", WR_WINDOW_FULLSCREEN);
  // A display is returned although the error is set, so a caller has to look at wrError and not
  // just at the pointer.
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(wrError(), WR_ERROR_BACKEND);
  EXPECT_STREQ(wrErrorText(), "Cannot create a fullscreen window");
  EXPECT_TRUE(is_live(window_of(d)));
  // Tried again, it goes.
  EXPECT_EQ(wrSetFullscreen(d, 1), 0);
  EXPECT_NE(full_win, nullptr);
  // Freed while still fullscreen, so this has to take down both windows.
  wrFreeDisplay(d);
  EXPECT_EQ(sim_take_census().windows, 0u);
}

TEST_F(NewWindow, AFailedStepTriesNoSwitchAndLeavesADisplayToFree) {
  struct Case {
    const char* operation;
    const char* text;
  } cases[] = {
      {"AdjustWindowRectEx", "Cannot size window"},
      {"CreateWindowExA", "Cannot create window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Fails the first call of each operation, while the display's ordinary window is being made.
    // The fullscreen flag is passed so that a switch tried after the failure would show in
    // full_display.
    sim_fail(c.operation, 1, 0);
    wrDisplay* d = wrNewWindow(320, 240, "failed", WR_WINDOW_FULLSCREEN);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(wrError(), WR_ERROR_BACKEND);
    // The text must name the step that failed first; a switch attempted afterwards could replace
    // it with its own.
    EXPECT_STREQ(wrErrorText(), c.text);
    EXPECT_EQ(full_display, nullptr);
    EXPECT_EQ(sim_take_census().windows, 0u);
    // The display has no window at this point, and freeing it must still succeed.
    EXPECT_EQ(wrFreeDisplay(d), 0);
  }
}

TEST_F(NewWindow, ASizeNoWindowCanHaveFailsSafely) {
  // The back surface cannot be made; the window made for it goes with the display.
  wrDisplay* d = wrNewWindow(UINT32_MAX, UINT32_MAX, "huge", WR_WINDOW_RESIZABLE);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(wrError(), WR_ERROR_BACKEND);
  // The text tells how far the call got: sizing and creating the window have messages of their
  // own, so both steps were passed.
  EXPECT_STREQ(wrErrorText(), "Cannot create offscreen surface");
  wrFreeDisplay(d);
  EXPECT_EQ(sim_take_census().windows, 0u);
}

TEST_F(NewWindow, ASurfaceOfFourGiBOrMoreIsRefusedBeforeItIsAskedFor) {
  // The platform counts a surface's bytes in 32 bits: one that wraps them
  // makes a surface of the remainder, which the first frame would overrun.
  // At 4 bytes a pixel in rows padded to 64 bytes, such a surface is refused
  // as one the platform has no memory for; below that the platform decides
  // (the model refuses more than 64 MiB).
  const struct {
    uint32_t width, height;
    bool asked;
  } cases[] = {
      {40000, 40000, false},  {100000, 100000, false}, {32768, 32768, false},
      {65535, 65535, false},  {16384, 65536, false},   {65536, 16384, false},
      {1, UINT32_MAX, false}, {16368, 65535, true},    {5000, 5000, true},
  };
  wrFrame* frame = wrNewFrame(32, 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const uint64_t surfaces = sim_calls_of("IDirectDraw::CreateSurface");
    wrDisplay* d = wrNewWindow(c.width, c.height, "huge", 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(wrError(), WR_ERROR_BACKEND);
    EXPECT_STREQ(wrErrorText(), "Cannot create offscreen surface");
    // The primary, and the back surface only when it was asked for.
    EXPECT_EQ(sim_calls_of("IDirectDraw::CreateSurface") - surfaces, c.asked ? 2u : 1u);
    EXPECT_EQ(wrShowFrame(d, frame), 0);  // draws nothing: the display has no surface
    EXPECT_EQ(wrFreeDisplay(d), 0);
    EXPECT_EQ(sim_take_census().windows, 0u);
  }
  wrFreeFrame(frame);
}
