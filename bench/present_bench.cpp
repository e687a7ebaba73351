// Presentation on the sdl host through the public calls, against two peers
// measured in the same run: a plain Xlib program that puts a shared-memory
// image and waits for each put to complete, and a minimal SDL2 program that
// streams its picture into a texture. Ours in three cases: a 1920 x 1080
// frame fullscreen in the 1920 x 1080 mode, the sample's frame fullscreen in the 320 x 240 mode
// (letterboxed on the screen), and a 1920 x 1080 frame on a window whose client area is 1920 x
// 1080. Needs a display of 1920 x 1080 with no window manager: Xvfb (scripts/bench.sh starts one
// where there is no display).
#include <SDL.h>
#include <SDL_syswm.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "present_pictures.h"
#include "ratios.h"
#include "tarn.h"
#include "x_screen.h"
#include "xshm_window.h"

namespace {

using namespace tarn_bench;

enum class Picture { test_card, sample_frame };

// A point of the screen and what it shows when the picture is drawn 1:1
// at the case's depth; 0 for anything but black.
struct Probe {
  int x, y;
  uint32_t shows;
};
constexpr int corner_x = screen_width - 1, corner_y = screen_height - 1;
const uint32_t corner = test_card_pixel(corner_x, corner_y, screen_width, screen_height);
const Probe test_card_corner = {corner_x, corner_y, corner};
// A picture scaled on its way.
const Probe test_card_corner_any = {corner_x, corner_y, 0};
// A dot of the sample's frame, white, in the 320 x 240 picture's letterbox.
const Probe sample_dot = {980, 20, 0xFFFFFF};

bool drawn(Probe probe) {
  const uint32_t pixel = screen_pixel(probe.x, probe.y);
  return probe.shows == 0 ? pixel != 0 : pixel == probe.shows;
}

// Null when the window named title is the topmost one over the whole screen
// and the screen shows the picture at the probe; else what is wrong.
const char* not_shown(const char* title, Probe probe) {
  if (!shown_on_top(title, 0, 0, screen_width, screen_height))
    return "the window is not on top of the whole screen";
  if (!drawn(probe)) return "the screen does not show the picture as it should";
  return nullptr;
}

// Ours: a display set up through the public calls, showing one frame per
// iteration with wrShowFrame.
struct OursCase {
  const char* name;
  uint32_t display_width, display_height;  // wrNewDisplay's size: the outer one
  Picture picture;
  uint32_t frame_width, frame_height;
  // The mode the fullscreen switch must set, as its log line gives it; null: windowed.
  const char* mode;
  Probe probe;
};

const OursCase ours_cases[] = {
    {"ours/fullscreen_1920x1080x32", 1920, 1080, Picture::test_card, 1920, 1080, "1920x1080x32",
     test_card_corner},
    {"ours/fullscreen_sample_320x240", sample_width, sample_height, Picture::sample_frame,
     sample_columns, sample_rows, "320x240x32", sample_dot},
    // An overlapped window with a static edge: 5 pixels of frame at the
    // sides and the bottom, 25 at the top. Its surfaces take the outer size,
    // so the frame is scaled to that and back down to the client area.
    {"ours/windowed_1920x1080", screen_width + 10, screen_height + 30, Picture::test_card, 1920,
     1080, nullptr, test_card_corner_any},
};

constexpr const char* ours_title = "present bench";
// The title the library gives its fullscreen window.
constexpr const char* fullscreen_title = "fullscreen";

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

// Sets the display fullscreen; null when the switch set the expected mode.
const char* go_fullscreen(wrDisplay* display, const char* mode) {
  wrSay("display-set-fullscreen", display);
  return last_mode_set() == mode ? nullptr : "the switch did not set the expected mode";
}

// There is no window manager to place a window: the window is moved to the
// screen's origin as a user would drag it. Each show redraws the whole
// client area as the library has it, clipped to the screen where it thinks
// the window is: the far corner shows the picture once it has followed.
const char* move_to_origin(wrDisplay* display, wrFrame* frame, Probe probe) {
  if (!move_window(ours_title, 0, 0)) return "the window is not shown";
  for (int shown = 0; shown < 100; shown++) {
    wrShowFrame(display, frame);
    if (drawn(probe)) return nullptr;
  }
  return "the library did not follow the window's move";
}

void ours(benchmark::State& state, const OursCase& c) {
  wrDisplay* display = wrNewDisplay(c.display_width, c.display_height, ours_title);
  // Read before the frame is made: a new frame clears the error.
  const char* failure = display == nullptr || wrError() != 0 ? "no display" : nullptr;
  wrFrame* frame = wrNewFrame(c.frame_width, c.frame_height);
  if (failure == nullptr && frame == nullptr) failure = "no memory for the frame";
  if (failure == nullptr) {
    if (c.picture == Picture::sample_frame) {
      draw_sample_frame(wrFramePixels(frame));
    } else {
      draw_test_card(wrFramePixels(frame), static_cast<int>(c.frame_width),
                     static_cast<int>(c.frame_height));
    }
    failure = c.mode != nullptr ? go_fullscreen(display, c.mode)
                                : move_to_origin(display, frame, c.probe);
  }
  if (failure == nullptr) {
    wrShowFrame(display, frame);
    failure = not_shown(c.mode != nullptr ? fullscreen_title : ours_title, c.probe);
  }
  if (failure != nullptr) {
    state.SkipWithError(failure);
  } else {
    for (auto _ : state) wrShowFrame(display, frame);
  }
  // The benchmark runs each case more than once: each switch needs a reset first.
  if (c.mode != nullptr) wrSay("display-reset-fullscreen");
  if (display != nullptr) wrFreeDisplay(display);
  if (frame != nullptr) wrFreeFrame(frame);
}

// The XShm peer, 1:1: the frame copied into the shared image, put into a
// window of the screen's size.
void xshm(benchmark::State& state) {
  std::vector<uint32_t> frame(static_cast<size_t>(screen_width) * screen_height);
  draw_test_card(frame.data(), screen_width, screen_height);
  XShmWindow window(screen_width, screen_height);
  const char* failure = window.error();
  if (failure == nullptr) {
    std::memcpy(window.pixels(), frame.data(), frame.size() * 4);
    window.put(0, 0, screen_width, screen_height);
    failure = not_shown("xshm peer", test_card_corner);
  }
  if (failure != nullptr) {
    state.SkipWithError(failure);
    return;
  }
  for (auto _ : state) {
    std::memcpy(window.pixels(), frame.data(), frame.size() * 4);
    window.put(0, 0, screen_width, screen_height);
  }
}

// The sample's picture scaled into the middle of a screen-sized image, its
// aspect ratio kept, as a program that letterboxes its own pixels would: a
// table of the picture's columns worked out once, and each row that samples
// the same picture row as the row above copied from it.
class Letterbox {
 public:
  static constexpr int width = screen_height * sample_width / sample_height;
  static constexpr int left = (screen_width - width) / 2;

  Letterbox() : picture_(sample_picture()) {
    for (int x = 0; x < width; x++) columns_[static_cast<size_t>(x)] = x * sample_width / width;
  }

  void draw(uint32_t* image) const {
    int sampled = -1;  // the picture row the row above sampled
    for (int y = 0; y < screen_height; y++) {
      uint32_t* row = image + static_cast<ptrdiff_t>(y) * screen_width + left;
      const int source = y * sample_height / screen_height;
      if (source == sampled) {
        std::memcpy(row, row - screen_width, width * 4);
        continue;
      }
      const uint32_t* in = picture_.data() + static_cast<ptrdiff_t>(source) * sample_width;
      for (int x = 0; x < width; x++) row[x] = in[columns_[static_cast<size_t>(x)]];
      sampled = source;
    }
  }

 private:
  std::vector<uint32_t> picture_;
  std::array<int, width> columns_{};
};

// The XShm peer for the sample: the letterbox drawn, and only its part put.
// The bars are black in the image and the window from the start and never
// change, so a program that draws its own pixels puts only what it drew.
void xshm_letterbox(benchmark::State& state) {
  const Letterbox letterbox;
  XShmWindow window(screen_width, screen_height);
  const char* failure = window.error();
  if (failure == nullptr) {
    letterbox.draw(window.pixels());
    window.put(0, 0, screen_width, screen_height);
    failure = not_shown("xshm peer", sample_dot);
  }
  if (failure != nullptr) {
    state.SkipWithError(failure);
    return;
  }
  for (auto _ : state) {
    letterbox.draw(window.pixels());
    window.put(Letterbox::left, 0, Letterbox::width, screen_height);
  }
}

// The minimal SDL2 program: a desktop-fullscreen window, as ours makes, and
// a streaming texture of the picture's size and format drawn scaled to it.
struct SdlCase {
  const char* name;
  Picture picture;
  int width, height;
  Uint32 format;
  Probe probe;
};

const SdlCase sdl_cases[] = {
    {"sdl2/1920x1080_rgb888", Picture::test_card, screen_width, screen_height,
     SDL_PIXELFORMAT_RGB888, test_card_corner},
    {"sdl2/sample_320x240", Picture::sample_frame, sample_width, sample_height,
     SDL_PIXELFORMAT_RGB888, sample_dot},
};

// The case's picture in the texture's format.
std::vector<uint8_t> sdl_picture(const SdlCase& c) {
  std::vector<uint32_t> rgb(static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
  if (c.picture == Picture::sample_frame) {
    rgb = sample_picture();
  } else {
    draw_test_card(rgb.data(), c.width, c.height);
  }
  std::vector<uint8_t> pixels(rgb.size() * SDL_BYTESPERPIXEL(c.format));
  SDL_ConvertPixels(c.width, c.height, SDL_PIXELFORMAT_RGB888, rgb.data(), c.width * 4, c.format,
                    pixels.data(), c.width * SDL_BYTESPERPIXEL(c.format));
  return pixels;
}

void minimal_sdl(benchmark::State& state, const SdlCase& c) {
  SDL_DisplayMode desktop;
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    state.SkipWithError("no display");
    return;
  }
  const std::vector<uint8_t> pixels = sdl_picture(c);
  const int pitch = c.width * SDL_BYTESPERPIXEL(c.format);
  SDL_Window* window = SDL_CreateWindow("minimal SDL2", 0, 0, desktop.w, desktop.h,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_RaiseWindow(window);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer != nullptr
          ? SDL_CreateTexture(renderer, c.format, SDL_TEXTUREACCESS_STREAMING, c.width, c.height)
          : nullptr;
  // Its X connection, for a round trip after each present: when it returns,
  // the server has drawn the frame.
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  const bool on_x11 = window != nullptr && SDL_GetWindowWMInfo(window, &wm) == SDL_TRUE &&
                      wm.subsystem == SDL_SYSWM_X11;
  SDL_RendererInfo info = {};
  const char* failure = texture == nullptr ? "no renderer" : !on_x11 ? "not on X11" : nullptr;
  auto present = [&] {
    SDL_UpdateTexture(texture, nullptr, pixels.data(), pitch);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    XSync(wm.info.x11.display, False);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
    }
  };
  if (failure == nullptr) {
    SDL_RenderSetLogicalSize(renderer, c.width, c.height);
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    present();
    failure = not_shown("minimal SDL2", c.probe);
  }
  if (failure != nullptr) {
    state.SkipWithError(failure);
  } else {
    for (auto _ : state) present();
  }
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
}

// A goal for the sdl host's presentation: ours over a reference, at most so much.
struct Goal {
  const char* what;
  const char* ours;
  const char* reference;
  double most;  // 0: shown without a goal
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
    {"windowed 1920x1080: ours / XShm", "ours/windowed_1920x1080", "xshm/1920x1080", 1.5},
};

// Prints, after the usual table, each goal's ratio and whether it is met.
class PresentReporter : public RatioReporter {
 public:
  void Finalize() override {
    RatioReporter::Finalize();
    for (const Goal& g : goals) {
      const double ratio = ns(g.ours) / ns(g.reference);
      if (std::isnan(ratio)) {
        std::printf("%-46s not measured\n", g.what);
      } else if (g.most == 0) {
        std::printf("%-46s %6.2f\n", g.what, ratio);
      } else {
        std::printf("%-46s %6.2f  goal <= %.2f  %s\n", g.what, ratio, g.most,
                    ratio <= g.most ? "PASS" : "FAIL");
      }
    }
  }
};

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
  for (const OursCase& c : ours_cases)
    benchmark::RegisterBenchmark(c.name, ours, c)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("xshm/1920x1080", xshm)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("xshm/letterbox_320x240", xshm_letterbox)
      ->Unit(benchmark::kMicrosecond);
  for (const SdlCase& c : sdl_cases)
    benchmark::RegisterBenchmark(c.name, minimal_sdl, c)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  PresentReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  XCloseDisplay(held);
  // The goals are for the reader; only a case that could not run fails.
  return reporter.none_failed() ? 0 : 1;
}
