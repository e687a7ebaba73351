#!/bin/sh
# Builds everything and runs every test, then the Windows build's under Wine
# (scripts/windows.sh) unless TARN_WINDOWS=0. Warnings are errors here
# (TARN_WERROR). Extra arguments go to CMake,
# for example -DTARN_SANITIZE=ON; CC and CXX choose the compiler; BUILD_DIR
# the build directory (build/test by default).
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
if [ "${TARN_WINDOWS:-1}" != 0 ]; then
  tarn_deps build xvfb test windows
else
  tarn_deps build xvfb test
fi
build_dir="${BUILD_DIR:-build/test}"
cmake -S . -B "$build_dir" -DTARN_WERROR=ON "$@"
cmake --build "$build_dir" -j "$(nproc)"
# The soak (label soak) is long: it runs only when asked for (README, Reliability).
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" -LE soak
if [ "${TARN_WINDOWS:-1}" != 0 ]; then
  BUILD_DIR="$build_dir" scripts/windows.sh
fi
