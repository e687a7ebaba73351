#!/bin/sh
# Builds everything and runs every test, then the Windows build's under Wine
# (scripts/windows.sh) unless TARN_WINDOWS=0, and the web build's in headless
# Chromium (scripts/web.sh) unless TARN_WEB=0. Warnings are errors here
# (TARN_WERROR). Extra arguments go to CMake,
# for example -DTARN_SANITIZE=ON; CC and CXX choose the compiler; BUILD_DIR
# the build directory (build/test by default).
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
groups="build xvfb test"
[ "${TARN_WINDOWS:-1}" = 0 ] || groups="$groups windows"
[ "${TARN_WEB:-1}" = 0 ] || groups="$groups web"
tarn_deps $groups
build_dir="${BUILD_DIR:-build/test}"
cmake -S . -B "$build_dir" -DTARN_WERROR=ON "$@"
cmake --build "$build_dir" -j "$(nproc)"
# The soak (label soak) is long: it runs only when asked for (README, Reliability).
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" -LE soak
if [ "${TARN_WINDOWS:-1}" != 0 ]; then
  BUILD_DIR="$build_dir" scripts/windows.sh
fi
if [ "${TARN_WEB:-1}" != 0 ]; then
  scripts/web.sh
fi
