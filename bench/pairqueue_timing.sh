#!/bin/sh
# The Octave timing of the pairqueue class with each backend, and the plot
# of pop's per-call cost against the queue's size.  Never run by the tests.
# Build first with a Release build, e.g.
#   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
# Usage: bench/pairqueue_timing.sh BUILD [ROUNDS [PNG]]
# Prints the tables of both runs (also kept in BUILD/bench-octave/
# pairqueue-oct.txt and pairqueue-mex.txt) and writes the plot to PNG
# (default BUILD/bench-octave/pairqueue-per-call.png) when gnuplot is there.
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
png=${3:-$out/pairqueue-per-call.png}
for flavour in oct mex; do
  octave-cli --no-history -q "$here/pairqueue_timing.m" "$build" "$flavour" \
    "$rounds" "$out/pairqueue-$flavour.dat" | tee "$out/pairqueue-$flavour.txt"
  echo
done
if command -v gnuplot >/dev/null; then
  "$here/plot_pairqueue.sh" "$out/pairqueue-oct.dat" "$out/pairqueue-mex.dat" \
    "$png"
  echo "plot: $png"
else
  echo "plot: gnuplot not found (Debian: gnuplot-nox); data in $out" >&2
fi
