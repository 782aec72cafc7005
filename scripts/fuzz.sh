#!/usr/bin/env bash
# Runs each fuzz target of the sanitizer build (clang) on a copy of its seed
# corpus for a bounded time: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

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
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  corpus="$work/$target"
  mkdir -p "$corpus"
  for folder in ${seeds[$target]}; do
    find "$folder" -maxdepth 1 -type f ! -name '*.md' -exec cp {} "$corpus/" \;
  done
  echo "== $target: ${seconds}s"
  build/asan/fuzz/"$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" "$corpus" 2>&1 |
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|ERROR|SUMMARY' || true
  if ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* >/dev/null 2>&1; then
    echo "$target found a failure:"; ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null
    exit 1
  fi
done
