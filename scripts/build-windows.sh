#!/usr/bin/env bash
# Cross-builds the core, sibratarvel-cli.exe, the window sibratarvel.exe and their
# tests for 64-bit Windows with MinGW-w64, statically linked, under
# build/windows/, with as many jobs as the machine has cores. Prints the path
# of sibratarvel-cli.exe last.
cd "$(dirname "$0")/.."
. scripts/sections.sh

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
echo "$PWD/build/windows/src/cli/sibratarvel-cli.exe"
