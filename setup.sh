#!/bin/sh
# From a fresh Debian 12 machine to a running demo: installs what is missing
# (as root; otherwise prints the apt-get line and stops), builds into build/,
# and runs examples/demo.m with the freshly built commands.
set -eu
cd "$(dirname "$0")"
sh tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"
octave-cli --no-history -q --eval "addpath(fullfile(pwd, 'build', 'oct')); run('examples/demo.m')"
