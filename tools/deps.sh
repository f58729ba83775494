#!/bin/sh
# Installs what pairheap needs from Debian 12's packages, when it is missing.
# As root it runs apt-get itself; otherwise it prints the exact line to run
# and exits 1.  `tools/deps.sh bench` also installs what only the Octave
# timing's plot needs (bench/plot_popmin.sh); the build and the tests never
# need it.
set -eu

packages="octave-dev cmake g++ make libgtest-dev clang libclang-rt-14-dev valgrind libbenchmark-dev"

missing=""
need() {  # need PACKAGE TEST...: PACKAGE is missing when the test fails
  pkg=$1
  shift
  if ! "$@" >/dev/null 2>&1; then missing="$missing $pkg"; fi
}
need octave-dev command -v mkoctfile
need octave-dev command -v octave-cli
need cmake command -v cmake
need g++ command -v g++
need make command -v make
need libgtest-dev test -f /usr/include/gtest/gtest.h
# The fuzz targets (clang with libFuzzer) and the valgrind run of the tests.
need clang command -v clang++
need libclang-rt-14-dev sh -c \
  'ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a'
need valgrind command -v valgrind
# The core's timing program (bench/core_bench).
need libbenchmark-dev test -f /usr/include/benchmark/benchmark.h

# Optional: gnuplot for the plot of the Octave timing.
if [ "${1:-}" = bench ]; then
  need gnuplot-nox command -v gnuplot
fi

# One package can be named by several tests.
missing=$(printf '%s\n' $missing | sort -u | tr '\n' ' ')
if [ -z "${missing% }" ]; then
  exit 0
fi
line="apt-get install -y --no-install-recommends $missing"
if [ "$(id -u)" -eq 0 ]; then
  echo "deps: installing $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
else
  echo "deps: missing packages:$missing"
  echo "deps: run this as root, then run this command again:"
  echo "  sudo apt-get update && sudo $line"
  exit 1
fi
