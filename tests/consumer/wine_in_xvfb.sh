#!/bin/sh
# Runs a Windows program under Wine in the given prefix, in an X server of its
# own. Wine's server and its desktop process outlive the program, holding on
# to the X server: they end before it does. Arguments: the prefix, the program.
set -u
. "$(dirname "$0")/../../scripts/xvfb.sh"
WINEPREFIX=$1
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
tarn_start_xvfb
status=0
wine "$2" || status=$?
wineserver -k
wineserver -w
exit "$status"
