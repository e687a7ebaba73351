// Presentation on the sdl host through the public calls, against two peers
// measured in the same run (present_peers.h): a plain Xlib program that puts
// a shared-memory image, and a minimal SDL2 program that streams its
// picture into a texture. Ours fullscreen in two cases, a 1920 x 1080 frame
// in the 1920 x 1080 mode and the sample's frame in the 320 x 240 mode
// (letterboxed on the screen), and windowed over a sweep of the sizes that
// users pick, each display made both ways (wrNewDisplay, whose size is the
// window's outer one, and wrNewWindow, whose size is its drawing area's)
// and showing a frame of that size, at the model's first default place.
// Needs a display of 1920 x 1080 with no window manager: Xvfb
// (scripts/bench.sh starts one where there is none).
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "present_peers.h"
#include "present_pictures.h"
#include "ratios.h"
#include "tarn.h"
#include "x_screen.h"

namespace {

using namespace tarn_bench;

constexpr Place whole_screen = {0, 0, screen_width, screen_height};
constexpr int corner_x = screen_width - 1, corner_y = screen_height - 1;
// The test card's far corner, shown 1:1.
const Probe test_card_corner = {corner_x, corner_y,
                                test_card_pixel(corner_x, corner_y, screen_width, screen_height)};
// A dot of the sample's frame, white, in the 320 x 240 picture's letterbox.
const Probe sample_dot = {980, 20, 0xFFFFFF};

constexpr const char* ours_title = "present bench";
// The title the library gives its fullscreen window.
constexpr const char* fullscreen_title = "fullscreen";

// The model places windows one after another, 32 pixels apart down and
// across from (32, 32), eight places before it starts over (the fullscreen
// window aside): the displays made so far tell where the next goes.
int displays_made = 0;

// A display, made where the model places it. At its first place, a
// program's first window's, windows of the smallest size made and freed at
// once move the model on to it first: each run is cut by the screen's edge
// alike.
wrDisplay* new_display(uint32_t width, uint32_t height, bool first_place, bool exact) {
  for (; first_place && displays_made % 8 != 0; displays_made++)
    wrFreeDisplay(wrNewDisplay(1, 1, "passing"));
  displays_made++;
  return exact ? wrNewWindow(width, height, ours_title, 0)
               : wrNewDisplay(width, height, ours_title);
}

wrFrame* test_card(uint32_t width, uint32_t height) {
  wrFrame* frame = wrNewFrame(width, height);
  if (frame != nullptr)
    draw_test_card(wrFramePixels(frame), static_cast<int>(width), static_cast<int>(height));
  return frame;
}

// Shows a frame per iteration with wrShowFrame, once the display has shown
// the first where it should (else skipped with the failure), then frees
// both.
void show_frames(benchmark::State& state, wrDisplay* display, wrFrame* frame, const char* failure) {
  if (failure != nullptr) {
    state.SkipWithError(failure);
  } else {
    for (auto _ : state) wrShowFrame(display, frame);
  }
  if (display != nullptr) wrFreeDisplay(display);
  if (frame != nullptr) wrFreeFrame(frame);
}

// Ours fullscreen: a display set up through the public calls and switched.
struct FullscreenCase {
  const char* name;
  uint32_t display_width, display_height;  // wrNewDisplay's size: the outer one
  bool sample;  // the sample's frame, else a test card of the display's size
  // The mode the fullscreen switch must set, as its log line gives it.
  const char* mode;
  Probe probe;
};

const FullscreenCase fullscreen_cases[] = {
    {"ours/fullscreen_1920x1080x32", 1920, 1080, false, "1920x1080x32", test_card_corner},
    {"ours/fullscreen_sample_320x240", sample_width, sample_height, true, "320x240x32", sample_dot},
};

// The size of the mode the last fullscreen switch set, as "WxHxB"; empty
// when none was set.
std::string last_mode_set() {
  // The log's text is an interface: the switch's line, as it is spelled.
  const std::string mark = "(ddraw_full_display_init) match mode is ";
  std::ifstream log("debug.txt");
  std::string line, mode;
  while (std::getline(log, line)) {
    const size_t at = line.find(mark);
    if (at != std::string::npos) mode = line.substr(at + mark.size());
  }
  return mode;
}

void ours_fullscreen(benchmark::State& state, const FullscreenCase& c) {
  wrDisplay* display = new_display(c.display_width, c.display_height, false, false);
  // Read before the frame is made: a new frame clears the error.
  const char* failure = display == nullptr || wrError() != 0 ? "no display" : nullptr;
  wrFrame* frame = c.sample ? wrNewFrame(sample_columns, sample_rows)
                            : test_card(c.display_width, c.display_height);
  if (failure == nullptr && frame == nullptr) failure = "no memory for the frame";
  if (failure == nullptr) {
    if (c.sample) draw_sample_frame(wrFramePixels(frame));
    wrSay("display-set-fullscreen", display);
    if (last_mode_set() != c.mode) failure = "the switch did not set the expected mode";
  }
  if (failure == nullptr) {
    wrShowFrame(display, frame);
    failure = not_shown(fullscreen_title, whole_screen, c.probe);
  }
  show_frames(state, display, frame, failure);
  // The benchmark runs each case more than once: each switch needs a reset first.
  wrSay("display-reset-fullscreen");
}

// The windowed sweep: sizes that users pick, odd ones among them.
struct Size {
  int width, height;
};
constexpr Size sweep_sizes[] = {{160, 120},  {200, 150},  {333, 277},  {640, 480},   {800, 600},
                                {1024, 768}, {1280, 720}, {1366, 768}, {1917, 1079}, {1920, 1080}};

// wrNewDisplay(w, h) or wrNewWindow(w, h) with no flags, and the frame of w x h.
enum class Call { display, window };

std::string sweep_name(const char* way, Size s) {
  return std::string("sweep/") + way + "/" + std::to_string(s.width) + "x" +
         std::to_string(s.height);
}

// Where the model puts a display's drawing area at its first default place,
// the window's corner at (32, 32), by its frame (platform/README.md):
// wrNewDisplay's window has a sizing frame and a static edge (5 pixels at
// the sides and the bottom, 25 at the top with the caption), wrNewWindow's
// a fixed frame (3, and 23).
Place first_place(Call call, Size s) {
  return call == Call::display ? Place{37, 57, s.width - 10, s.height - 30}
                               : Place{35, 55, s.width, s.height};
}

// The drawing area's last pixel that the screen shows, and what it shows of
// a test card of the frame's size scaled to the place.
Probe last_shown(const Place& p, Size frame) {
  const int x = std::min(p.x + p.width, screen_width) - 1;
  const int y = std::min(p.y + p.height, screen_height) - 1;
  const auto column = static_cast<int>(int64_t{x - p.x} * frame.width / p.width);
  const auto row = static_cast<int>(int64_t{y - p.y} * frame.height / p.height);
  return Probe{x, y, test_card_pixel(column, row, frame.width, frame.height)};
}

void ours_windowed(benchmark::State& state, Call call, Size s) {
  const Place place = first_place(call, s);
  wrFrame* frame = test_card(static_cast<uint32_t>(s.width), static_cast<uint32_t>(s.height));
  const char* failure = frame == nullptr ? "no memory for the frame" : nullptr;
  wrDisplay* display = nullptr;
  if (failure == nullptr) {
    display = new_display(static_cast<uint32_t>(s.width), static_cast<uint32_t>(s.height), true,
                          call == Call::window);
    if (display == nullptr || wrError() != 0) failure = "no display";
  }
  if (failure == nullptr) wrShowFrame(display, frame);
  if (failure == nullptr) failure = not_shown(ours_title, place, last_shown(place, s));
  show_frames(state, display, frame, failure);
}

// The XShm program shows the frame on its window at the same place as ours,
// made in one pass: for wrNewDisplay's drawing area scaled through a column
// table, for wrNewWindow's copied 1:1.
void xshm_windowed(benchmark::State& state, Call call, Size s) {
  const Place place = first_place(call, s);
  xshm(state, test_card_frame(s.width, s.height),
       XShmPeer{place, Place{0, 0, place.width, place.height}, last_shown(place, s)});
}

void sdl_windowed(benchmark::State& state, Call call, Size s) {
  const Place place = first_place(call, s);
  const Probe probe = last_shown(place, s);
  minimal_sdl(state, test_card_frame(s.width, s.height),
              SdlPeer{place, false, Probe{probe.x, probe.y, 0}});
}

// A goal for the sdl host's presentation: ours over a reference, at most so much.
struct Goal {
  const char* what;
  const char* ours;
  const char* reference;
  double most;
};

const Goal goals[] = {
    {"fullscreen 1920x1080x32: ours / XShm", "ours/fullscreen_1920x1080x32", "xshm/1920x1080",
     1.15},
    {"fullscreen 1920x1080x32: ours / SDL2", "ours/fullscreen_1920x1080x32",
     "sdl2/1920x1080_rgb888", 1.0},
    {"sample fullscreen: ours / XShm letterbox", "ours/fullscreen_sample_320x240",
     "xshm/letterbox_320x240", 1.0},
    {"sample fullscreen: ours / SDL2", "ours/fullscreen_sample_320x240", "sdl2/sample_320x240",
     1.0},
};

// A goal for every size of the sweep: the worst size's ratio counts.
struct SweepGoal {
  const char* what;
  const char* ours;  // the way of the sweep's names
  const char* reference;
  double most;
};

const SweepGoal sweep_goals[] = {
    {"windowed wrNewDisplay / XShm one pass", "ours_display", "xshm_scaled", 1.5},
    {"windowed wrNewWindow 1:1 / XShm 1:1", "ours_window", "xshm_1to1", 1.15},
    {"windowed wrNewDisplay / SDL2", "ours_display", "sdl2_display", 1.0},
    {"windowed wrNewWindow / SDL2", "ours_window", "sdl2_window", 1.0},
};

void print_verdict(const char* what, double ratio, double most, const std::string& where) {
  if (std::isnan(ratio)) {
    std::printf("%-46s not measured\n", what);
  } else {
    std::printf("%-46s %6.2f  goal <= %.2f  %s%s\n", what, ratio, most,
                ratio <= most ? "PASS" : "FAIL", where.c_str());
  }
}

// Prints, after the usual table, the sweep's table of frame times and
// ratios, then each goal's ratio and whether it is met.
class PresentReporter : public RatioReporter {
 public:
  void Finalize() override {
    RatioReporter::Finalize();
    std::printf(
        "\nWindowed, us a frame: wrNewDisplay against XShm one pass and SDL2 (its drawing area "
        "10 x 30 smaller),\nwrNewWindow against XShm 1:1 and SDL2\n");
    std::printf("%-10s %9s %9s %9s %7s %7s | %9s %9s %9s %7s %7s\n", "size", "display", "xshm",
                "sdl2", "/xshm", "/sdl2", "window", "xshm 1:1", "sdl2", "/xshm", "/sdl2");
    for (const Size& s : sweep_sizes) {
      // In the cases' own unit, microseconds.
      const auto us = [&](const char* way) { return ns(sweep_name(way, s)); };
      const double display = us("ours_display"), window = us("ours_window");
      std::printf("%-10s %9.0f %9.0f %9.0f %7.2f %7.2f | %9.0f %9.0f %9.0f %7.2f %7.2f\n",
                  (std::to_string(s.width) + "x" + std::to_string(s.height)).c_str(), display,
                  us("xshm_scaled"), us("sdl2_display"), display / us("xshm_scaled"),
                  display / us("sdl2_display"), window, us("xshm_1to1"), us("sdl2_window"),
                  window / us("xshm_1to1"), window / us("sdl2_window"));
    }
    std::printf("\n");
    for (const Goal& g : goals) print_verdict(g.what, ns(g.ours) / ns(g.reference), g.most, "");
    for (const SweepGoal& g : sweep_goals) {
      double worst = std::nan("");
      std::string at;
      for (const Size& s : sweep_sizes) {
        const double ratio = ns(sweep_name(g.ours, s)) / ns(sweep_name(g.reference, s));
        if (std::isnan(ratio) || ratio <= worst) continue;
        worst = ratio;
        at = " (worst: " + std::to_string(s.width) + "x" + std::to_string(s.height) + ")";
      }
      print_verdict(g.what, worst, g.most, at);
    }
  }
};

template <typename Run, typename... Args>
void add(const std::string& name, Run run, Args... args) {
  benchmark::RegisterBenchmark(name.c_str(), run, args...)->Unit(benchmark::kMicrosecond);
}

void xshm_fullscreen(benchmark::State& state) {
  xshm(state, test_card_frame(screen_width, screen_height),
       XShmPeer{whole_screen, whole_screen, test_card_corner});
}

// The sample's picture scaled into the middle of the screen, its aspect
// ratio kept, as a program that letterboxes its own pixels would; only its
// part is put, the bars black in the image and the window from the start.
void xshm_letterbox(benchmark::State& state) {
  constexpr int width = screen_height * sample_width / sample_height;
  xshm(state, sample_display_frame(),
       XShmPeer{whole_screen, Place{(screen_width - width) / 2, 0, width, screen_height},
                sample_dot});
}

void sdl_fullscreen(benchmark::State& state, bool sample) {
  minimal_sdl(state, sample ? sample_display_frame() : test_card_frame(screen_width, screen_height),
              SdlPeer{Place{0, 0, 0, 0}, true, sample ? sample_dot : test_card_corner});
}

}  // namespace

int main(int argc, char** argv) {
  // Held for the whole run: an X server resets when its last client leaves,
  // and refuses new ones until it is back.
  Display* held = XOpenDisplay(nullptr);
  // The probes read the screen's pixels as 24-bit colours.
  if (held == nullptr || DisplayWidth(held, DefaultScreen(held)) != screen_width ||
      DisplayHeight(held, DefaultScreen(held)) != screen_height ||
      DefaultDepth(held, DefaultScreen(held)) != 24) {
    std::fprintf(stderr, "present_bench needs an X display of %d x %d x 24\n", screen_width,
                 screen_height);
    if (held != nullptr) XCloseDisplay(held);
    return 1;
  }
  for (const FullscreenCase& c : fullscreen_cases) add(c.name, ours_fullscreen, c);
  add("xshm/1920x1080", xshm_fullscreen);
  add("xshm/letterbox_320x240", xshm_letterbox);
  add("sdl2/1920x1080_rgb888", sdl_fullscreen, false);
  add("sdl2/sample_320x240", sdl_fullscreen, true);
  for (const Size& s : sweep_sizes) {
    add(sweep_name("ours_display", s), ours_windowed, Call::display, s);
    add(sweep_name("ours_window", s), ours_windowed, Call::window, s);
    add(sweep_name("xshm_scaled", s), xshm_windowed, Call::display, s);
    add(sweep_name("xshm_1to1", s), xshm_windowed, Call::window, s);
    add(sweep_name("sdl2_display", s), sdl_windowed, Call::display, s);
    add(sweep_name("sdl2_window", s), sdl_windowed, Call::window, s);
  }
  benchmark::Initialize(&argc, argv);
  PresentReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  XCloseDisplay(held);
  // The goals are for the reader; only a case that could not run fails.
  return reporter.none_failed() ? 0 : 1;
}
