#!/bin/sh
# Sourced by the scripts that show windows where there may be no display.
# tarn_start_xvfb starts a virtual X server of 1920 x 1080 and points DISPLAY
# at it; the server stops when the script exits.
tarn_start_xvfb() {
  tarn_xvfb_ready=$(mktemp)
  # -noreset: a server that resets when its last client leaves drops a
  # connection still being set up (the program's, as an xdotool run ends).
  Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp -noreset >"$tarn_xvfb_ready" 2>/dev/null &
  tarn_xvfb=$!
  trap 'kill "$tarn_xvfb" 2>/dev/null || true; rm -f "$tarn_xvfb_ready"' EXIT
  for _ in $(seq 50); do
    [ -s "$tarn_xvfb_ready" ] && break
    sleep 0.1
  done
  DISPLAY=":$(head -n 1 "$tarn_xvfb_ready")"
  export DISPLAY
}
