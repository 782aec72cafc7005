#!/usr/bin/env bash
# Builds the Windows setup program with CPack's NSIS generator from the
# MinGW-w64 build (scripts/build-windows.sh) and prints its path last. It
# installs under Program Files, offers to put the command line on the PATH,
# and can install the watch service; `setup.exe /S` installs silently.
cd "$(dirname "$0")/.."
. scripts/sections.sh

version=$(sed -n 's/^project(SibraTarvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
scripts/build-windows.sh >&2
(cd build/windows && cpack -G NSIS) >&2
echo "$PWD/build/windows/SibraTarvel-$version-setup.exe"
