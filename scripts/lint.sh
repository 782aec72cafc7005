#!/usr/bin/env bash
# Static analysis of the program's own sources: clang-tidy with the checks
# listed in .clang-tidy, then cppcheck. Needs the sanitizer build's compile commands.
set -euo pipefail
cd "$(dirname "$0")/.."

[ -f build/asan/compile_commands.json ] || { cmake --preset asan && cmake --build --preset asan; }

echo "== clang-tidy"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# Units named *_windows are built for Windows only and *_other for systems the
# project does not build, so this build cannot check them.
git ls-files -- 'src/*.cpp' ':!src/**/*_windows.cpp' ':!src/**/*_other.cpp' | xargs -P "$(nproc)" -n 4 clang-tidy -p build/asan --quiet --extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log" || true
[ "$status" -eq 0 ] || { echo "clang-tidy found problems"; exit 1; }

echo "== cppcheck"
cppcheck --std=c++20 --language=c++ -I src --enable=warning,performance,portability \
  --inline-suppr --error-exitcode=1 --quiet src
