#!/usr/bin/env bash
# Builds and runs every test: a debug build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer. Code must be formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

for preset in debug asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
