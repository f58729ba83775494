#!/bin/sh
# The Octave timing of the idqueue class with each flavour's plug-ins (two
# sessions: BUILD/oct, then BUILD/mex in Octave's MEX host), and one
# summary table of the goals of both.  Never run by the tests.
# Build first with a Release build, e.g.
#   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
# Usage: bench/idqueue_timing.sh BUILD [ROUNDS]
# Prints the tables of both runs (also kept in BUILD/bench-octave/
# idqueue-oct.txt and idqueue-mex.txt), then the summary (kept in
# idqueue-summary.txt).  About a minute with 9 rounds.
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
start=$(date +%s)
for flavour in oct mex; do
  octave-cli --no-history -q "$here/idqueue_timing.m" "$build" "$flavour" \
    "$rounds" "$out/idqueue-$flavour-summary.txt" |
    tee "$out/idqueue-$flavour.txt"
  echo
done
# One header, then the rows of both sessions.
{
  cat "$out/idqueue-oct-summary.txt"
  tail -n +2 "$out/idqueue-mex-summary.txt"
} >"$out/idqueue-summary.txt"
echo "summary, both sessions ($rounds rounds; medians;" \
  "ratios per round, then median):"
cat "$out/idqueue-summary.txt"
echo "took $(($(date +%s) - start)) s"
