#!/bin/sh
# Draws the converters' size sweep from convert_bench's JSON (scripts/bench.sh
# writes build/bench/convert_bench.json): the cost per output pixel against
# the output size, for a 640 x 480 frame, ours, the floor and SDL2's faster
# path, one panel per depth; the medians of repeated runs where there are any.
# Usage: scripts/plot-sweep.sh [convert_bench.json [picture.png]]
set -eu
cd "$(dirname "$0")/.."
json="${1:-build/bench/convert_bench.json}"
png="${2:-docs/convert-sweep.png}"

# One line per output size: pixels, then ns per pixel of ours, the floor and SDL2.
series() {
  jq -r --arg bits "$1" '
    (if any(.benchmarks[]; .aggregate_name == "median")
     then [.benchmarks[] | select(.aggregate_name == "median")]
     else [.benchmarks[] | select(.run_type == "iteration")] end)
    | [.[] | select(.time_unit == "ns") | . as $run
     | .run_name | capture("^(?<way>[a-z_]+)/640x480_to_(?<w>[0-9]+)x(?<h>[0-9]+)/(?<bits>[0-9]+)$")
     | select(.bits == $bits)
     | {way, pixels: ((.w | tonumber) * (.h | tonumber)), ns: $run.real_time}]
    | group_by(.pixels)[]
    | (map({(.way): (.ns / .pixels)}) | add) as $per_pixel
    | "\(.[0].pixels) \($per_pixel.ours) \($per_pixel.floor) \([$per_pixel.sdl_blit_scaled, $per_pixel.sdl_stretch_convert] | min)"' "$json"
}

mkdir -p "$(dirname "$png")"
{
  for bits in 15 16 24 32; do
    echo "\$d$bits << EOD"
    series "$bits"
    echo "EOD"
  done
  cat <<GNUPLOT
set terminal pngcairo size 1200,900 font ",10"
set output "$png"
set multiplot layout 2,2 title "A 640 x 480 frame scaled to each output size: time per output pixel"
set logscale xy
set grid
set key top right
set xlabel "output pixels"
set ylabel "ns per output pixel"
GNUPLOT
  for bits in 15 16 24 32; do
    echo "set title '$bits bits'"
    echo "plot \$d$bits using 1:2 with linespoints title 'ours', '' using 1:3 with linespoints title 'floor (memcpy)', '' using 1:4 with linespoints title 'SDL2, faster path'"
  done
  echo "unset multiplot"
} | gnuplot
echo "wrote $png"
