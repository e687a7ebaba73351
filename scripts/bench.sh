#!/bin/sh
# Builds the benchmarks (Release) and runs them. Each program prints its
# table and its ratios, and writes its figures to build/bench/<program>.json
# (Google Benchmark's JSON), which scripts/plot-sweep.sh draws. The converter
# and frame benchmarks run pinned to one core, TARN_BENCH_CPU (by default the
# last this script may run on): moved between cores, a run loses its caches.
# Each benchmark runs five times (the sdl host's nine), interleaved with the
# others, and counts with its median: the machines are shared and noisy. The
# sdl host's benchmark needs a display: where there is none it runs in a
# virtual X server of 1920 x 1080. Extra arguments go to every program, for
# example --benchmark_filter=x16 (each program's names differ).
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
tarn_deps build xvfb test
. scripts/xvfb.sh
build_dir="${BUILD_DIR:-build/bench}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTARN_TESTS=OFF
cmake --build "$build_dir" -j "$(nproc)" --target convert_bench frame_bench present_bench
cd "$build_dir"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  tarn_start_xvfb
fi

# The affinity list ("0-14", "0,2,4-6") ends with the last core.
cpu="${TARN_BENCH_CPU:-$(taskset -cp $$ | sed 's/.*[-,: ]//')}"
echo "convert_bench and frame_bench pinned to core $cpu"

for program in convert_bench frame_bench present_bench; do
  # present_bench's minimal SDL2 program draws through Mesa's software OpenGL,
  # which renders on threads of its own: on one core its frame took four
  # times as long. That program runs unpinned, and its frames, which go
  # through the X server, vary more from run to run: nine runs of each, of
  # 0.1 s (its cases are many, each frame a few milliseconds at most).
  if [ "$program" = present_bench ]; then
    pin="" runs="--benchmark_repetitions=9 --benchmark_min_time=0.1"
  else
    pin="taskset -c $cpu" runs="--benchmark_repetitions=5 --benchmark_min_time=0.1"
  fi
  $pin "bench/$program" $runs --benchmark_min_warmup_time=0.05 \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$program.json" --benchmark_out_format=json "$@"
done
