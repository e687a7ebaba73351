#!/bin/sh
# The subsystem each Windows program's PE header names: gui (Windows GUI, no
# console window opens beside it) or console (Windows CUI). Arguments:
# objdump, then KIND=PROGRAM for each program.
set -u
objdump=$1
shift
failures=0
for argument in "$@"; do
  kind=${argument%%=*}
  program=${argument#*=}
  case "$kind" in
    gui) expected="Windows GUI" ;;
    console) expected="Windows CUI" ;;
    *) echo "no such kind of program: $kind" >&2; exit 2 ;;
  esac
  subsystem=$("$objdump" -p "$program" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*(\(.*\))$/\1/p')
  if [ "$subsystem" != "$expected" ]; then
    echo "$program: subsystem \"$subsystem\", not \"$expected\""
    failures=$((failures + 1))
  fi
done
exit "$failures"
