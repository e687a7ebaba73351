#!/bin/sh
# Builds everything and runs every test, then the Windows build's under Wine
# (scripts/windows.sh) and the web build's in headless Chromium
# (scripts/web.sh); SKIP leaves parts out: SKIP=windows, SKIP=web,
# SKIP=windows,web. Each part runs even when one
# before it failed; the last line counts each part's tests, and the status is
# not 0 when any part failed. Warnings are errors here (TARN_WERROR). Extra
# arguments go to CMake, for example -DTARN_SANITIZE=ON; CC and CXX choose
# the compiler; BUILD_DIR the build directory (build/test by default).
set -u
cd "$(dirname "$0")/.."
if [ -n "${TARN_WINDOWS:-}${TARN_WEB:-}" ]; then
  echo "test.sh: TARN_WINDOWS=0 and TARN_WEB=0 are SKIP=windows and SKIP=web now" >&2
  exit 2
fi
# skips PART: SKIP names the part.
skips() {
  case ",${SKIP:-}," in
    *",$1,"*) return 0 ;;
  esac
  return 1
}
. scripts/deps.sh
groups="build xvfb test"
skips windows || groups="$groups windows"
skips web || groups="$groups web"
tarn_deps $groups
build_dir="${BUILD_DIR:-build/test}"
mkdir -p "$build_dir"
# Each part's runners write their results here (CTest's and GoogleTest's
# JUnit files), where the counts are read from.
TARN_RESULTS="$(cd "$build_dir" && pwd)/results"
export TARN_RESULTS
rm -rf "$TARN_RESULTS"
mkdir -p "$TARN_RESULTS"

# The soak (label soak) is long: it runs only when asked for (README, Reliability).
linux_part() {
  cmake -S . -B "$build_dir" -DTARN_WERROR=ON "$@" &&
    cmake --build "$build_dir" -j "$(nproc)" &&
    ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" -LE soak \
      --output-junit "$TARN_RESULTS/linux.xml"
}
windows_part() { BUILD_DIR="$build_dir" scripts/windows.sh; }
web_part() { scripts/web.sh; }

# counts NAME: "N passed N failed" of the part's result files, NAME*.xml:
# the attributes of each file's first suite element (skipped and disabled
# tests are neither).
counts() {
  for file in "$TARN_RESULTS/$1"*.xml; do
    [ -f "$file" ] || continue
    tr '\n\t' '  ' <"$file" | sed -n 's/^[^<]*\(<?[^>]*>\)\{0,1\}[ ]*<testsuites\{0,1\} \([^>]*\)>.*/\2/p'
  done | awk '{
      for (i = 1; i <= NF; i++)
        if (split($i, pair, "=") == 2) { gsub(/"/, "", pair[2]); n[pair[1]] += pair[2] }
    }
    END {
      failed = n["failures"] + n["errors"]
      printf "%d passed %d failed", n["tests"] - failed - n["skipped"] - n["disabled"], failed
    }'
}

summary=""
status=0
# run_part NAME ARGUMENTS...: runs NAME_part and adds its counts to the summary.
run_part() {
  part=$1
  shift
  "${part}_part" "$@"
  part_status=$?
  line="$part $(counts "$part")"
  if [ "$part_status" -ne 0 ]; then
    line="$line, status $part_status"
    status=1
  fi
  summary="${summary:+$summary; }$line"
}
run_part linux "$@"
skips windows || run_part windows
skips web || run_part web
echo "tests: $summary"
exit "$status"
