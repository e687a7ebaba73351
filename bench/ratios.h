// What the benchmark programs share: a memcpy reference, and a console
// reporter that keeps every run's time so that a program can print its
// figures as ratios to references measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace tarn_bench {

// memcpy of `bytes` bytes. The destination sits a cache line off the source's
// offset in its page: at the same offset, memcpy of a few hundred KiB runs ten
// times slower.
inline void copy(benchmark::State& state, size_t bytes) {
  constexpr size_t skew = 64;
  std::vector<uint8_t> from(bytes, 1), to(bytes + skew);
  for (auto _ : state) {
    memcpy(to.data() + skew, from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// The usual console table; then, in Finalize, the program's own ratios. With
// repetitions a benchmark's time is the median of its runs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A run that failed has no time to count.
      if (run.error_occurred) {
        failed_ = true;
      } else if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        ns_[run.run_name.str()] = run.GetAdjustedRealTime();
      }
    }
  }

  // No benchmark that ran reported an error.
  bool none_failed() const { return !failed_; }

 protected:
  // The time of one run of the named benchmark in ns; NaN when it did not run.
  double ns(const std::string& name) const {
    const auto found = ns_.find(name);
    return found == ns_.end() ? std::nan("") : found->second;
  }

 private:
  std::map<std::string, double> ns_;
  bool failed_ = false;
};

}  // namespace tarn_bench
