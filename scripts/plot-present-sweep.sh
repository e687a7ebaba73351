#!/bin/sh
# Draws the windowed sweep of the sdl host's presentation from present_bench's
# JSON (scripts/bench.sh writes build/bench/present_bench.json): the time of
# a frame against the pixels of the drawing area, for each size of the
# sweep, ours made both ways (wrNewDisplay, wrNewWindow), the XShm program
# (one pass onto wrNewDisplay's drawing area, 1:1 onto wrNewWindow's) and the
# minimal SDL2 program; the medians of repeated runs where there are any.
# Usage: scripts/plot-present-sweep.sh [present_bench.json [picture.png]]
set -eu
cd "$(dirname "$0")/.."
json="${1:-build/bench/present_bench.json}"
png="${2:-docs/present-sweep.png}"

# One line per size, by its drawing area's pixels: then the microseconds of
# each way. wrNewDisplay's drawing area is 10 x 30 smaller than its size.
series() {
  jq -r --arg ways "$1" '
    (if any(.benchmarks[]; .aggregate_name == "median")
     then [.benchmarks[] | select(.aggregate_name == "median")]
     else [.benchmarks[] | select(.run_type == "iteration")] end)
    | [.[] | . as $run
     | .run_name | capture("^sweep/(?<way>[a-z0-9_]+)/(?<w>[0-9]+)x(?<h>[0-9]+)$")
     | {way, w: (.w | tonumber), h: (.h | tonumber), us: $run.real_time}]
    | ($ways | split(" ")) as $order
    | map(select(.way as $w | $order | index($w)))
    | group_by([.w, .h])[]
    | (map({(.way): .us}) | add) as $us
    | (if ($order[0] | test("display")) then (.[0].w - 10) * (.[0].h - 30)
       else .[0].w * .[0].h end) as $pixels
    | "\($pixels) \([$order[] | $us[.]] | map(tostring) | join(" "))"' "$json" | sort -n
}

mkdir -p "$(dirname "$png")"
{
  echo "\$display << EOD"
  series "ours_display xshm_scaled sdl2_display"
  echo "EOD"
  echo "\$window << EOD"
  series "ours_window xshm_1to1 sdl2_window"
  echo "EOD"
  cat <<GNUPLOT
set terminal pngcairo size 1200,500 font ",10"
set output "$png"
set multiplot layout 1,2 title "A windowed frame on the sdl host in Xvfb, by the drawing area's pixels"
set logscale xy
set grid
set key top left
set xlabel "drawing area's pixels"
set ylabel "us a frame"
set title "wrNewDisplay(w, h): a frame of w x h onto a drawing area of (w - 10) x (h - 30)"
plot \$display using 1:2 with linespoints title 'ours', '' using 1:3 with linespoints title 'XShm, one pass', '' using 1:4 with linespoints title 'minimal SDL2'
set title "wrNewWindow(w, h): a frame of w x h onto a drawing area of its size"
plot \$window using 1:2 with linespoints title 'ours', '' using 1:3 with linespoints title 'XShm, 1:1', '' using 1:4 with linespoints title 'minimal SDL2'
unset multiplot
GNUPLOT
} | gnuplot
echo "wrote $png"
