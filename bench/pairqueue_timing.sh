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
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=timing_common/runner.sh
. "$here/timing_common/runner.sh"
runner_args 3 "BUILD [ROUNDS [PNG]]" "$@"
each_flavour pairqueue .dat
echo
plot_to "${3:-$out/pairqueue-per-call.png}" plot_pairqueue.sh \
  "$out/pairqueue-oct.dat" "$out/pairqueue-mex.dat"
took
