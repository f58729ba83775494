#!/bin/sh
# Plots the per-call cost of popmin against m = numel (x): the .oct command,
# the .mex command and a bare copy of x and y, from the data file that
# bench/octave_timing.m writes (bench/octave_timing/popmin_against_m.m;
# columns: m, .oct, empty .oct, copy, .mex, empty .mex, in microseconds).
# Needs gnuplot (Debian: gnuplot-nox).
#
# Usage: bench/plot_popmin.sh DATA PNG
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=timing_common/runner.sh
. "$here/timing_common/runner.sh"
plot_args 2 "DATA PNG" "$@"
gnuplot <<EOF
$(png_output "$2")
set title "popmin in Octave: time per call against m = numel (x), heap of m keys"
set xlabel "m"
$per_call_axes
plot "$1" using 1:2 with linespoints lw 2 pt 7 lc rgb "#8e24aa" title ".oct popmin (value semantics)", \
     "$1" using 1:4 with linespoints lw 2 pt 5 dt 2 lc rgb "#2e7d32" title "bare copy of x and y", \
     "$1" using 1:5 with linespoints lw 2 pt 9 lc rgb "#1565c0" title ".mex popmin (in place)", \
     "$1" using 1:3 with linespoints lw 1 pt 6 dt 3 lc rgb "#ef6c00" title "empty .oct call", \
     "$1" using 1:6 with linespoints lw 1 pt 8 dt 3 lc rgb "#455a64" title "empty MEX call"
EOF
