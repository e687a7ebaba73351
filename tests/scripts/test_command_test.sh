#!/bin/sh
# scripts/test.sh runs every part, the Linux tests, the Windows part and the
# web part, even when one before it failed, and ends with one line of each
# part's counts, its status not 0 when a part failed. Here the packages are
# there, CMake does nothing, and CTest and the two part scripts write the
# results (as CTest's and GoogleTest's JUnit files) and end with the status
# each case gives. Arguments: the project's source directory, a work
# directory.
set -u
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work/bin" "$work/tree/scripts"
cp "$source_dir/scripts/test.sh" "$source_dir/scripts/deps.sh" "$work/tree/scripts/"
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
# write_results FILE TESTS FAILED SKIPPED: CTest's file (the attributes one
# a line), or with a fifth argument GoogleTest's.
cat >"$work/bin/write_results" <<'END'
#!/bin/sh
if [ $# -eq 5 ]; then
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<testsuites tests="%s" failures="%s" disabled="%s" errors="0" time="1" name="AllTests">\n</testsuites>\n' "$2" "$3" "$4" >"$1"
else
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="(empty)"\n\ttests="%s"\n\tfailures="%s"\n\tdisabled="0"\n\tskipped="%s"\n\thostname=""\n\t>\n</testsuite>\n' "$2" "$3" "$4" >"$1"
fi
END
# CTest of the Linux part: LINUX is "tests,failed,skipped,status".
cat >"$work/bin/ctest" <<'END'
#!/bin/sh
IFS=,
set -- $LINUX "$@"
unset IFS
tests=$1 failed=$2 skipped=$3 status=$4
while [ $# -gt 0 ] && [ "$1" != --output-junit ]; do shift; done
write_results "$2" "$tests" "$failed" "$skipped"
echo "linux ran"
exit "$status"
END
# The Windows part: WINDOWS is "tests,failed" of its CTest, the same of its
# GoogleTest program, and its status; or a status alone, for a part that
# ends before either. The web part's WEB is "tests,failed,status".
cat >"$work/tree/scripts/windows.sh" <<'END'
#!/bin/sh
IFS=,
set -- $WINDOWS
echo "windows ran"
[ $# -eq 1 ] && exit "$1"
write_results "$TARN_RESULTS/windows.xml" "$1" "$2" 0
write_results "$TARN_RESULTS/windows-wine.xml" "$3" "$4" 0 gtest
exit "$5"
END
cat >"$work/tree/scripts/web.sh" <<'END'
#!/bin/sh
IFS=,
set -- $WEB
echo "web ran"
write_results "$TARN_RESULTS/web.xml" "$1" "$2" 0
exit "$3"
END
chmod +x "$work/bin/"* "$work/tree/scripts/"*

failures=0
# expect STATUS LINE [NAME=VALUE...]: test.sh in that environment ends with
# that status (0, or 1 for any other) and its last line is LINE; every part
# it runs ran.
expect() {
  wanted_status=$1 wanted_line=$2
  shift 2
  env -u TARN_WINDOWS -u TARN_WEB -u SKIP PATH="$work/bin:$PATH" "$@" sh "$work/tree/scripts/test.sh" \
    >"$work/out" 2>&1
  status=$?
  [ "$status" -eq 0 ] || status=1
  line=$(tail -n 1 "$work/out")
  ran=$(grep -c ' ran$' "$work/out")
  parts=$(echo "$wanted_line" | tr ';' '\n' | wc -l)
  if [ "$status" != "$wanted_status" ] || [ "$line" != "$wanted_line" ] || [ "$ran" != "$parts" ]; then
    echo "with $*: status $status, $ran parts ran, last line: $line"
    echo "expected: status $wanted_status, $parts parts ran, last line: $wanted_line"
    failures=$((failures + 1))
  fi
}

all_pass="LINUX=10,0,1,0 WINDOWS=4,0,3,0,0 WEB=2,0,0"
expect 0 "tests: linux 9 passed 0 failed; windows 7 passed 0 failed; web 2 passed 0 failed" $all_pass
expect 1 "tests: linux 7 passed 2 failed, status 8; windows 7 passed 0 failed; web 2 passed 0 failed" \
  $all_pass LINUX=10,2,1,8
expect 1 "tests: linux 9 passed 0 failed; windows 0 passed 0 failed, status 2; web 2 passed 0 failed" \
  $all_pass WINDOWS=2
expect 1 "tests: linux 9 passed 0 failed; windows 5 passed 2 failed, status 1; web 1 passed 1 failed, status 8" \
  $all_pass WINDOWS=4,0,3,2,1 WEB=2,1,8
expect 0 "tests: linux 9 passed 0 failed" $all_pass SKIP=windows,web
expect 0 "tests: linux 9 passed 0 failed; web 2 passed 0 failed" $all_pass SKIP=windows
expect 0 "tests: linux 9 passed 0 failed; windows 7 passed 0 failed" $all_pass SKIP=web
exit "$failures"
