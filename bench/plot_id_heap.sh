#!/bin/sh
# Plots the bulk updates of the indexed heap from the output of
# bench/id_heap_bench (its summary's table of k held ids updated on a heap
# of n: ns per updated pair one at a time and by writes and one build),
# against k/n, one pair of lines per n.  Where the lines of an n cross, one
# build becomes cheaper: id_heap_rebuilds in core/id_heap.cc.  Needs gnuplot
# (Debian: gnuplot-nox).
#
# Usage: bench/plot_id_heap.sh BENCH_OUTPUT PNG
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=timing_common/runner.sh
. "$here/timing_common/runner.sh"
plot_args 2 "BENCH_OUTPUT PNG" "$@"
data=$(mktemp)
trap 'rm -f "$data"' EXIT
# The rows of the bulk table, n k k/n one build ratio, a block per n.
sed -n '/^Bulk update of k held ids/,/^$/p;/^| n | k | k\/n/,/^$/p' "$1" |
  awk -F'|' 'NF >= 7 && $2 ~ /^ *[0-9]+ *$/ {
    n = $2 + 0
    if (n != last && last != "") printf "\n\n"
    last = n
    print n, $3 + 0, $4 + 0, $5 + 0, $6 + 0
  }' >"$data"
[ -s "$data" ] || { echo "plot_id_heap: no bulk table in $1" >&2; exit 1; }
gnuplot <<PLOT
$(png_output "$2")
set title "id_heap: updating k held ids of n, one at a time or by one build" noenhanced
set xlabel "k/n"
set ylabel "ns per updated pair"
set logscale xy
set format x "%g"
set grid xtics ytics mxtics mytics
set key top right
plot "$data" index 0 using 3:4 with linespoints lw 2 pt 7 lc rgb "#1565c0" title "n = 10^4, one at a time", \\
     "$data" index 0 using 3:5 with linespoints lw 2 pt 6 dt 2 lc rgb "#1565c0" title "n = 10^4, writes and a build", \\
     "$data" index 1 using 3:4 with linespoints lw 2 pt 5 lc rgb "#2e7d32" title "n = 10^5, one at a time", \\
     "$data" index 1 using 3:5 with linespoints lw 2 pt 4 dt 2 lc rgb "#2e7d32" title "n = 10^5, writes and a build", \\
     "$data" index 2 using 3:4 with linespoints lw 2 pt 9 lc rgb "#c2185b" title "n = 10^6, one at a time", \\
     "$data" index 2 using 3:5 with linespoints lw 2 pt 8 dt 2 lc rgb "#c2185b" title "n = 10^6, writes and a build"
PLOT
