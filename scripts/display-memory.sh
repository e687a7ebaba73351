#!/bin/sh
# What displays cost and give back on the sdl host, measured in a virtual X
# server of 1920 x 1080 (Xvfb): resident memory after one display, with N
# displays open at once (500 by default; each shows a frame), and once they
# are all freed; then 200 open/show/free cycles after 20 of warm-up: the
# resident memory they add, and the CPU time of the first and the last 50
# cycles (the fastest, as the test takes it, and the median). BUILD_DIR chooses the build directory (build/test by default).
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
tarn_deps build xvfb test
. scripts/xvfb.sh
build_dir="${BUILD_DIR:-build/test}"
cmake -S . -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target tarn_display_cycles >/dev/null
program="$(pwd)/$build_dir/tests/tarn_display_cycles"
mkdir -p "$build_dir/display-memory-run"
cd "$build_dir/display-memory-run"  # where the programs write debug.txt
tarn_start_xvfb

mib() { awk '{ printf "%.1f MiB", $1 / 1048576 }'; }
# The fastest and the median (the upper one of an even count) of the
# numbers on standard input.
times_ms() {
  sort -g | awk '{ v[NR] = $1 } END { printf "fastest %.2f ms, median %.2f ms", v[1] * 1000, v[int(NR / 2) + 1] * 1000 }'
}

displays="${N:-500}"
"$program" open "$displays" >open.txt
echo "resident after one display: $(sed -n 1p open.txt | cut -d' ' -f2 | mib)"
echo "with $displays displays open: $(sed -n 2p open.txt | cut -d' ' -f2 | mib)"
echo "once they are freed: $(sed -n 3p open.txt | cut -d' ' -f2 | mib)"

"$program" cycles 20 200 >cycles.txt
before=$(grep '^resident' cycles.txt | sed -n 1p | cut -d' ' -f2)
after=$(grep '^resident' cycles.txt | sed -n 2p | cut -d' ' -f2)
echo "200 cycles after 20: resident $(echo "$before" | mib) to $(echo "$after" | mib)," \
  "$(echo $((after - before)) | mib) added"
grep '^cycle' cycles.txt | cut -d' ' -f2 >times.txt
echo "CPU time of a cycle: first 50 $(head -n 50 times.txt | times_ms); last 50 $(tail -n 50 times.txt | times_ms)"
