#!/bin/sh
# The Octave timing of the commands, and the plot of popmin's per-call cost.
# Never run by the tests.  Build first with a Release build, e.g.
#   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
# Usage: bench/octave_timing.sh BUILD [ROUNDS [PNG]]
# Prints the tables and the summary of their goals (bench/goals.tsv), also
# kept in BUILD/bench-octave/octave_timing.txt, and writes the plot to PNG
# (default BUILD/bench-octave/popmin-per-call.png) when gnuplot is there.
set -eu
if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "usage: $0 BUILD [ROUNDS [PNG]]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
rounds=${2:-9}
out=$build/bench-octave
mkdir -p "$out"
png=${3:-$out/popmin-per-call.png}
octave-cli --no-history -q "$here/octave_timing.m" "$build" "$rounds" \
  "$out/popmin-per-call.dat" | tee "$out/octave_timing.txt"
if command -v gnuplot >/dev/null; then
  "$here/plot_popmin.sh" "$out/popmin-per-call.dat" "$png"
  echo "plot: $png"
else
  echo "plot: gnuplot not found (Debian: gnuplot-nox); data in $out" >&2
fi
