#!/bin/sh
# The Octave timing of the pairqueue class with each flavour's plug-ins
# (two sessions: BUILD/oct, then BUILD/mex in Octave's MEX host), the plot
# of pop's per-call cost against the queue's size, and one summary table of
# the goals of both.  Never run by the tests.
# Build first with a Release build, e.g.
#   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
# Usage: bench/pairqueue_timing.sh BUILD [ROUNDS [PNG]]
# Prints the tables of both runs (also kept in BUILD/bench-octave/
# pairqueue-oct.txt and pairqueue-mex.txt), then the summary (kept in
# pairqueue-summary.txt), and writes the plot to PNG (default
# BUILD/bench-octave/pairqueue-per-call.png) when gnuplot is there.  The
# Java rows need Octave's Java (Debian: sh tools/deps.sh bench); without
# it they are reported as skipped.  About 2 minutes with 9 rounds.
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
start=$(date +%s)
for flavour in oct mex; do
  octave-cli --no-history -q "$here/pairqueue_timing.m" "$build" "$flavour" \
    "$rounds" "$out/pairqueue-$flavour.dat" \
    "$out/pairqueue-$flavour-summary.txt" | tee "$out/pairqueue-$flavour.txt"
  echo
done
# One header, then the rows of both sessions.
{
  cat "$out/pairqueue-oct-summary.txt"
  tail -n +2 "$out/pairqueue-mex-summary.txt"
} >"$out/pairqueue-summary.txt"
echo "summary, both sessions ($rounds rounds; medians;" \
  "ratios per round, then median):"
cat "$out/pairqueue-summary.txt"
echo
if command -v gnuplot >/dev/null; then
  "$here/plot_pairqueue.sh" "$out/pairqueue-oct.dat" "$out/pairqueue-mex.dat" \
    "$png"
  echo "plot: $png"
else
  echo "plot: gnuplot not found (Debian: gnuplot-nox); data in $out" >&2
fi
echo "took $(($(date +%s) - start)) s"
