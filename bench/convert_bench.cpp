// The presenter's converters against memcpy of the same output bytes, in the
// same run: each result is also given as a ratio to its memcpy reference.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Convert.h"

namespace {

struct Picture {
  std::vector<uint32_t> frame;
  std::vector<uint8_t> surface;
  convert_data cd;
};

// A frame of fw x fh pixels scaled onto a surface of sw x sh at `bytes` a pixel.
Picture make_picture(uint32_t fw, uint32_t fh, uint32_t sw, uint32_t sh, uint32_t bytes) {
  Picture p;
  p.frame.resize(static_cast<size_t>(fw) * fh);
  for (size_t i = 0; i < p.frame.size(); i++)
    p.frame[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  p.surface.resize(static_cast<size_t>(sw) * sh * bytes);
  p.cd = {};
  p.cd.in = p.frame.data();
  p.cd.out = p.surface.data();
  p.cd.hcount = sw;
  p.cd.vcount = sh;
  p.cd.scan = static_cast<ptrdiff_t>(fw) * 4;
  p.cd.outjump = 0;
  p.cd.hdelta = (static_cast<uint64_t>(fw) << 16) / sw;
  p.cd.vdelta = (static_cast<uint64_t>(fh) << 16) / sh;
  return p;
}

void convert(benchmark::State& state, void (*converter)(convert_data), uint32_t fw, uint32_t fh,
             uint32_t sw, uint32_t sh, uint32_t bytes) {
  Picture p = make_picture(fw, fh, sw, sh, bytes);
  for (auto _ : state) {
    converter(p.cd);
    benchmark::DoNotOptimize(p.surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(p.surface.size()));
}

void copy(benchmark::State& state, size_t bytes) {
  // The destination sits a cache line off the source's offset in its page:
  // at the same offset, memcpy of a few hundred KiB runs ten times slower.
  constexpr size_t skew = 64;
  std::vector<uint8_t> from(bytes, 1), to(bytes + skew);
  for (auto _ : state) {
    memcpy(to.data() + skew, from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// The sample's 32 x 20 frame on its 320 x 240 window, and full-size pictures.
// Each runs warm: the machine's clock and the caches settle first.
#define BENCHMARK_WARM(...) BENCHMARK_CAPTURE(__VA_ARGS__)->MinWarmUpTime(0.2)
BENCHMARK_WARM(copy, 320x240x4, 320 * 240 * 4);
BENCHMARK_WARM(convert, 32x20_to_320x240x32, convert_32, 32, 20, 320, 240, 4);
BENCHMARK_WARM(copy, 320x240x2, 320 * 240 * 2);
BENCHMARK_WARM(convert, 32x20_to_320x240x16, convert_16, 32, 20, 320, 240, 2);
BENCHMARK_WARM(copy, 640x480x4, 640 * 480 * 4);
BENCHMARK_WARM(convert, 640x480_to_640x480x32, convert_32, 640, 480, 640, 480, 4);
BENCHMARK_WARM(copy, 640x480x3, 640 * 480 * 3);
BENCHMARK_WARM(convert, 640x480_to_640x480x24, convert_24, 640, 480, 640, 480, 3);
BENCHMARK_WARM(copy, 640x480x2, 640 * 480 * 2);
BENCHMARK_WARM(convert, 640x480_to_640x480x16, convert_16, 640, 480, 640, 480, 2);
BENCHMARK_WARM(convert, 640x480_to_640x480x15, convert_15, 640, 480, 640, 480, 2);

// Prints, after the usual table, each conversion's time over the time of the
// memcpy of as many output bytes.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.function_name;  // "copy/320x240x4"
      const double ns = run.GetAdjustedRealTime();
      if (name.rfind("copy/", 0) == 0) {
        copy_ns_[name.substr(5)] = ns;
      } else {
        conversions_.push_back({name, ns});
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-40s %12s %12s %8s\n", "conversion", "time (ns)", "memcpy (ns)", "ratio");
    for (const auto& [name, ns] : conversions_) {
      // "convert/32x20_to_320x240x32" is measured against "copy/320x240x4".
      const std::string surface = name.substr(name.find("_to_") + 4);
      const size_t x = surface.rfind('x');
      const int bits = std::stoi(surface.substr(x + 1));
      const std::string reference =
          surface.substr(0, x) + "x" + std::to_string(bits == 15 ? 2 : bits / 8);
      const auto found = copy_ns_.find(reference);
      if (found == copy_ns_.end()) continue;
      std::printf("%-40s %12.0f %12.0f %8.2f\n", name.c_str(), ns, found->second,
                  ns / found->second);
    }
  }

 private:
  std::map<std::string, double> copy_ns_;
  std::vector<std::pair<std::string, double>> conversions_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
