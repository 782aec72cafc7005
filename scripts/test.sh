#!/usr/bin/env bash
# Every check the project has: formatting; one clang build under
# AddressSanitizer + UndefinedBehaviorSanitizer (with LeakSanitizer) that runs
# every test and holds the fuzz targets; the tests that cap the program's
# memory, which a sanitizer's shadow memory would defeat, in a release build;
# the Windows build's tests and sample files under Wine; static analysis; and
# each fuzz target for a bounded time on its corpus.
cd "$(dirname "$0")/.."
. scripts/sections.sh

section "clang-format"
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

section "The sanitizer build"
cmake --preset asan
cmake --build --preset asan
section "The sanitizer build's tests"
ctest --preset asan -j "$(nproc)"

section "The memory caps, in a release build"
cmake --preset release >/dev/null
cmake --build --preset release --target cli_tests
build/release/tests/cli/cli_tests --gtest_filter='WatchLimits.*' --gtest_brief=1

sections_close
scripts/test-windows.sh

scripts/lint.sh

section "Fuzzing"
scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
