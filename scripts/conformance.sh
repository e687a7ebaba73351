#!/bin/sh
# Runs the conformance program on the model (the Linux build's sim version)
# and on Wine (the Windows build's, in a virtual X server and a Wine desktop
# of 1920 x 1080, the desktop Wine then offers video modes on), and compares
# their outputs line by line. Lines whose tag is listed in
# tests/conformance/differences.txt are known to differ and left out.
# Usage: scripts/conformance.sh [linux-build-dir [windows-build-dir]]
# (or BUILD_DIR and WINDOWS_BUILD_DIR; build/test and build/windows by default).
set -eu
cd "$(dirname "$0")/.."
linux_build="${1:-${BUILD_DIR:-build/test}}"
windows_build="${2:-${WINDOWS_BUILD_DIR:-build/windows}}"
sim_program="$linux_build/tests/conformance"
wine_program="$windows_build/tests/conformance.exe"
for program in "$sim_program" "$wine_program"; do
  [ -x "$program" ] || { echo "conformance: no $program (build it first)" >&2; exit 2; }
done
differences=tests/conformance/differences.txt

. scripts/xvfb.sh
tarn_start_xvfb
work=$(mktemp -d)
trap 'kill "$tarn_xvfb" 2>/dev/null || true; rm -f "$tarn_xvfb_ready"; rm -rf "$work"' EXIT

"$sim_program" >"$work/sim.raw"
wine_prefix="$(cd "$windows_build" && pwd)/wine"
WINEPREFIX="$wine_prefix" WINEDEBUG=-all timeout 60 \
  wine explorer /desktop=tarn-conformance,1920x1080 "$wine_program" \
  >"$work/wine.raw" 2>"$work/wine.err" || true
WINEPREFIX="$wine_prefix" wineserver -w 2>/dev/null || true
tr -d '\r' <"$work/wine.raw" >"$work/wine.out"
cp "$work/sim.raw" "$work/sim.out"

for side in sim wine; do
  if ! grep -qx 'end: done' "$work/$side.out"; then
    echo "conformance: the $side run did not finish; its output:" >&2
    cat "$work/$side.out" "$work/wine.err" >&2
    exit 1
  fi
done

# The known differences' tags (the first word of each line that is not a
# comment; a tag ending in * stands for every tag it begins).
known="$work/known"
sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$differences" | awk '{print $1}' >"$known"
for side in sim wine; do
  awk -v known="$known" '
    BEGIN { while ((getline t < known) > 0) tags[t] = 1 }
    {
      tag = substr($0, 1, index($0, ":") - 1)
      for (t in tags) {
        if (t == tag) next
        if (substr(t, length(t)) == "*" && index(tag, substr(t, 1, length(t) - 1)) == 1) next
      }
      print
    }' "$work/$side.out" >"$work/$side.compared"
done
if diff -u --label model --label wine "$work/sim.compared" "$work/wine.compared"; then
  echo "conformance: the model and Wine agree on $(wc -l <"$work/sim.compared") lines" \
    "($(wc -l <"$known") tags of known differences left out)"
else
  echo "conformance: the model and Wine differ where no difference is known" >&2
  exit 1
fi
