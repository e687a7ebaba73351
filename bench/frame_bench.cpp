// What showing a frame costs on the sim host, in the same run: a whole
// wrShowFrame against its converter, its blit and a memcpy of the window's
// bytes; the model's Blt at 1:1 and stretched; and a log call that the level
// filters out against an empty call of a function that cannot be inlined.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Convert.h"
#include "Debug.h"
#include "Win/Win.h"
#include "ratios.h"
#include "sim.h"
#include "tarn.h"

namespace {

// A display of width x height showing a frame of fw x fh at 32 bits.
struct Scene {
  Scene(const char* scene_name, uint32_t frame_w, uint32_t frame_h, uint32_t w, uint32_t h)
      : name(scene_name), fw(frame_w), fh(frame_h), width(w), height(h) {}

  const char* name;
  uint32_t fw, fh, width, height;
  wrDisplay* display = nullptr;
  wrFrame* frame = nullptr;
  ddraw_window* window = nullptr;
  const convert_format* format = nullptr;  // the window's, as the presenter takes it
  std::vector<uint8_t> surface;            // as large as the window's back surface
  convert_data cd = {};

  void open() {
    display = wrNewDisplay(width, height, name);
    frame = wrNewFrame(fw, fh);
    window = ddraw_display_window(display);
    if (wrError() != 0 || window == nullptr || window->bpp != 32) {
      std::fprintf(stderr, "no %ux%u display at 32 bits: %s\n", width, height, wrErrorText());
      std::exit(1);
    }
    uint32_t* pixels = wrFramePixels(frame);
    for (size_t i = 0; i < size_t{fw} * fh; i++) pixels[i] = static_cast<uint32_t>(i * 2654435761u);
    // The record the presenter fills, onto memory of the back surface's size.
    format = convert_format_of(window->bpp);
    surface.resize(size_t{width} * height * format->bytes);
    cd.in = pixels;
    cd.out = surface.data();
    cd.hcount = width;
    cd.vcount = height;
    cd.scan = ptrdiff_t{fw} * 4;
    cd.columns = fw;
    cd.rows = fh;
  }
};

Scene scenes[] = {
    {"32x20_to_320x240", 32, 20, 320, 240},
    {"640x480_to_1920x1080", 640, 480, 1920, 1080},
    // A display left in its window: surfaces of the outer size, the frame
    // scaled up to it, and the Blt scaling it back down to the client area.
    {"1920x1080_to_1930x1110", 1920, 1080, 1930, 1110},
};

void show_frame(benchmark::State& state, Scene* s) {
  for (auto _ : state) wrShowFrame(s->display, s->frame);
}

void convert(benchmark::State& state, Scene* s) {
  for (auto _ : state) {
    s->format->convert(s->cd);
    benchmark::ClobberMemory();
  }
}

// The presenter's blit: the whole back surface onto the window's client area.
void blit(benchmark::State& state, Scene* s) {
  for (auto _ : state) ddraw_blit_window(s->window);
}

void copy(benchmark::State& state, Scene* s) {
  tarn_bench::copy(state, size_t{s->width} * s->height * 4);
}

// The model's Blt of the back surface onto the client area: whole, or its top
// left quarter stretched to twice its size; or the whole surface onto the
// client area less a window's edges (10 by 30 pixels), as the windowed path.
void model_blt(benchmark::State& state, Scene* s, bool stretched, bool edged = false) {
  POINT origin = {0, 0};
  ClientToScreen(s->window->hwnd, &origin);
  const LONG w = static_cast<LONG>(s->width) - (edged ? 10 : 0);
  const LONG h = static_cast<LONG>(s->height) - (edged ? 30 : 0);
  RECT to = {origin.x, origin.y, origin.x + w, origin.y + h};
  RECT from = {0, 0, static_cast<LONG>(s->width / (stretched ? 2 : 1)),
               static_cast<LONG>(s->height / (stretched ? 2 : 1))};
  HRESULT result = DD_OK;
  for (auto _ : state)
    result |= s->window->primary->Blt(&to, s->window->back, &from, DDBLT_WAIT, nullptr);
  if (result != DD_OK) state.SkipWithError("Blt failed");
}

void blt_1to1(benchmark::State& state, Scene* s) { model_blt(state, s, false); }
void blt_stretched(benchmark::State& state, Scene* s) { model_blt(state, s, true); }
void blt_edged(benchmark::State& state, Scene* s) { model_blt(state, s, false, true); }

// A dispatcher line (level 3) at the initial level 2: filtered out.
void log_filtered(benchmark::State& state) {
  for (auto _ : state) {
    __wr_debug(WR_LOG_DISPATCH, WR_LOG_PREFIX "(wrSay) application says `%s'\n", __LINE__,
               "display-show-frame");
  }
}

// The same arguments to a function that does nothing and cannot be inlined.
__attribute__((noinline)) void empty_call(int, const char*, ...) { asm volatile(""); }

void log_empty_call(benchmark::State& state) {
  for (auto _ : state) {
    empty_call(WR_LOG_DISPATCH, WR_LOG_PREFIX "(wrSay) application says `%s'\n", __LINE__,
               "display-show-frame");
  }
}

// After the usual table: wrShowFrame over its converter plus its blit, and
// each step over the memcpy of the window's bytes; the model's Blt; the log.
class FrameReporter : public tarn_bench::RatioReporter {
 public:
  void Finalize() override {
    RatioReporter::Finalize();
    std::printf("\n%-22s %11s %18s %12s %12s %12s\n", "wrShowFrame at 32 bits", "memcpy (us)",
                "show/(conv+blit)", "show/memcpy", "conv/memcpy", "blit/memcpy");
    for (const Scene& s : scenes) {
      const std::string n = std::string("/") + s.name;
      const double copy = ns("copy" + n), show = ns("show_frame" + n);
      const double converter = ns("convert" + n), blitting = ns("blit" + n);
      std::printf("%-22s %11.1f %18.2f %12.2f %12.2f %12.2f\n", s.name, copy / 1000,
                  show / (converter + blitting), show / copy, converter / copy, blitting / copy);
    }
    std::printf("\n%-22s %11s %18s %18s\n", "model Blt", "1:1/memcpy", "stretched/memcpy",
                "edged/memcpy");
    for (const Scene& s : scenes) {
      const std::string n = std::string("/") + s.name;
      std::printf("%-22s %11.2f %18.2f %18.2f\n", s.name, ns("blt_1to1" + n) / ns("copy" + n),
                  ns("blt_stretched" + n) / ns("copy" + n), ns("blt_edged" + n) / ns("copy" + n));
    }
    std::printf("\nfiltered __wr_debug over an empty call: %.2f (%.2f ns over %.2f ns)\n",
                ns("log_filtered") / ns("log_empty_call"), ns("log_filtered"),
                ns("log_empty_call"));
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A screen that holds the largest window; the set-up's log lines stay out
  // of the working directory, and the level is back at its start for the runs.
  sim_set_screen(2560, 1440, 32);
  __wr_set_debug_level(WR_LOG_ASSERT);
  for (Scene& s : scenes) s.open();
  __wr_set_debug_level(WR_LOG_INITIAL);

  for (Scene& s : scenes) {
    const std::string n = std::string("/") + s.name;
    benchmark::RegisterBenchmark(("show_frame" + n).c_str(), show_frame, &s);
    benchmark::RegisterBenchmark(("convert" + n).c_str(), convert, &s);
    benchmark::RegisterBenchmark(("blit" + n).c_str(), blit, &s);
    benchmark::RegisterBenchmark(("copy" + n).c_str(), copy, &s);
    benchmark::RegisterBenchmark(("blt_1to1" + n).c_str(), blt_1to1, &s);
    benchmark::RegisterBenchmark(("blt_stretched" + n).c_str(), blt_stretched, &s);
    benchmark::RegisterBenchmark(("blt_edged" + n).c_str(), blt_edged, &s);
  }
  benchmark::RegisterBenchmark("log_filtered", log_filtered);
  benchmark::RegisterBenchmark("log_empty_call", log_empty_call);

  FrameReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
