#!/bin/sh
# What each command installs on a Debian machine that has none of the
# project's packages: here dpkg-query knows no package, the user is root, and
# apt-get records what it is asked to install and its options, then fails,
# which must end the command there: CMake and CTest must not run. Packages are installed without the ones they
# only recommend. Arguments: the project's source directory, a work directory.
set -u
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
cat >"$work/bin/apt-get" <<END
#!/bin/sh
[ "\$1" = install ] || exit 0
shift
for argument in "\$@"; do
  case "\$argument" in -*) ;; *) echo "\$argument" ;; esac
done | sort >"$work/installed"
for argument in "\$@"; do
  case "\$argument" in -*) echo "\$argument" ;; esac
done >"$work/options"
exit 1
END
for tool in cmake ctest emcmake; do
  printf '#!/bin/sh\necho "%s ran after a failed install" >>"%s/ran"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
done
chmod +x "$work/bin/"*

failures=0
# expect PACKAGES SCRIPT [NAME=VALUE]: running SCRIPT with no display and the
# scripts' defaults (or in the environment given) installs exactly PACKAGES.
expect() {
  rm -f "$work/installed" "$work/options" "$work/ran"
  env -u DISPLAY -u WAYLAND_DISPLAY -u SKIP -u TARN_WINDOWS -u TARN_WEB PATH="$work/bin:$PATH" ${3:-} "$source_dir/scripts/$2" \
    >"$work/$2.log" 2>&1
  wanted=$(echo "$1" | tr -s ' \n' '\n\n' | sed '/^$/d' | sort)
  got=$(cat "$work/installed" 2>/dev/null)
  if [ "$got" != "$wanted" ]; then
    echo "$2 ${3:-}" installs: $got
    echo "expected:" $wanted
    failures=$((failures + 1))
  fi
  if [ -f "$work/ran" ]; then
    echo "$2 ${3:-}": $(cat "$work/ran")
    failures=$((failures + 1))
  fi
  if [ -n "$got" ] && ! grep -qx -- --no-install-recommends "$work/options"; then
    echo "$2 ${3:-}" installs with the options: $(cat "$work/options"), not --no-install-recommends
    failures=$((failures + 1))
  fi
}

build="cmake make g++ libsdl2-dev libx11-dev"
xvfb="xvfb xdotool imagemagick"
tests="clang libclang-rt-14-dev libgtest-dev libbenchmark-dev libxext-dev jq gnuplot-nox weston xclip"
windows="googletest g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64
xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils"
web="emscripten chromium python3-websocket"
# The sample needs a compiler, CMake, SDL2 and Xlib, and where there is no
# display a virtual X server, xdotool's Escape and a screenshot.
expect "$build $xvfb" sample.sh
expect "$build" sample.sh DISPLAY=:0
expect "$build $xvfb $tests $windows $web" test.sh
expect "$build $xvfb $tests $web" test.sh SKIP=windows
expect "$build $xvfb $tests" test.sh SKIP=windows,web
expect "$build $xvfb $tests $windows" windows.sh
expect "$build $tests" fuzz.sh
expect "$build $tests" tsan.sh
expect "$build $web" web.sh
exit "$failures"
