// The sample and programs of ours in real windows of a virtual X server with
// no window manager: what the screen shows, keys pressed for real, the close
// button, a start without any display, the display lost under a running
// program, and what displays cost and give back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "event_run.h"
#include "exact_run.h"
#include "exact_window.h"
#include "leaks.h"
#include "log.h"
#include "paint_run.h"
#include "pong_run.h"
#include "sample_picture.h"
#include "threads_run.h"
#include "windowed_frame.h"
#include "x11.h"

namespace {

using tarn_test::Child;
using tarn_test::Screenshot;
using tarn_test::XServer;

constexpr int screen_width = 1920, screen_height = 1080;
constexpr double start_seconds = 20, end_seconds = 20;
// How soon a program ends once its display is lost.
constexpr double lost_seconds = 2;

// The sample's 32 x 20 frame goes to a 320 x 240 mode, which is shown on the
// whole monitor keeping its aspect: scaled 4.5 times to 1440 x 1080, centred.
constexpr tarn_test::SamplePlacement letterboxed{screen_width, screen_height, (1920 - 1440) / 2,
                                                 10 * 4.5, 12 * 4.5};

bool whole_picture(const Screenshot& shot) {
  return tarn_test::whole_sample_picture(shot, letterboxed);
}

Screenshot sample_picture() { return tarn_test::sample_picture(letterboxed); }

std::vector<std::string> keys_read() {
  std::vector<std::string> keys;
  for (const std::string& line : tarn_test::log_messages()) {
    if (line.rfind("(wrKbGet) key is ", 0) == 0) keys.push_back(line);
  }
  return keys;
}

class RealSample : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running()) << "Xvfb did not start";
    sample.emplace(TARN_SAMPLE);
    fullscreen = tarn_test::window_named("fullscreen", start_seconds);
    ASSERT_NE(fullscreen, 0u) << "no fullscreen window";
  }

  XServer server{screen_width, screen_height};
  std::optional<Child> sample;
  unsigned long fullscreen = 0;
};

TEST_F(RealSample, ShowsItsFrameScaledToTheWholeMonitor) {
  const tarn_test::Geometry g = tarn_test::geometry(fullscreen);
  EXPECT_EQ(g.x, 0);
  EXPECT_EQ(g.y, 0);
  EXPECT_EQ(g.width, screen_width);
  EXPECT_EQ(g.height, screen_height);

  const Screenshot shot = sample_picture();
  ASSERT_EQ(shot.width, screen_width);
  EXPECT_TRUE(tarn_test::sample_dots(shot, letterboxed));
  EXPECT_TRUE(tarn_test::sample_ball_away_from_the_dots(shot, letterboxed));
  EXPECT_TRUE(tarn_test::sample_paddles(shot, letterboxed));
  EXPECT_TRUE(tarn_test::sample_bars(shot, letterboxed));
  if (const char* path = std::getenv("TARN_SCREENSHOT")) {
    EXPECT_TRUE(shot.save(path));
  }

  tarn_test::focus(fullscreen);
  tarn_test::tap("Escape");
  EXPECT_EQ(sample->wait(end_seconds), 0);
}

TEST_F(RealSample, ReadsRealKeyPressesAndEndsOnEscape) {
  // Keys before the animation would be flushed by the sample's start.
  ASSERT_TRUE(whole_picture(sample_picture()));
  tarn_test::focus(fullscreen);
  // One key at a time: the program keeps only the last key it was given.
  const std::pair<const char*, const char*> taps[] = {{"5", "(wrKbGet) key is 1105"},
                                                      {"Up", "(wrKbGet) key is 1000"},
                                                      {"Escape", "(wrKbGet) key is 2000"}};
  std::vector<std::string> expected;
  for (const auto& [key, line] : taps) {
    tarn_test::tap(key);
    EXPECT_TRUE(tarn_test::logged_within(line, 10)) << key;
    expected.push_back(line);
  }
  EXPECT_EQ(sample->wait(end_seconds), 0);
  EXPECT_EQ(keys_read(), expected);  // each tap was one key
}

TEST_F(RealSample, EndsOnTheCloseButton) {
  ASSERT_TRUE(whole_picture(sample_picture()));
  tarn_test::request_close(fullscreen);
  EXPECT_EQ(sample->wait(end_seconds), 0);
  EXPECT_EQ(keys_read(), std::vector<std::string>{"(wrKbGet) key is 2000"});
}

TEST(RealSampleWithoutDisplay, EndsWithStatusOneAndSaysWhy) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  Child sample(TARN_SAMPLE);
  EXPECT_EQ(sample.wait(end_seconds), 1);
  EXPECT_TRUE(
      tarn_test::logged_within("(__wr_text) setting error text to `Cannot create window'", 0));
}

// The windowed program's picture on a client area of w x h: the frame is
// scaled to the display's 320 x 240 surface, and that surface stretched onto
// the client area, each by nearest-neighbour sampling rounded down.
uint32_t windowed_pixel(int x, int y, int w, int h) {
  constexpr uint64_t surface_width = 320, surface_height = 240;
  const uint64_t sx = static_cast<uint64_t>(x) * surface_width / static_cast<uint64_t>(w);
  const uint64_t sy = static_cast<uint64_t>(y) * surface_height / static_cast<uint64_t>(h);
  return tarn_test::frame_colours[sy * tarn_test::frame_rows / surface_height *
                                      tarn_test::frame_columns +
                                  sx * tarn_test::frame_columns / surface_width];
}

// Screenshots until the window shows its whole picture at g; the number of
// pixels that differ in the last one, all of them when none could be taken.
size_t wrong_pixels(const tarn_test::Geometry& g) {
  size_t wrong = static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
  for (int tries = 0; tries < 50; tries++) {
    const Screenshot shot = tarn_test::screenshot();
    if (shot.width != screen_width) continue;
    wrong = 0;
    for (int y = 0; y < g.height; y++) {
      for (int x = 0; x < g.width; x++) {
        wrong += shot.at(g.x + x, g.y + y) != windowed_pixel(x, y, g.width, g.height);
      }
    }
    if (wrong == 0) break;
  }
  return wrong;
}

// Waits for the window to take the geometry the X server gives it.
tarn_test::Geometry settled(unsigned long window, int width, int height) {
  tarn_test::Geometry g{};
  for (int tries = 0; tries < 100; tries++) {
    g = tarn_test::geometry(window);
    if (g.width == width && g.height == height) break;
  }
  return g;
}

// The windowed program of ours, started in an Xvfb of its own.
class RealWindowedProgram : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()) << "Xvfb did not start"; }

  // Starts the program with the arguments; its window, or 0 when none came.
  unsigned long start(const std::vector<std::string>& arguments = {}) {
    program.emplace(TARN_WINDOWED_APP, arguments);
    return tarn_test::window_named("windowed", start_seconds);
  }

  XServer server{screen_width, screen_height};
  std::optional<Child> program;
};

TEST_F(RealWindowedProgram, ShowsItsFrameInItsClientAreaAndFollowsTheUser) {
  const unsigned long window = start();
  ASSERT_NE(window, 0u);
  // A 320 x 240 window placed at (32, 32) by default: its client area, inside
  // the frame and the static edge, is 310 x 210 at (37, 57).
  const tarn_test::Geometry placed = settled(window, 310, 210);
  EXPECT_EQ(placed.x, 37);
  EXPECT_EQ(placed.y, 57);
  EXPECT_EQ(wrong_pixels(placed), 0u);

  // Moved and resized by the user: the next pictures stretch onto the new client area.
  tarn_test::shell("xdotool windowmove " + std::to_string(window) + " 400 300");
  tarn_test::shell("xdotool windowsize " + std::to_string(window) + " 517 333");
  const tarn_test::Geometry moved = settled(window, 517, 333);
  EXPECT_EQ(moved.x, 400);
  EXPECT_EQ(moved.y, 300);
  EXPECT_EQ(wrong_pixels(moved), 0u);

  tarn_test::focus(window);
  tarn_test::tap("Escape");
  EXPECT_EQ(program->wait(end_seconds), 0);
}

TEST_F(RealWindowedProgram, EndsOnTheCloseButton) {
  const unsigned long window = start();
  ASSERT_NE(window, 0u);
  // Its only window: closing it is a close request, not the end of the display.
  tarn_test::request_close(window);
  EXPECT_EQ(program->wait(end_seconds), 0);
}

// Another X client destroys the program's window (xdotool windowclose) while
// it shows its frames: that is a close request, as the close button's, and
// the program ends as after one, the server having refused nothing of it.
TEST(RealWindowDestroyed, IsAskedToCloseAndTheProgramEndsAsAfterTheCloseButton) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone a window another client destroyed is not heard";
  const struct Case {
    const char* program;
    const char* window;
    bool (*shows_frames)(unsigned long window);
  } cases[] = {
      {TARN_SAMPLE, "fullscreen", [](unsigned long) { return whole_picture(sample_picture()); }},
      {TARN_WINDOWED_APP, "windowed",
       [](unsigned long window) { return wrong_pixels(settled(window, 310, 210)) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    XServer server{screen_width, screen_height};
    ASSERT_TRUE(server.running()) << "Xvfb did not start";
    Child program(c.program, {}, "stderr.txt");
    const unsigned long window = tarn_test::window_named(c.window, start_seconds);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(c.shows_frames(window));
    tarn_test::shell("xdotool windowclose " + std::to_string(window));
    EXPECT_EQ(program.wait(end_seconds), 0);
    EXPECT_EQ(tarn_test::file_text("stderr.txt"), "");
  }
}

// The display went away under the program: it ends at once with status 1,
// and the last line of its log says why.
void expect_ended_by_the_lost_display(Child& program) {
  EXPECT_EQ(program.wait(lost_seconds), std::optional<int>(1));
  const std::vector<std::string> lines = tarn_test::log_messages();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "(ddraw_window_proc) the session ends: the display is lost");
}

TEST_F(RealSample, EndsWhenTheXServerDies) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone the X connection's loss is Xlib's own handler's";
  ASSERT_TRUE(whole_picture(sample_picture()));
  server.kill();
  expect_ended_by_the_lost_display(*sample);
}

TEST_F(RealSample, EndsWhenItsConnectionIsKilled) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone the X connection's loss is Xlib's own handler's";
  ASSERT_TRUE(whole_picture(sample_picture()));
  tarn_test::kill_client(fullscreen);
  expect_ended_by_the_lost_display(*sample);
}

TEST_F(RealWindowedProgram, EndsWhenTheXServerDies) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone the X connection's loss is Xlib's own handler's";
  ASSERT_NE(start(), 0u);
  server.kill();
  expect_ended_by_the_lost_display(*program);
}

TEST_F(RealWindowedProgram, EndsWhenTheXServerDiesWhileItWaitsForAKey) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone the X connection's loss is Xlib's own handler's";
  ASSERT_NE(start({"wait"}), 0u);
  ASSERT_TRUE(tarn_test::logged_within("ddraw keyboard-wait-key called", start_seconds));
  server.kill();
  expect_ended_by_the_lost_display(*program);
}

// What the display-cycles program printed, run with the arguments in an X
// server of its own.
std::string display_cycles(const std::string& arguments) {
  XServer x{screen_width, screen_height};
  EXPECT_TRUE(x.running()) << "Xvfb did not start";
  const tarn_test::Output out = tarn_test::run(TARN_DISPLAY_CYCLES, arguments);
  EXPECT_EQ(out.status, 0) << out.text;
  return out.text;
}

// The address sanitizer's allocator holds freed memory back (its
// quarantine) and gives it out again once that is full, so neither resident
// memory nor the time of a cycle tells anything of ours under it.
#ifdef TARN_TEST_LSAN
constexpr bool allocator_is_the_sanitizers = true;
#else
constexpr bool allocator_is_the_sanitizers = false;
#endif

constexpr double mib = 1 << 20;

TEST(RealDisplays, CycleAfterCycleGiveBackWhatTheyTook) {
  if (allocator_is_the_sanitizers) GTEST_SKIP() << "resident memory is the sanitizer's";
  const std::vector<double> resident =
      tarn_test::figures(display_cycles("cycles 20 200"), "resident");
  ASSERT_EQ(resident.size(), 2u);
  EXPECT_LE((resident[1] - resident[0]) / mib, 4);
}

TEST(RealDisplays, OpenAtOnceGiveBackWhatTheyTookWhenFreed) {
  if (allocator_is_the_sanitizers) GTEST_SKIP() << "resident memory is the sanitizer's";
  // After one display, with 100 open, and once they are freed: within
  // 10 MiB of the start, as 50 MiB is for 500 displays (a longer run,
  // scripts/display-memory.sh). 100 of them take about 100 MiB.
  const std::vector<double> resident = tarn_test::figures(display_cycles("open 100"), "resident");
  ASSERT_EQ(resident.size(), 3u);
  EXPECT_GE((resident[1] - resident[0]) / mib, 50);  // the displays were there
  EXPECT_LE((resident[2] - resident[0]) / mib, 10);
}

TEST(RealDisplays, CycleAfterCycleStayAsFast) {
  if (allocator_is_the_sanitizers) GTEST_SKIP() << "the allocator's time is the sanitizer's";
  // The fastest of the first and of the last 50 cycles, in the program's
  // CPU time: other tests run beside this one, and the load they bring can
  // only add to a cycle's time. Half as much again is allowed (beside whole
  // test runs the last measured 0.86 to 1.18 times the first), which a cycle
  // that grows by 0.3% of its time with each cycle before it still exceeds.
  // A load that comes only over the last cycles can make them slower too
  // (seen once: 1.27 ms against 2.04): up to three runs, the first within
  // passing. Growth is in every run.
  double fastest_early = 0, fastest_late = 0;
  for (int run = 0; run < 3 && (run == 0 || fastest_late > 1.5 * fastest_early); run++) {
    const std::vector<double> seconds =
        tarn_test::figures(display_cycles("cycles 20 200"), "cycle");
    ASSERT_EQ(seconds.size(), 200u);
    const std::vector<double> early(seconds.begin(), seconds.begin() + 50);
    const std::vector<double> late(seconds.end() - 50, seconds.end());
    fastest_early = *std::min_element(early.begin(), early.end());
    fastest_late = *std::min_element(late.begin(), late.end());
    std::printf("fastest cycle: %.2f ms of the first 50, %.2f ms of the last 50 (CPU time)\n",
                fastest_early * 1e3, fastest_late * 1e3);
  }
  EXPECT_LE(fastest_late, 1.5 * fastest_early);
}

TEST(RealPaint, DrawsPicksTypesResizesAndClosesOneOfItsDisplays) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_paint({TARN_PAINT}, start_seconds, true, "/tmp/sky.png");
}

TEST(RealExactWindow, ShowsItsFrameOneToOneWithTheHintsOfItsFlags) {
  struct Case {
    const char* flags;
    const char* size_hints;   // what xprop says of WM_NORMAL_HINTS' sizes
    const char* decorations;  // _MOTIF_WM_HINTS: flags, functions, decorations, ...
  } cases[] = {
      {"fixed",
       "program specified minimum size: 640 by 480\n"
       "program specified maximum size: 640 by 480\n",
       "0x2, 0x0, 0x1, 0x0, 0x0"},
      {"resizable", "", "0x2, 0x0, 0x1, 0x0, 0x0"},
      {"retitled",
       "program specified minimum size: 640 by 480\n"
       "program specified maximum size: 640 by 480\n",
       "0x2, 0x0, 0x1, 0x0, 0x0"},
      {"borderless",
       "program specified minimum size: 640 by 480\n"
       "program specified maximum size: 640 by 480\n",
       "0x2, 0x0, 0x0, 0x0, 0x0"},
  };
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  // The atom a window manager makes, without which SDL writes no decorations.
  tarn_test::shell(
      "xprop -root -f _MOTIF_WM_HINTS 32c -set _MOTIF_WM_HINTS 0 && "
      "xprop -root -remove _MOTIF_WM_HINTS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    Child program(TARN_EXACT_WINDOW, {c.flags});
    const unsigned long window = tarn_test::window_named("exact 640x480", start_seconds);
    ASSERT_NE(window, 0u);
    const tarn_test::Geometry g = tarn_test::exact_geometry(window);
    ASSERT_EQ(g.width, tarn_test::exact_width);
    ASSERT_EQ(g.height, tarn_test::exact_height);
    EXPECT_EQ(tarn_test::wrong_exact_pixels(g), 0u);
    const std::string id = std::to_string(window);
    if (std::string(c.flags) == "resizable") {
      // Resized by the user and back: the picture leaves the framebuffer it
      // was drawn into, is scaled into the next and is 1:1 again after.
      tarn_test::shell("xdotool windowsize " + id + " 700 500");
      for (int tries = 0; tries < 100 && tarn_test::geometry(window).width != 700; tries++)
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      ASSERT_EQ(tarn_test::geometry(window).height, 500);
      tarn_test::shell("xdotool windowsize " + id + " 640 480");
      EXPECT_EQ(tarn_test::wrong_exact_pixels(tarn_test::exact_geometry(window)), 0u);
    }
    EXPECT_EQ(
        tarn_test::shell("xprop -id " + id + " WM_NORMAL_HINTS | grep size: | tr -d '\\t'").text,
        c.size_hints);
    EXPECT_EQ(tarn_test::shell("xprop -id " + id + " _MOTIF_WM_HINTS | sed 's/.* = //'").text,
              std::string(c.decorations) + "\n");
    tarn_test::request_close(window);
    EXPECT_EQ(program.wait(end_seconds), 0);
  }
}

// A display of wrNewWindow resized by the user converts its frame straight
// to the new drawing area: its back surface follows the client area, and
// the picture is the frame scaled once, not scaled to the first size and
// then again.
TEST(RealExactWindow, ResizedShowsItsFrameScaledOnceOntoTheNewDrawingArea) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  for (const char* how : {"", "still"}) {
    SCOPED_TRACE(*how != 0 ? how : "a frame after another");
    Child program(TARN_EXACT_WINDOW, {"resizable", "960x720", how});
    const unsigned long window = tarn_test::window_named("exact 960x720", start_seconds);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(tarn_test::wrong_exact_pixels(tarn_test::geometry(window)), 0u);
    for (const tarn_test::Size size :
         {tarn_test::Size{700, 500}, tarn_test::Size{1280, 960}, tarn_test::Size{640, 480}}) {
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
      tarn_test::resize(window, size.width, size.height);
      const tarn_test::Geometry g = tarn_test::geometry(window);
      ASSERT_EQ(g.width, size.width);
      ASSERT_EQ(g.height, size.height);
      EXPECT_EQ(tarn_test::wrong_exact_pixels(g), 0u);
    }
    tarn_test::request_close(window);
    EXPECT_EQ(program.wait(end_seconds), 0);
  }
}

// A window that the screen's edge cuts is drawn into its framebuffer whole,
// the part beyond the edge too: moved onto the screen, a program that drew
// its frame once shows all of it.
TEST(RealExactWindow, ShowsAllOfItsFrameMovedInFromBeyondTheScreensEdge) {
  constexpr int width = 700, height = 500;  // the drawing area's last 35 rows below the edge
  XServer server{width, height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  Child program(TARN_EXACT_WINDOW, {"fixed", "still"});
  const unsigned long window = tarn_test::window_named("exact 640x480", start_seconds);
  ASSERT_NE(window, 0u);
  const tarn_test::Geometry g = tarn_test::geometry(window);
  ASSERT_GT(g.y + g.height, height);
  EXPECT_EQ(tarn_test::wrong_exact_pixels(g, {g.x, g.y, g.width, height - g.y}), 0u);
  tarn_test::shell("xdotool windowmove --sync " + std::to_string(window) + " 0 0");
  const tarn_test::Geometry moved = tarn_test::geometry(window);
  ASSERT_EQ(moved.x, 0);
  ASSERT_EQ(moved.y, 0);
  EXPECT_EQ(tarn_test::wrong_exact_pixels(moved), 0u);
  tarn_test::request_close(window);
  EXPECT_EQ(program.wait(end_seconds), 0);
}

// On a screen of the frame's size the fullscreen window's framebuffer is
// the frame's size too: frame after frame is drawn into it directly, across
// the switch that renews it, and the display's own window (retitled after it
// is made) stays below it, whether fullscreen came with the window or later.
TEST(RealExactWindow, ShowsItsFrameOneToOneFullscreenOnAScreenOfItsSize) {
  XServer server{tarn_test::exact_width, tarn_test::exact_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  for (const char* how : {"fullscreen", "switched"}) {
    SCOPED_TRACE(how);
    Child program(TARN_EXACT_WINDOW, {how});
    // The title the library gives its fullscreen window.
    const unsigned long window = tarn_test::window_named("fullscreen", start_seconds);
    ASSERT_NE(window, 0u);
    const tarn_test::Geometry g = tarn_test::exact_geometry(window);
    ASSERT_EQ(g.x, 0);
    ASSERT_EQ(g.y, 0);
    EXPECT_EQ(tarn_test::wrong_exact_pixels(g), 0u);
    tarn_test::focus(window);
    tarn_test::tap("Escape");
    EXPECT_EQ(program.wait(end_seconds), 0);
  }
}

TEST(RealExactWindow, ADrawingAreaOfFourGiBOfPixelsIsRefused) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  // A side beyond X11's 16 bits is refused as the window is made.
  tarn_test::run_refused_exact_windows({TARN_EXACT_WINDOW},
                                       {{"40000x40000", "Cannot create offscreen surface"},
                                        {"100000x100000", "Cannot create window"}},
                                       end_seconds);
}

TEST(RealPong, MovesThePaddleOnAHeldKeyScoresInTheTitleAndGoesFullscreenAndBack) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_pong({TARN_PONG}, start_seconds);
}

TEST(RealEvents, TheDrawingAreaGoesWhereItIsPutAndMovesFromOutsideAreEvents) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_position_echo({TARN_EVENT_ECHO}, start_seconds, true);
}

TEST(RealEvents, EachPointersShapeIsAnotherCursorOfTheXServer) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  const std::vector<std::string> looks =
      tarn_test::run_cursor_echo({TARN_EVENT_ECHO}, start_seconds);
  ASSERT_EQ(looks.size(), 9u);
  EXPECT_EQ(std::set<std::string>(looks.begin(), looks.end()).size(), 9u);
  // The cursor font's shapes SDL takes, by their names where the server has
  // one (its arrow is SDL's default, the watch comes unnamed).
  const char* names[] = {
      "",      "xterm", "", "tcross", "hand2", "sb_h_double_arrow", "sb_v_double_arrow",
      "fleur", "pirate"};
  for (size_t i = 0; i < looks.size(); i++) {
    SCOPED_TRACE(looks[i]);
    EXPECT_EQ(looks[i].substr(0, looks[i].find(' ')), names[i]);
  }
}

TEST(RealEvents, TheClipboardsTextGoesToAndComesFromAnotherXClient) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_clipboard_echo({TARN_EVENT_ECHO}, start_seconds);
}

TEST(RealEvents, FramesKeptInShapeHaveBarsWhereThePointerIsOutside) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_scaling_echo({TARN_EVENT_ECHO}, start_seconds);
}

TEST(RealEvents, FullscreenAtTheDesktopCoversTheScreenAsItIs) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_desktop_fullscreen_echo({TARN_EVENT_ECHO}, start_seconds, screen_width,
                                         screen_height);
}

TEST(RealEvents, FilesDroppedAsAFileManagerDropsThemAreAnEventEach) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  const std::vector<std::string> paths = {"/tmp/a picture.png",
                                          "/tmp/\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x98\x80"};
  tarn_test::run_drop_echo({TARN_EVENT_ECHO}, start_seconds, paths, paths);
}

TEST(RealEvents, TheIconIsTheWindowsNetWmIconInArgb) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_icon_echo({TARN_EVENT_ECHO}, start_seconds);
}

TEST(RealEvents, KeysTextClicksAndTheWheelArriveAsSent) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_event_echo({TARN_EVENT_ECHO}, start_seconds);
}

TEST(RealEvents, ThePointerLeavingTheWindowIsAnEvent) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_leave_echo({TARN_EVENT_ECHO}, start_seconds);
}

// On SDL alone only SDL's figure counts, and SDL states none for an X
// screen whose outputs give no size: the model's 96.
TEST(RealEvents, TheDotsPerInchAreThoseTheServerStates) {
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    XServer server{screen_width, screen_height, dpi};
    ASSERT_TRUE(server.running()) << "Xvfb did not start";
    tarn_test::run_dpi_echo({TARN_EVENT_ECHO}, start_seconds,
                            TARN_X11 ? static_cast<unsigned>(dpi) : 96u);
  }
}

TEST(RealEvents, AWindowDestroyedByAnotherClientIsAskedToCloseAndShowsNothingAfter) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone a window another client destroyed is not heard";
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_destroyed_echo({TARN_EVENT_ECHO}, start_seconds);
}

TEST(RealEvents, CharactersTypedWithAltGrArriveAsText) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_altgr_echo({TARN_EVENT_ECHO}, start_seconds);
}

TEST(RealEvents, TheWheelAndAClickGoToTheDisplayUnderThePointerAndKeysFollowTheClick) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone SDL's late focus reports come as they are";
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_event_echo_on_two_displays({TARN_EVENT_ECHO}, start_seconds);
}

TEST(RealEvents, FullscreenAndBackResizeAsTheSizeSaysAndTheKeysComeBack) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_event_echo_through_fullscreen({TARN_EVENT_ECHO}, start_seconds);
}

TEST(RealThreads, OneThreadWaitsForEventsWhileAnotherHasItsPresentsRefused) {
  XServer server{screen_width, screen_height};
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  tarn_test::run_two_threads({TARN_TWO_THREADS}, start_seconds);
}

}  // namespace
