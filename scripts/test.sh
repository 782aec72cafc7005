#!/usr/bin/env bash
# Every check the project has: formatting; one clang build under
# AddressSanitizer + UndefinedBehaviorSanitizer (with LeakSanitizer) that runs
# every test and holds the fuzz targets, and a plain optimised
# sibratarvel-cli for the tests that cap the program's memory, which a
# sanitizer's shadow memory would defeat; the Windows build's tests and sample
# files under Wine; static analysis, run alongside the Wine tests; and each
# fuzz target for a bounded time on its corpus. Prints the seconds each
# section took at its end.
cd "$(dirname "$0")/.."
. scripts/sections.sh

section "clang-format"
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

section "The sanitizer build"
cmake --preset asan
cmake --build --preset asan
section "The sanitizer build's tests, the memory caps on the plain sibratarvel-cli"
ctest --preset asan -j "$(nproc)"

section "The Windows build"
scripts/build-windows.sh
sections_close

# Static analysis needs both builds' compile commands. It runs on what the
# processors have left while the tests under Wine mostly wait on Wine, and its
# output is shown once both have ended.
lint_output=$(mktemp)
nice -n 10 scripts/lint.sh >"$lint_output" 2>&1 &
lint=$!
lint_status() {
  local status=0
  wait "$lint" || status=$?
  echo "== Static analysis (scripts/lint.sh), run alongside"
  cat "$lint_output"
  rm -f "$lint_output"
  return "$status"
}
# Shown even when the tests under Wine fail first.
at_exit 'kill -0 "$lint" 2>/dev/null && lint_status'
scripts/test-windows.sh
lint_status

section "Fuzzing"
scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
