#!/bin/sh
# The Octave timing of the commands, and the plot of popmin's per-call cost.
# Never run by the tests.  Build first with a Release build, e.g.
#   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
# Usage: bench/octave_timing.sh BUILD [ROUNDS [PNG]]
# Prints the tables and the summary of their goals (bench/goals.tsv), also
# kept in BUILD/bench-octave/octave_timing.txt, and writes the plot to PNG
# (default BUILD/bench-octave/popmin-per-call.png) when gnuplot is there.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=timing_common/runner.sh
. "$here/timing_common/runner.sh"
runner_args 3 "BUILD [ROUNDS [PNG]]" "$@"
octave-cli --no-history -q "$here/octave_timing.m" "$build" "$rounds" \
  "$out/popmin-per-call.dat" | tee "$out/octave_timing.txt"
plot_to "${3:-$out/popmin-per-call.png}" plot_popmin.sh \
  "$out/popmin-per-call.dat"
