// Presents in step with the screen, measured: 600 frames shown at once
// (wrSetVsync off), then 600 in step (on), each present's time read by
// wrTicks; prints for each the presents a second and their spacing against
// the screen's refresh period (the argument: refreshes a second, 60 when
// none). Built on the sdl host (vsync_run) and on sim (vsync_run_sim, whose
// clock is virtual: a present at once takes no time there).
#include <tarn/platform.h>
#include <tarn/tarn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int frames = 600;

// One run of the frames, the times of their presents in microseconds.
std::vector<uint64_t> run(wrDisplay* d, wrFrame* f) {
  std::vector<uint64_t> at;
  uint32_t* pixels = wrFramePixels(f);
  const uint32_t count = wrFrameWidth(f) * wrFrameHeight(f);
  for (int i = 0; i < frames; i++) {
    for (uint32_t p = 0; p < count; p++) pixels[p] = static_cast<uint32_t>(i * 0x010203) + p;
    wrShowFrame(d, f);
    at.push_back(wrTicks());
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
    }
  }
  return at;
}

void report(const char* name, int can, const std::vector<uint64_t>& at, double period) {
  const double span = static_cast<double>(at.back() - at.front());
  std::vector<double> gaps;
  for (size_t i = 1; i < at.size(); i++) gaps.push_back(static_cast<double>(at[i] - at[i - 1]));
  double sum = 0, low = gaps[0], high = gaps[0];
  for (double g : gaps) {
    sum += g;
    low = std::fmin(low, g);
    high = std::fmax(high, g);
  }
  const double mean = sum / static_cast<double>(gaps.size());
  double squares = 0;
  int whole = 0;  // gaps within a tenth of a period of a whole number (1 or more) of periods
  for (double g : gaps) {
    squares += (g - mean) * (g - mean);
    const double periods = std::round(g / period);
    if (periods >= 1 && std::fabs(g - periods * period) <= period / 10) whole++;
  }
  const double deviation = std::sqrt(squares / static_cast<double>(gaps.size()));
  char rate[32] = "at once";
  if (span > 0)
    std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(gaps.size()) * 1e6 / span);
  std::printf("| %s | %d | %s | %.1f | %.1f | %.1f | %.1f | %.2f | %d of %zu |\n", name, can, rate,
              mean, deviation, low, high, mean / period, whole, gaps.size());
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  const int hz =
      command_line != nullptr && std::atoi(command_line) > 0 ? std::atoi(command_line) : 60;
  const double period = 1e6 / hz;
  wrDisplay* d = wrNewWindow(320, 240, "vsync", 0);
  wrFrame* f = wrNewFrame(320, 240);
  if (wrError() != 0) {
    std::fprintf(stderr, "vsync_run: %s\n",
                 wrErrorText() != nullptr ? wrErrorText() : "no display");
    return 1;
  }
  std::printf(
      "| vsync | wrSetVsync | presents a second | spacing µs, mean | deviation | least | most | "
      "mean / period | within a tenth of whole periods |\n|---|---|---|---|---|---|---|---|---|\n");
  for (int on = 0; on <= 1; on++) {
    const int can = wrSetVsync(d, on);
    report(on != 0 ? "on" : "off", can, run(d, f), period);
  }
  wrFreeDisplay(d);
  wrFreeFrame(f);
  return 0;
}
