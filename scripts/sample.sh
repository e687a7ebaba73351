#!/bin/sh
# Builds the sample program and runs it in build/sample-run, where it writes
# its log debug.txt. On a desktop it opens its window there and ends with
# Escape or the close button. On a machine with no display it runs in a
# virtual X server for a few seconds, saves what the screen showed to
# screen.png, presses Escape, and reports the exit status.
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  tarn_deps build
else
  tarn_deps build xvfb
fi
. scripts/xvfb.sh
cmake -S . -B build/sample -DCMAKE_BUILD_TYPE=Release -DTARN_TESTS=OFF -DTARN_BENCH=OFF
cmake --build build/sample -j "$(nproc)" --target tarn_sample_full
mkdir -p build/sample-run
cd build/sample-run
sample=../sample/samples/full/full

status=0
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$sample" || status=$?
  echo "the sample ended with status $status; its log is $(pwd)/debug.txt"
  exit "$status"
fi

echo "no display: running the sample in a virtual X server (Xvfb) for a few seconds"
tarn_start_xvfb

"$sample" &
program=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^fullscreen$' | head -n 1) || true
sleep 3
import -window root screen.png
if [ -n "$window" ]; then
  xdotool windowfocus --sync "$window" key Escape
else
  echo "the sample showed no fullscreen window" >&2
  kill "$program" 2>/dev/null || true
fi
wait "$program" || status=$?
echo "the sample ended with status $status after Escape"
echo "what the screen showed: $(pwd)/screen.png; its log: $(pwd)/debug.txt"
exit "$status"
