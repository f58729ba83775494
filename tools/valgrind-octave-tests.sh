#!/bin/sh
# Runs the Octave tests of the commands of both flavours (the %! blocks of
# the manifest's commands, and the table of bad inputs, for the .oct and
# the .mex plug-ins) under valgrind, with the plug-ins of a normal build.  Too slow for every CI run: each Octave start takes about 10 s under
# valgrind and interpreted code runs about 18 times slower.
#
# Usage: tools/valgrind-octave-tests.sh [BUILD]
# BUILD defaults to build/, as ./test.sh leaves it; a sanitized build does
# not run under valgrind.  Exits non-zero when valgrind reports an error or
# a test fails.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
oct=$build/oct
mex=$build/mex
if [ ! -f "$oct/heapify.oct" ] || [ ! -f "$oct/popmin.oct" ]; then
  echo "valgrind: no plug-ins in $oct; build first (./test.sh)" >&2
  exit 2
fi
if grep -q '^PAIRHEAP_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null
then
  echo "valgrind: $build is a sanitized build; use a normal one" >&2
  exit 2
fi
command -v valgrind >/dev/null ||
  { echo "valgrind: not installed (tools/deps.sh installs it)" >&2; exit 2; }

failed=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run() {  # the table's one line per passing case is left out
  echo "== valgrind octave-cli $*"
  status=0
  valgrind -q --error-exitcode=1 octave-cli --no-history -q "$@" \
    >"$log" 2>&1 || status=$?
  grep -v '^ *[0-9][0-9]*  ' "$log" || true
  [ "$status" -eq 0 ] || { echo "   exit $status"; failed=1; }
}
for cmd in $(sed -n 's/^command //p' "$root/manifest.txt"); do
  run "$root/tests/octave/run_source_tests.m" "$root/oct/$cmd.cc" "$oct"
  run "$root/tests/octave/run_source_tests.m" "$root/mex/mex_$cmd.cc" "$mex"
done
table=$root/tests/octave/command_bad_inputs.m
run "$root/tests/octave/run_bad_inputs.m" "$table" oct "$oct"
run "$root/tests/octave/run_bad_inputs.m" "$table" mex "$mex"

if [ "$failed" -ne 0 ]; then
  echo "valgrind: FAILED"
  exit 1
fi
echo "valgrind: all Octave tests clean"
