#!/bin/sh
# Installs the Debian packages the project builds and tests with, when any is
# missing. Sourced by the other scripts.
tarn_packages="cmake make g++ clang libclang-rt-14-dev libgtest-dev libbenchmark-dev
libsdl2-dev libx11-dev libxext-dev xvfb xdotool imagemagick jq gnuplot-nox
googletest g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64
xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils"
# The web build and its tests (scripts/web.sh): Emscripten, Chromium, and
# the driver's DevTools protocol client.
tarn_packages="$tarn_packages emscripten chromium python3-websocket"

tarn_missing=""
for package in $tarn_packages; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    tarn_missing="$tarn_missing $package"
done
if [ -n "$tarn_missing" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing Debian packages:$tarn_missing (run this as root to install them)" >&2
    exit 1
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y $tarn_missing
fi
