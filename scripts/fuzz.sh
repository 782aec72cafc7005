#!/usr/bin/env bash
# Runs each fuzz target of the sanitizer build (clang) on a copy of its seed
# corpus for a bounded time: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
cd "$(dirname "$0")/.."
. scripts/sections.sh

seconds=${1:-60}
shift || true

declare -A seeds=(
  [fuzz_export]="tests/data/export tests/data/realworld samples"
  [fuzz_conversion]="tests/data/results samples/camera-star samples/camera-trelmora"
  [fuzz_backup_lookup]="fuzz/seeds/backup"
  [fuzz_settings]="fuzz/seeds/settings"
  [fuzz_watch_options]="fuzz/seeds/watch-options"
  [fuzz_journal_reader]="fuzz/seeds/journal"
  [fuzz_service_settings]="fuzz/seeds/service"
)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${!seeds[@]}")

cmake --preset asan >/dev/null
cmake --build --preset asan

work=$(mktemp -d)
at_exit 'rm -rf "$work"'
# One target per core at a time, each for its whole time; a target's output
# is shown once it is done.
fuzz_one() {
  local target=$1 corpus="$work/$1"
  mkdir -p "$corpus"
  for folder in ${seeds[$target]}; do
    find "$folder" -maxdepth 1 -type f ! -name '*.md' -exec cp {} "$corpus/" \;
  done
  {
    echo "== $target: ${seconds}s"
    build/asan/fuzz/"$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/$target-" "$corpus" 2>&1 |
      grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|ERROR|SUMMARY' || true
  } >"$work/$target.log"
}
running=0
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
status=0
for target in "${targets[@]}"; do
  cat "$work/$target.log"
  if ls "$work/$target"-* >/dev/null 2>&1; then
    echo "$target found a failure:"; ls "$work/$target"-*
    status=1
  fi
done
exit "$status"
