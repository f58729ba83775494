#!/bin/sh
# From a fresh Debian 12 machine to a running demo: installs what is missing
# (as root; otherwise prints the apt-get line and stops), builds into build/,
# and runs examples/demo.m with the freshly built commands.
#
#   ./setup.sh         for contributors: everything the tests need
#                      (tools/deps.sh: GoogleTest, and the tools only some
#                      tests use, such as mingw-w64 and wine for the Windows
#                      plug-ins, clang for the fuzzers, valgrind,
#                      debootstrap), and the build of ./test.sh (the preset
#                      ci of CMakePresets.json), which then runs every test;
#   ./setup.sh --user  for users of the Octave package: only what the
#                      package, its build and the demo need (tools/deps.sh
#                      user: Octave with its headers, CMake, g++, make); the
#                      build (the preset user) leaves out the tests and the
#                      Windows plug-ins, and the last lines say how to make
#                      and install the package.
set -eu
cd "$(dirname "$0")"
case ${1:-} in
"") mode=tests ;;
--user) mode=user ;;
*) echo "usage: ./setup.sh [--user]" >&2; exit 2 ;;
esac
if [ "$mode" = user ]; then
  preset=user
  sh tools/deps.sh user
else
  preset=ci
  sh tools/deps.sh
fi
cmake --preset $preset
cmake --build --preset $preset -j "$(nproc)"
octave-cli --no-history -q --eval "addpath(fullfile(pwd, 'build', 'oct')); run('examples/demo.m')"
if [ "$mode" = user ]; then
  version=$(sed -n 's/^project(pairheap VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
  echo
  echo "setup: to make the Octave package and install it for your user:"
  echo "  cmake --build build --target dist"
  echo "  octave-cli --eval 'pkg install build/pairheap-$version.tar.gz'"
  echo "setup: then, in Octave: pkg load pairheap"
fi
