#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests, packages and
# demonstrates with, skipping those already there, and the French locale the
# tests of system messages use. Names given as arguments are installed too.
. "$(dirname "$0")/sections.sh"

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev qt6-base-dev
  qt6-translations-l10n librsvg2-bin locales libc-l10n dpkg-dev file
  clang libclang-rt-14-dev lld clang-format clang-tidy-22 cppcheck
  fonts-dejavu-core xvfb xauth imagemagick xdotool openbox x11-utils hyperfine python3
  g++-mingw-w64-x86-64-posix googletest wine wine64 nsis
  "$@"
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a | grep -qx 'fr_FR.utf8'; then
  $sudo localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
