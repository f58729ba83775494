#!/bin/sh
# Builds everything into build/ (warnings are errors) and runs every test.
set -eu
cd "$(dirname "$0")"
cmake -S . -B build -DPAIRHEAP_WERROR=ON
cmake --build build -j "$(nproc)"
cd build
ctest --output-on-failure -j "$(nproc)"
