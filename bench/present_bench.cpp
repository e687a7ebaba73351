// The time to present the sample's picture fullscreen on the sdl host, against
// a minimal SDL2 program that streams the same 320 x 240 picture into a
// texture and draws it scaled to a window of the same size, in the same run.
// Needs a display: run it on a desktop or in Xvfb (scripts/bench.sh does).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "ratios.h"
#include "tarn.h"

namespace {

constexpr int columns = 32, rows = 20;
constexpr int mode_width = 320, mode_height = 240;

// The sample's frame after its first tick: the dots, the ball and both paddles.
void draw_sample_frame(uint32_t* pixels) {
  for (int row = 0; row < rows; row += 2) pixels[row * columns + 16] = 0xFFFFFF;
  pixels[10 * columns + 1] = 0xFFFFFF;
  for (int row = 9; row <= 11; row++) {
    pixels[row * columns + 0] = 0xFF0000;
    pixels[row * columns + columns - 1] = 0x0000FF;
  }
}

void ours(benchmark::State& state) {
  wrDisplay* display = wrNewDisplay(mode_width, mode_height, "present bench");
  wrFrame* frame = wrNewFrame(columns, rows);
  if (wrError() != 0) {
    state.SkipWithError("no display");
    return;
  }
  draw_sample_frame(wrFramePixels(frame));
  wrSay("display-set-fullscreen", display);
  for (auto _ : state) wrShowFrame(display, frame);
  // The benchmark runs this more than once: each switch needs a reset first.
  wrSay("display-reset-fullscreen");
  wrFreeDisplay(display);
  wrFreeFrame(frame);
}

void minimal_sdl(benchmark::State& state) {
  SDL_DisplayMode desktop;
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    state.SkipWithError("no display");
    return;
  }
  // The window ours makes: desktop-fullscreen, borderless at the origin, raised.
  SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, desktop.w, desktop.h,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_RaiseWindow(window);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STREAMING, mode_width, mode_height);
  SDL_RenderSetLogicalSize(renderer, mode_width, mode_height);
  // The picture the sample's frame gives at 320 x 240.
  std::vector<uint32_t> frame(columns * rows), picture(mode_width * mode_height);
  draw_sample_frame(frame.data());
  for (int y = 0; y < mode_height; y++) {
    for (int x = 0; x < mode_width; x++) {
      picture[static_cast<size_t>(y * mode_width + x)] =
          frame[static_cast<size_t>(y * rows / mode_height * columns + x * columns / mode_width)];
    }
  }
  for (auto _ : state) {
    SDL_UpdateTexture(texture, nullptr, picture.data(), mode_width * 4);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

BENCHMARK(minimal_sdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(ours)->Unit(benchmark::kMicrosecond);

// Prints, after the usual table, our time over the minimal program's.
class PresentReporter : public tarn_bench::RatioReporter {
 public:
  void Finalize() override {
    RatioReporter::Finalize();
    ratio_ = ns("ours") / ns("minimal_sdl");
    std::printf("fullscreen frame of the sample: ours / minimal SDL2 program = %.2f\n", ratio_);
  }
  // Both ran: there was a display for them.
  bool measured() const { return !std::isnan(ratio_); }

 private:
  double ratio_ = std::nan("");
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  PresentReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.measured() ? 0 : 1;
}
