# shellcheck shell=sh disable=SC2154 # `here` comes from the sourcing script
# What the timing runners and the plot scripts of bench/ share; they source
# it (POSIX sh, under set -eu) after setting `here` to bench/.

# runner_args MOST USAGE "$@": exits 2 with "usage: $0 USAGE" unless 1 to
# MOST arguments were given; sets build (the first, made absolute), rounds
# (the second, default 9), out (BUILD/bench-octave, made if missing) and
# start (the time, for took).
runner_args() {
  most=$1
  usage=$2
  shift 2
  if [ $# -lt 1 ] || [ $# -gt "$most" ]; then
    echo "usage: $0 $usage" >&2
    exit 2
  fi
  build=$(cd "$1" && pwd)
  rounds=${2:-9}
  out=$build/bench-octave
  mkdir -p "$out"
  start=$(date +%s)
}

# each_flavour NAME [SUFFIX]: runs bench/NAME_timing.m BUILD FLAVOUR ROUNDS
# [OUT/NAME-FLAVOUR.SUFFIX] OUT/NAME-FLAVOUR-summary.txt for oct, then mex,
# each session's output shown and kept in OUT/NAME-FLAVOUR.txt; then joins
# their summaries (one header, then the rows of both) into
# OUT/NAME-summary.txt and prints it.
each_flavour() {
  name=$1
  for flavour in oct mex; do
    octave-cli --no-history -q "$here/${name}_timing.m" "$build" "$flavour" \
      "$rounds" ${2:+"$out/$name-$flavour$2"} \
      "$out/$name-$flavour-summary.txt" | tee "$out/$name-$flavour.txt"
    echo
  done
  {
    cat "$out/$name-oct-summary.txt"
    tail -n +2 "$out/$name-mex-summary.txt"
  } >"$out/$name-summary.txt"
  echo "summary, both sessions ($rounds rounds; medians;" \
    "ratios per round, then median):"
  cat "$out/$name-summary.txt"
}

# took: says how long since runner_args.
took() {
  echo "took $(($(date +%s) - start)) s"
}

# plot_to PNG SCRIPT ARGS...: draws PNG with bench/SCRIPT ARGS... PNG when
# gnuplot is there, else says where the data are.
plot_to() {
  png=$1
  script=$2
  shift 2
  if command -v gnuplot >/dev/null; then
    "$here/$script" "$@" "$png"
    echo "plot: $png"
  else
    echo "plot: gnuplot not found (Debian: gnuplot-nox); data in $out" >&2
  fi
}

# plot_args COUNT USAGE "$@": exits 2 with "usage: $0 USAGE" unless COUNT
# arguments were given, or, naming the script, when gnuplot is missing.
plot_args() {
  count=$1
  usage=$2
  shift 2
  if [ $# -ne "$count" ]; then
    echo "usage: $0 $usage" >&2
    exit 2
  fi
  command -v gnuplot >/dev/null || {
    echo "$(basename "$0" .sh): gnuplot not found (Debian: gnuplot-nox)" >&2
    exit 2
  }
}

# The gnuplot lines of a plot of microseconds per call against a size from
# 500 to 2e6, both axes logarithmic in powers of ten, the key top left.
# shellcheck disable=SC2034 # read by the plot scripts
per_call_axes='set ylabel "microseconds per call"
set logscale xy
set xrange [500:2e6]
set format x "10^{%L}"
set format y "10^{%L}"
set grid xtics ytics mxtics mytics
set key top left'

# png_output PNG: the gnuplot lines that draw into PNG, 900x600.
png_output() {
  printf '%s\n' 'set terminal pngcairo size 900,600 font "sans,11"' \
    "set output \"$1\""
}
