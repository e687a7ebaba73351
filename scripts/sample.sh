#!/bin/sh
# Builds the sample program and runs it headless on the sim host in
# build/sample-run, where it writes its log debug.txt and its last picture.
# Exits with the program's status.
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
cmake -S . -B build/sample -DCMAKE_BUILD_TYPE=Release -DTARN_TESTS=OFF -DTARN_BENCH=OFF
cmake --build build/sample -j "$(nproc)" --target tarn_sample_full tarn_sample_headless
mkdir -p build/sample-run
cd build/sample-run
status=0
../sample/samples/full/full-headless || status=$?
echo "its log is $(pwd)/debug.txt"
exit "$status"
