// The converters against what the same job costs otherwise, in the same run:
// for each case and depth, the floor (memcpy of as many bytes as the case must
// move), the one-pixel-at-a-time reference loop, SDL2's two software paths
// (SDL_BlitScaled, and SDL_SoftStretch followed by SDL_ConvertPixels), and
// ours. After the usual table each is printed as a ratio to its floor.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Convert.h"
#include "convert_reference.h"
#include "ratios.h"

namespace {

// Each depth with SDL's format of the same bytes in memory.
struct Depth {
  const convert_format* format;
  uint32_t sdl_format;
};

const Depth depths[] = {
    {convert_format_of(15), SDL_PIXELFORMAT_RGB555},
    {convert_format_of(16), SDL_PIXELFORMAT_RGB565},
    {convert_format_of(24), SDL_PIXELFORMAT_BGR24},
    {convert_format_of(32), SDL_PIXELFORMAT_XRGB8888},
};

// A frame of in_w x in_h pixels onto a surface of out_w x out_h, whose rows
// are pitch_pixels wide (the picture's width when 0).
struct Case {
  uint32_t in_w, in_h, out_w, out_h, pitch_pixels;

  std::string name() const {
    std::string n = std::to_string(in_w) + "x" + std::to_string(in_h) + "_to_" +
                    std::to_string(out_w) + "x" + std::to_string(out_h);
    return pitch_pixels == 0 ? n : n + "_pitch" + std::to_string(pitch_pixels);
  }
  ptrdiff_t pitch(const Depth& depth) const {
    return static_cast<ptrdiff_t>(std::max(pitch_pixels, out_w) * depth.format->bytes);
  }
  // The larger of the bytes written and the bytes of the input rows sampled.
  size_t floor_bytes(const Depth& depth) const {
    size_t rows = 0;
    for (uint64_t y = 0, last = UINT64_MAX; y < out_h; y++) {
      const uint64_t row = y * in_h / out_h;
      rows += row != last;
      last = row;
    }
    return std::max(size_t{out_w} * out_h * depth.format->bytes, rows * in_w * 4);
  }
};

// The sample's picture, screen sizes, a downscale, an odd size with wide rows,
// a whole scale by three, and a sweep of output sizes from one 640 x 480 frame.
std::vector<Case> cases() {
  std::vector<Case> all = {
      {32, 20, 320, 240, 0},         {32, 20, 1920, 1080, 0},     {320, 240, 1920, 1080, 0},
      {640, 480, 1920, 1080, 0},     {1920, 1080, 1920, 1080, 0}, {1920, 1080, 640, 480, 0},
      {1000, 1000, 1021, 767, 1024}, {320, 200, 960, 600, 0},
  };
  const uint32_t sweep[][2] = {{320, 240},  {640, 480},  {800, 600},   {1024, 768},
                               {1280, 720}, {1600, 900}, {2560, 1440}, {3840, 2160}};
  for (const auto& [w, h] : sweep) all.push_back({640, 480, w, h, 0});
  return all;
}

// One case's frame (every byte random, top bytes included) and surface.
struct Job {
  std::vector<uint32_t> frame;
  std::vector<uint8_t> surface;
  convert_data cd = {};

  Job(const Case& c, const Depth& depth)
      : frame(size_t{c.in_w} * c.in_h), surface(static_cast<size_t>(c.pitch(depth)) * c.out_h) {
    std::mt19937 random(1);
    for (uint32_t& p : frame) p = static_cast<uint32_t>(random());
    cd.in = frame.data();
    cd.out = surface.data();
    cd.hcount = c.out_w;
    cd.vcount = c.out_h;
    cd.scan = static_cast<ptrdiff_t>(c.in_w) * 4;
    cd.outjump = c.pitch(depth) - static_cast<ptrdiff_t>(size_t{c.out_w} * depth.format->bytes);
    cd.columns = c.in_w;
    cd.rows = c.in_h;
  }
};

template <typename Convert>
void run(benchmark::State& state, const Job& job, Convert convert) {
  for (auto _ : state) {
    convert();
    benchmark::DoNotOptimize(job.surface.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * job.cd.hcount * job.cd.vcount);
}

void ours(benchmark::State& state, Case c, Depth depth) {
  const Job job(c, depth);
  run(state, job, [&] { depth.format->convert(job.cd); });
}

void reference(benchmark::State& state, Case c, Depth depth) {
  const Job job(c, depth);
  run(state, job, [&] { reference_convert(depth.format->bits, job.cd); });
}

SDL_Surface* sdl_surface(void* pixels, uint32_t w, uint32_t h, ptrdiff_t pitch, uint32_t format) {
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels, static_cast<int>(w), static_cast<int>(h),
                                            SDL_BITSPERPIXEL(format), static_cast<int>(pitch),
                                            format);
}

// SDL's surfaces over the job's frame and surface; the frame's format keeps
// its top byte out of the picture, as ours does.
struct SdlJob : Job {
  SDL_Surface* from;
  SDL_Surface* to;

  SdlJob(const Case& c, const Depth& depth)
      : Job(c, depth),
        from(sdl_surface(frame.data(), c.in_w, c.in_h, cd.scan, SDL_PIXELFORMAT_XRGB8888)),
        to(sdl_surface(surface.data(), c.out_w, c.out_h, c.pitch(depth), depth.sdl_format)) {}
  ~SdlJob() {
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
  }
  SdlJob(const SdlJob&) = delete;
  SdlJob& operator=(const SdlJob&) = delete;
};

void sdl_blit_scaled(benchmark::State& state, Case c, Depth depth) {
  const SdlJob job(c, depth);
  int failed = 0;
  run(state, job, [&] { failed |= SDL_BlitScaled(job.from, nullptr, job.to, nullptr); });
  if (failed != 0) state.SkipWithError(SDL_GetError());
}

// At 32 bits the stretch writes the target itself; at the other depths it
// writes a 32-bit picture of the target's size that is then converted.
void sdl_stretch_convert(benchmark::State& state, Case c, Depth depth) {
  const SdlJob job(c, depth);
  std::vector<uint32_t> stretched(depth.format->bits == 32 ? 0 : size_t{c.out_w} * c.out_h);
  SDL_Surface* middle = depth.format->bits == 32
                            ? job.to
                            : sdl_surface(stretched.data(), c.out_w, c.out_h,
                                          ptrdiff_t{c.out_w} * 4, SDL_PIXELFORMAT_XRGB8888);
  int failed = 0;
  run(state, job, [&] {
    failed |= SDL_SoftStretch(job.from, nullptr, middle, nullptr);
    if (middle != job.to) {
      failed |= SDL_ConvertPixels(middle->w, middle->h, SDL_PIXELFORMAT_XRGB8888, middle->pixels,
                                  middle->pitch, depth.sdl_format, job.to->pixels, job.to->pitch);
    }
  });
  if (middle != job.to) SDL_FreeSurface(middle);
  if (failed != 0) state.SkipWithError(SDL_GetError());
}

void floor_copy(benchmark::State& state, Case c, Depth depth) {
  tarn_bench::copy(state, c.floor_bytes(depth));
}

const struct {
  const char* name;
  void (*run)(benchmark::State&, Case, Depth);
} ways[] = {
    {"floor", floor_copy},
    {"reference", reference},
    {"sdl_blit_scaled", sdl_blit_scaled},
    {"sdl_stretch_convert", sdl_stretch_convert},
    {"ours", ours},
};

std::string name(const char* way, const Case& c, const Depth& depth) {
  return std::string(way) + "/" + c.name() + "/" + std::to_string(depth.format->bits);
}

// After the usual table: each way's time over its floor's, and ours over the
// faster of SDL's two paths (below 1: ours is faster).
class ConvertReporter : public tarn_bench::RatioReporter {
 public:
  void Finalize() override {
    RatioReporter::Finalize();
    std::printf("\n%-34s %4s %11s %9s %9s %9s %6s %9s\n", "conversion", "bits", "floor (us)",
                "reference", "SDL blit", "SDL s+c", "ours", "ours/SDL");
    for (const Case& c : cases()) {
      for (const Depth& depth : depths) {
        const double floor = ns(name("floor", c, depth));
        if (std::isnan(floor)) continue;  // filtered out
        const double sdl = std::min(ns(name("sdl_blit_scaled", c, depth)),
                                    ns(name("sdl_stretch_convert", c, depth)));
        std::printf("%-34s %4u %11.1f %9.2f %9.2f %9.2f %6.2f %9.2f\n", c.name().c_str(),
                    depth.format->bits, floor / 1000, ns(name("reference", c, depth)) / floor,
                    ns(name("sdl_blit_scaled", c, depth)) / floor,
                    ns(name("sdl_stretch_convert", c, depth)) / floor,
                    ns(name("ours", c, depth)) / floor, ns(name("ours", c, depth)) / sdl);
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  for (const Case& c : cases()) {
    for (const Depth& depth : depths) {
      for (const auto& way : ways) {
        benchmark::RegisterBenchmark(name(way.name, c, depth).c_str(), way.run, c, depth);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ConvertReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
