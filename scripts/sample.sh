#!/bin/sh
# Builds the sample program and runs it in build/sample-run, where it writes
# its log debug.txt. Exits with the program's status.
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
cmake -S . -B build/sample -DCMAKE_BUILD_TYPE=Release -DTARN_TESTS=OFF -DTARN_BENCH=OFF
cmake --build build/sample -j "$(nproc)" --target tarn_sample_full
mkdir -p build/sample-run
cd build/sample-run
status=0
../sample/samples/full/full || status=$?
echo "sample ended with status $status; its log is $(pwd)/debug.txt"
exit "$status"
