#!/bin/sh
# Builds the library, the sample and the core's tests for Windows with
# mingw-w64 and runs them under Wine: the tests through CTest, the sample in
# an Xvfb and on Xorg with the dummy video driver (wine_sample_test, a
# program of the Linux build in BUILD_DIR, build/test by default, which is
# built here if need be), and the conformance program, whose output on Wine
# must match the model's (scripts/conformance.sh). A 32-bit build and a Unicode build are compiled and
# linked, not run: Debian's Wine here has no 32-bit part. WINDOWS_BUILD_DIR
# is the Windows build (build/windows by default); its Wine prefix, made
# afresh while the build runs, is its wine folder. With TARN_RESULTS (a
# folder, as scripts/test.sh gives) the runners write their results there.
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
tarn_deps build xvfb test windows
build="${WINDOWS_BUILD_DIR:-build/windows}"
linux_build="${BUILD_DIR:-build/test}"
jobs="$(nproc)"
mkdir -p "$build"
WINEPREFIX="$(cd "$build" && pwd)/wine"
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG

# Managed=N: with no window manager, a managed window's end waits seconds on
# one that never answers.
rm -rf "$WINEPREFIX"
(wineboot -i && wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f &&
  wineserver -w) >"$build/wineboot.log" 2>&1 &
prefix=$!

# Warnings are errors in every build here (TARN_WERROR).
toolchain=-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
cmake -S . -B "$build" "$toolchain" -DTARN_WERROR=ON -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$jobs"
cmake -S . -B "$build-i686" "$toolchain" -DTARN_WERROR=ON -DTARN_MINGW_ARCH=i686 -DTARN_TESTS=OFF
cmake --build "$build-i686" -j "$jobs"
cmake -S . -B "$build-unicode" "$toolchain" -DTARN_WERROR=ON -DTARN_TESTS=OFF "-DCMAKE_CXX_FLAGS=-DUNICODE -D_UNICODE"
cmake --build "$build-unicode" -j "$jobs"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then cmake -S . -B "$linux_build" -DTARN_WERROR=ON; fi
cmake --build "$linux_build" -j "$jobs" --target wine_sample_test conformance

if ! wait "$prefix"; then
  cat "$build/wineboot.log" >&2
  exit 1
fi
ctest --test-dir "$build" --output-on-failure -j "$jobs" \
  ${TARN_RESULTS:+--output-junit "$TARN_RESULTS/windows.xml"}
windows_build="$(cd "$build" && pwd)"
TARN_WINDOWS_SAMPLE="$windows_build/samples/full/full.exe" \
  TARN_WINDOWS_PAINT="$windows_build/samples/paint/paint.exe" \
  TARN_WINDOWS_PONG="$windows_build/samples/pong/pong.exe" \
  TARN_WINDOWS_CONSOLE_SAMPLE="$windows_build/tests/full_console.exe" \
  TARN_WINDOWS_EXACT_WINDOW="$windows_build/tests/exact_window.exe" \
  TARN_WINDOWS_EVENT_ECHO="$windows_build/tests/event_echo.exe" \
  TARN_WINDOWS_KEPT_INTERRUPT="$windows_build/tests/kept_interrupt.exe" \
  TARN_WINDOWS_TWO_THREADS="$windows_build/tests/two_threads.exe" \
  GTEST_OUTPUT="${TARN_RESULTS:+xml:$TARN_RESULTS/windows-wine.xml}" "$linux_build/tests/wine_sample_test"
scripts/conformance.sh "$linux_build" "$build"
