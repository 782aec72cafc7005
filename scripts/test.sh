#!/usr/bin/env bash
# Every check the project has: formatting; one clang build under
# AddressSanitizer + UndefinedBehaviorSanitizer (with LeakSanitizer) that runs
# every test and holds the fuzz targets, and a plain sibratarvel-cli for the
# tests that cap the program's memory, which a sanitizer's shadow memory would
# defeat; the Windows build's tests and sample files under Wine; static
# analysis, alongside all of these from the start at a lower priority; and
# each fuzz target for a bounded time on its corpus. Prints the seconds each
# section took at its end.
cd "$(dirname "$0")/.."
. scripts/sections.sh

section "clang-format"
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# Static analysis needs only both builds' compile commands, so it starts once
# both are configured, at a lower priority: it takes what the builds, the
# tests and Wine leave of the processors (link steps, tests and Wine waiting)
# and the rest once they are done. Its output is shown when it has ended.
section "Configuring the sanitizer and the Windows builds"
cmake --preset asan
cmake --preset windows >/dev/null
sections_close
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
# Shown even when a step before fails.
at_exit 'kill -0 "$lint" 2>/dev/null && lint_status'

section "The sanitizer build"
cmake --build --preset asan
section "The sanitizer build's tests, the memory caps on the plain sibratarvel-cli"
ctest --preset asan -j "$(nproc)"
scripts/check-attention.sh

section "The Windows build"
scripts/build-windows.sh
sections_close

scripts/test-windows.sh
lint_status

section "Fuzzing"
scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
