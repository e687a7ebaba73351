#!/bin/sh
# The two-thread tests under the thread sanitizer: clang builds the library
# on sim and those tests alone with -DTARN_TSAN=ON (BUILD_DIR, build/tsan by
# default; extra arguments go to CMake), and CTest runs them.
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
tarn_deps build test
build="${BUILD_DIR:-build/tsan}"
CC=clang CXX=clang++ cmake -S . -B "$build" -DTARN_TSAN=ON -DTARN_WERROR=ON -DTARN_BENCH=OFF "$@"
cmake --build "$build" -j "$(nproc)" --target thread_test
ctest --test-dir "$build" --output-on-failure -R '^Threads\.'
