#!/bin/sh
# Builds the libFuzzer harnesses (clang, address and undefined-behaviour
# sanitizers) in build/fuzz, runs every seed and regression input once
# (CTest), then runs each harness for FUZZ_SECONDS (45 by default), all four
# at once, from its corpus. New inputs go to build/fuzz/work/<name>, a crash
# to build/fuzz/work/<name>-crash-*. Extra arguments go to every harness
# (for example -jobs or -max_len). Exits non-zero when a harness fails.
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
seconds="${FUZZ_SECONDS:-45}"
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DTARN_FUZZ=ON -DTARN_TESTS=OFF -DTARN_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure
mkdir -p "$build/work"
cd "$build/work"
harnesses="present modes say sequence"
for name in $harnesses; do
  mkdir -p "$name"
  # The log of the library goes to the working directory: one per harness.
  mkdir -p "run-$name"
  (cd "run-$name" && ../../fuzz/fuzz_$name -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="../$name-" "$@" "../$name" "../../../../fuzz/$name/corpus" \
    >"../$name.log" 2>&1; echo $? >"../$name.status") &
done
wait
failed=0
for name in $harnesses; do
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$name.log")
  if [ "$(cat "$name.status")" = 0 ]; then
    echo "fuzz_$name: ${executions:-?} executions in $seconds s, nothing found"
  else
    failed=1
    echo "fuzz_$name FAILED; see $(pwd)/$name.log and the input $(pwd)/$name-crash-*" >&2
  fi
done
exit "$failed"
