#!/bin/sh
# Usage: fuzz/run.sh TARGET SECONDS [LIBFUZZER-OPTION...]
# Builds fuzz_TARGET with clang into build-fuzz/ (or $PAIRHEAP_FUZZ_BUILD;
# the preset fuzz of CMakePresets.json)
# and runs it for SECONDS from the committed seeds in fuzz/corpus/TARGET,
# which stay as they are: new inputs go to a working corpus in the build
# directory.  Exits non-zero on a finding; the input that caused it is kept
# under BUILD/fuzz-work/TARGET/artifacts and the tail of the log is shown.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: fuzz/run.sh TARGET SECONDS [LIBFUZZER-OPTION...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PAIRHEAP_FUZZ_BUILD:-$root/build-fuzz}
# The presets are read from the root, where a relative folder would move.
case $build in /*) ;; *) build=$PWD/$build ;; esac
seeds=$root/fuzz/corpus/$target
work=$build/fuzz-work/$target
[ -d "$seeds" ] || { echo "fuzz: no seed corpus $seeds" >&2; exit 2; }
command -v clang++ >/dev/null ||
  { echo "fuzz: clang++ not installed (tools/deps.sh installs it)" >&2; exit 2; }

(cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
cmake --build "$build" --target "fuzz_$target" -j "$(nproc)" >/dev/null

mkdir -p "$work/corpus" "$work/artifacts"
log=$work/log
status=0
"$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 \
  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$@" \
  "$work/corpus" "$seeds" >"$log" 2>&1 || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log"
  echo "fuzz $target: FINDING after ${runs:-?} executions (exit $status);" \
       "inputs in $work/artifacts, log in $log"
  exit 1
fi
echo "fuzz $target: ${runs:-?} executions in ${seconds} s, no finding" \
     "(corpus $(ls "$work/corpus" | wc -l) inputs)"
