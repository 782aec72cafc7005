#!/usr/bin/env bash
# Builds the Debian package of both programs with CPack in build/package/ and
# prints the path of the .deb as its last line; install it with
# apt-get install ./build/package/sibratarvel_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(SibraTarvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ "$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)" != "$version" ]; then
  echo "packaging/debian/changelog has no entry for version $version" >&2
  exit 1
fi

# Debian's own compiler and linker flags, hardening included; CMake reads them
# from the environment when it first configures the folder.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
rm -rf build/package
cmake --preset package >&2
cmake --build --preset package >&2
(cd build/package && cpack) >&2
echo "$PWD/build/package/sibratarvel_${version}_$(dpkg --print-architecture).deb"
