#!/bin/sh
# The Debian packages the project builds and tests with, in groups. Sourced
# by the other scripts, each of which calls tarn_deps with the groups it
# needs; the packages of those missing are installed (as root).
#   build    the library and the samples: the compiler, CMake, SDL2 and Xlib
#   xvfb     windows where there is no desktop: a virtual X server, key
#            presses and focus, screenshots
#   test     the tests and benchmarks: clang with its sanitizer runtimes and
#            libFuzzer, GoogleTest, Google Benchmark and the X extension
#            library, jq and gnuplot for the plot, Weston for the programs
#            under a Wayland compositor, xclip for the clipboard
#   windows  the Windows build and its runs: mingw-w64, GoogleTest's sources,
#            Wine, an Xorg server with the dummy video driver, and xrandr
#   web      the web build and its tests (scripts/web.sh): Emscripten,
#            Chromium, and the DevTools protocol client of the tests' driver
tarn_group() {
  case "$1" in
    build) echo "cmake make g++ libsdl2-dev libx11-dev" ;;
    xvfb) echo "xvfb xdotool imagemagick" ;;
    test) echo "clang libclang-rt-14-dev libgtest-dev libbenchmark-dev libxext-dev jq gnuplot-nox weston xclip" ;;
    windows) echo "googletest g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64
      xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils" ;;
    web) echo "emscripten chromium python3-websocket" ;;
    *) echo "no such group of packages: $1" >&2; return 1 ;;
  esac
}

tarn_deps() {
  tarn_missing=""
  for tarn_name in "$@"; do
    tarn_packages=$(tarn_group "$tarn_name")
    for package in $tarn_packages; do
      dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        tarn_missing="$tarn_missing $package"
    done
  done
  if [ -n "$tarn_missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "missing Debian packages:$tarn_missing (run this as root to install them)" >&2
      exit 1
    fi
    # A failed install ends the script, whether or not it stops at errors.
    apt-get update || exit 1
    # Only what the packages depend on: the packages they merely recommend
    # (services, printers' and disks' helpers) are no use to a build or a test.
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $tarn_missing || exit 1
  fi
}
