#!/bin/sh
# Builds the libFuzzer harnesses (clang, address and undefined-behaviour
# sanitizers) in build/fuzz, runs every seed and regression input once
# (CTest), then runs each harness for FUZZ_SECONDS (45 by default), all four
# at once, from its corpus. New inputs go to build/fuzz/work/<name>, a crash
# to build/fuzz/work/<name>-crash-*. Extra arguments go to every harness
# (for example -jobs or -max_len). Exits non-zero when a harness fails, or
# when libFuzzer turned its leak detection off (the harness kept growing).
# For a run of three minutes or more it also prints each harness's execution
# rate in its first minute and in its last, and its peak resident memory.
set -eu
cd "$(dirname "$0")/.."
. scripts/deps.sh
tarn_deps build test
seconds="${FUZZ_SECONDS:-45}"
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DTARN_FUZZ=ON -DTARN_WERROR=ON -DTARN_TESTS=OFF -DTARN_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure
mkdir -p "$build/work"
cd "$build/work"
harnesses="present modes say sequence"
for name in $harnesses; do
  mkdir -p "$name"
  # The log of the library goes to the working directory: one per harness.
  mkdir -p "run-$name"
  # errexit is off in the subshell so that a failing harness still leaves its status.
  (set +e; cd "run-$name" && ../../fuzz/fuzz_$name -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="../$name-" "$@" "../$name" "../../../../fuzz/$name/corpus" \
    >"../$name.log" 2>&1; echo $? >"../$name.status") &
done
wait
# The rates from libFuzzer's status lines: "#<executions> ... exec/s: <rate>"
# gives the time of the line as executions / rate; "Done <n> runs in <s>
# second(s)" the end.
rates() {
  awk '
    /^#[0-9]+/ && / exec\/s: / {
      n = substr($1, 2) + 0
      for (i = 1; i < NF; i++) {
        if ($i == "exec/s:") r = $(i + 1) + 0
        if ($i == "rss:") rss = $(i + 1)
      }
      if (r > 0) { count++; at_n[count] = n; at_t[count] = n / r }
    }
    /^Done [0-9]+ runs in [0-9]+ second/ { total = $2 + 0; seconds = $5 + 0 }
    END {
      if (seconds == 0 || count == 0) exit
      first = 0; k = 0
      for (i = 1; i <= count; i++) {
        if (at_t[i] <= 60) first = at_n[i] / at_t[i]
        if (at_t[i] <= seconds - 60) k = i
      }
      last = k > 0 ? (total - at_n[k]) / (seconds - at_t[k]) : total / seconds
      if (first > 0)
        printf "  first minute %.0f/s, last minute %.0f/s (%.2f of the first), peak %s resident\n",
          first, last, last / first, rss
    }' "$1"
}

failed=0
for name in $harnesses; do
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$name.log")
  if [ "$(cat "$name.status")" != 0 ]; then
    failed=1
    echo "fuzz_$name FAILED (status $(cat "$name.status")); see $(pwd)/$name.log and the input $(pwd)/$name-crash-*" >&2
    # The end of the harness's report, for a run whose files are gone afterwards (CI).
    tail -n 60 "$name.log" >&2
  elif grep -q "disabled leak detection" "$name.log"; then
    failed=1
    echo "fuzz_$name: libFuzzer disabled its leak detection; see $(pwd)/$name.log" >&2
  else
    echo "fuzz_$name: ${executions:-?} executions in $seconds s, nothing found"
    if [ "$seconds" -ge 180 ]; then rates "$name.log"; fi
  fi
done
exit "$failed"
