#!/bin/sh
# The layers keep to their own files, as the build's include paths mean
# them to: no file of platform/ includes a header of the library (Src/); a
# host's folder includes only its own files, the seam and what the hosts
# share (platform/host/), the platform's declarations (platform/include/)
# and the kernels below every layer (common/), and its build takes only its
# own sources. sim's test control
# (sim/control.cpp, schedule.cpp) is part of the model and may include the
# model's headers too. Each include that breaks this is printed. Argument:
# the source directory.
set -u
cd "$1" || exit 2
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

# The quoted includes of a file, one a line.
includes() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }

library_headers=$(cd Src && find . -name '*.h' | sed 's|^\./||')
for file in $(find platform -name '*.cpp' -o -name '*.h'); do
  for name in $(includes "$file"); do
    for header in $library_headers; do
      [ "$name" = "$header" ] || [ "$name" = "${header##*/}" ] || continue
      [ -e "$(dirname "$file")/$name" ] || [ -e "platform/include/$name" ] ||
        [ -e "platform/host/$name" ] || fail "$file includes the library's $header"
    done
  done
done

for host in sim sdl web; do
  for file in $(find "platform/$host" -name '*.cpp' -o -name '*.h'); do
    for name in $(includes "$file"); do
      case "$name" in
        */*) [ "$host" = sim ] && [ "${name%%/*}" = model ] && [ "$file" != platform/sim/host.cpp ] &&
          [ -e "platform/$name" ] && continue ;;
        *) [ -e "platform/$host/$name" ] || [ -e "platform/host/$name" ] ||
          [ -e "platform/include/$name" ] || [ -e "common/$name" ] && continue ;;
      esac
      fail "$file (the $host host) includes \"$name\", which is not its own, the seam's or the platform's"
    done
  done
done
# Nor does a host's build take another's sources.
for list in platform/*/CMakeLists.txt; do
  [ -e "$list" ] || continue
  grep -n '\.\./' "$list" | while IFS= read -r line; do echo "$list:$line"; done | grep . &&
    fail "$list builds sources outside its host's folder"
done
[ "$failures" -eq 0 ] && echo "every include keeps to its layer"
exit "$failures"
