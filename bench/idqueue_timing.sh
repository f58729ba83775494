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
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=timing_common/runner.sh
. "$here/timing_common/runner.sh"
runner_args 2 "BUILD [ROUNDS]" "$@"
each_flavour idqueue
took
