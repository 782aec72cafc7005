#!/usr/bin/env bash
# Every check the project has: formatting, a debug build with all tests, the
# Windows build's tests and sample files under Wine, static analysis, the same
# tests under AddressSanitizer + UndefinedBehaviorSanitizer (with
# LeakSanitizer), and each fuzz target for a bounded time on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake --preset debug
cmake --build --preset debug
ctest --preset debug

scripts/test-windows.sh

scripts/lint.sh

cmake --preset asan
cmake --build --preset asan
ctest --preset asan

scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
