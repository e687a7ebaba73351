#!/bin/sh
# The library and its programs in a web page: builds them with Emscripten
# (WEB_BUILD_DIR, build/web by default; extra arguments go to CMake), runs the
# web tests in headless Chromium (with TARN_RESULTS, a folder, CTest writes
# its results there), and saves a screenshot of the sample
# (sample.png in the build directory). `scripts/web.sh serve` builds and
# serves the build on localhost instead (PORT, 8000 by default), to open
# tarn.html?program=samples/full/full in a browser.
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
tarn_deps build web
build_dir="${WEB_BUILD_DIR:-build/web}"
serve=0
if [ "${1:-}" = serve ]; then
  serve=1
  shift
fi
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
# Debian's Emscripten runs its JavaScript tools with the machine's node,
# which finds Debian's node modules (acorn) only where NODE_PATH says.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B "$build_dir" "$@"
cmake --build "$build_dir" -j "$jobs"
if [ "$serve" = 1 ]; then
  port="${PORT:-8000}"
  echo "http://127.0.0.1:$port/tarn.html?program=samples/full/full"
  exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$build_dir" "$port"
fi
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" -L web \
  ${TARN_RESULTS:+--output-junit "$TARN_RESULTS/web.xml"}
/usr/bin/python3 tests/web/screenshot.py "$build_dir" samples/full/full 20 "$build_dir/sample.png"
echo "screenshot: $build_dir/sample.png"
