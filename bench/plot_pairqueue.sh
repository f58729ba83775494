#!/bin/sh
# Plots the per-call cost of pop (q) against the queue's size m, with each
# flavour, beside q.pop (), the in-place .mex popmin,
# java.util.PriorityQueue's poll and the floor of a classdef method call,
# from the data files that bench/pairqueue_timing.m writes
# (bench/pairqueue_timing/pop_against_size.m; columns: m, pop (q), .mex
# popmin, empty method, method calling an empty .oct function, .oct
# popmin, q.pop (), java poll; microseconds, NaN where the session did not
# time it: no points are drawn for those).  The .oct popmin is left out:
# its cost at large m is the copy of x and y, which depends on what the
# session freed before (glibc maps fresh pages for each copy until a block
# as large has been freed), and bench/plot_popmin.sh draws it against m.
# Needs gnuplot (Debian: gnuplot-nox).
#
# Usage: bench/plot_pairqueue.sh OCT_DATA MEX_DATA PNG
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=timing_common/runner.sh
. "$here/timing_common/runner.sh"
plot_args 3 "OCT_DATA MEX_DATA PNG" "$@"
gnuplot <<PLOT
$(png_output "$3")
set title "pairqueue in Octave: time per pop (q) against the queue's size m"
set xlabel "m, pairs in the queue"
$per_call_axes
set yrange [1:20]
set format y "%g"
set ytics (1, 2, 3, 5, 10, 20)
plot "$1" using 1:2 with linespoints lw 2 pt 7 lc rgb "#8e24aa" title "pop (q), .oct plug-ins", \\
     "$1" using 1:7 with linespoints lw 1 pt 4 lc rgb "#6a1b9a" title "q.pop (), .oct plug-ins", \\
     "$2" using 1:2 with linespoints lw 2 pt 5 lc rgb "#c2185b" title "pop (q), MEX plug-ins", \\
     "$1" using 1:8 with linespoints lw 2 pt 13 lc rgb "#b8860b" title "java.util.PriorityQueue poll", \\
     "$1" using 1:3 with linespoints lw 2 pt 9 lc rgb "#1565c0" title ".mex popmin (in place)", \\
     "$1" using 1:5 with linespoints lw 1 pt 6 dt 3 lc rgb "#ef6c00" title "method calling an empty .oct function", \\
     "$1" using 1:4 with linespoints lw 1 pt 8 dt 3 lc rgb "#455a64" title "empty classdef method"
PLOT
