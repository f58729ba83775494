#!/bin/sh
# Installs what pairheap needs from Debian 12's packages, when it is missing.
# As root it runs apt-get itself; otherwise it prints the exact lines to run
# and exits 1.  By mode:
#   tools/deps.sh user   what the Octave package, its build and the demo
#                        need: Octave with its headers, CMake, g++, make;
#   tools/deps.sh        that, and what the tests need: GoogleTest and every
#                        tool only some tests use (fuzzers, valgrind, the
#                        Windows builds under wine, the Mac objects, the
#                        other Octave releases, the format and docs checks);
#                        the build names the package of each that is
#                        missing, and skips what needs it;
#   tools/deps.sh bench  that, and what only the Octave timing needs (the
#                        plots, the Java rows) and the headers the core's
#                        benchmarks compare against (Boost.Heap); the build
#                        and the tests never need them.
# The 32-bit wine (wine32:i386) needs the i386 architecture, which it adds
# first.
set -eu
mode=${1:-tests}
case $mode in
user | tests | bench) ;;
*) echo "usage: tools/deps.sh [user|bench]" >&2; exit 2 ;;
esac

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
if [ "$mode" != user ]; then
  need libgtest-dev test -f /usr/include/gtest/gtest.h
  # The fuzz targets (clang with libFuzzer) and the valgrind run of the tests.
  need clang command -v clang++
  need libclang-rt-14-dev sh -c \
    'ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a'
  need valgrind command -v valgrind
  # The core's timing program (bench/core_bench).
  need libbenchmark-dev test -f /usr/include/benchmark/benchmark.h
  # The Windows plug-ins (mingw-w64) and their tests under wine, 32 and 64
  # bits; llvm-nm for the Mac objects' exports.
  need g++-mingw-w64-i686 command -v i686-w64-mingw32-g++-posix
  need g++-mingw-w64-x86-64 command -v x86_64-w64-mingw32-g++-posix
  need wine command -v wine
  need wine64 test -x /usr/lib/wine/wine64
  need wine32:i386 sh -c \
    'dpkg-query -W -f="\${db:Status-Status}" wine32:i386 | grep -qx installed'
  need llvm command -v llvm-nm
  # The chroots of other Debian releases (tools/octave-versions.sh).
  need debootstrap command -v debootstrap
  # The check that every C++ file is formatted (tools/check-format.sh).
  need clang-format command -v clang-format
  # makeinfo, through which Octave's help shows texinfo help texts (and
  # tools/make_reference.m makes docs/reference); cmark-gfm for the check
  # that the Markdown files render (tools/check-docs.sh).
  need texinfo command -v makeinfo
  need cmark-gfm command -v cmark-gfm
fi

# Optional: gnuplot for the plot of the Octave timing, and Debian's default
# Java runtime for its rows against java.util.PriorityQueue (Octave loads
# the JVM from /usr/lib/jvm/default-java, which that package provides).
# Boost's headers for the indexed core's contestants (bench/id_heap_bench.cc),
# never linked into anything shipped.
if [ "$mode" = bench ]; then
  need gnuplot-nox command -v gnuplot
  need libboost-dev test -f /usr/include/boost/heap/d_ary_heap.hpp
  need default-jre-headless \
    test -f /usr/lib/jvm/default-java/lib/server/libjvm.so
fi

# One package can be named by several tests.
missing=$(printf '%s\n' $missing | sort -u | tr '\n' ' ')
if [ -z "${missing% }" ]; then
  exit 0
fi
line="apt-get install -y --no-install-recommends $missing"
i386=""
case " $missing " in
*:i386*)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    i386="dpkg --add-architecture i386"
  fi
  ;;
esac
if [ "$(id -u)" -eq 0 ]; then
  echo "deps: installing $missing"
  export DEBIAN_FRONTEND=noninteractive
  if [ -n "$i386" ]; then $i386; fi
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
else
  echo "deps: missing packages:$missing"
  echo "deps: run this as root, then run this command again:"
  if [ -n "$i386" ]; then echo "  sudo $i386"; fi
  echo "  sudo apt-get update && sudo $line"
  exit 1
fi
