#!/bin/sh
# The Octave timing of mink and maxk against min, sort and nth_element.
# Never run by the tests.  Build first with a Release build, e.g.
#   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
# Usage: bench/select_timing.sh BUILD [ROUNDS]
# Prints the tables and the summary of their goals (bench/goals.tsv), also
# kept in BUILD/bench-octave/select_timing.txt.  About a minute with 9
# rounds.
set -eu
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD [ROUNDS]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
rounds=${2:-9}
out=$build/bench-octave
mkdir -p "$out"
octave-cli --no-history -q "$here/select_timing.m" "$build" "$rounds" |
  tee "$out/select_timing.txt"
