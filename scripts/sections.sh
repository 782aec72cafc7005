# shellcheck shell=bash
# Sourced by the check scripts. Stops at the first failing command, and names
# it before the run ends: script, line, command, exit status and the calls that
# led there. Each part of a run is a section (`section NAME` starts one and
# ends the one before); the outermost script prints every section's seconds,
# its own and those of the scripts it called, in a table when it ends, passed
# or failed, with the machine's load at its start and end. A script's own
# cleanup runs at its end through `at_exit COMMAND`.
set -eEuo pipefail

sections_on_error() {
  local status=$1 statuses=$2 command=$3 line=$4 i
  # Once per process: a function's failure is its caller's too.
  [ -z "${sections_failure_named:-}" ] || return 0
  sections_failure_named=1
  [ "$statuses" = "$status" ] || status="$status; of each command of its pipeline: $statuses"
  echo "FAILED (exit status $status): ${BASH_SOURCE[1]}:$line: $command" >&2
  for ((i = 1; i < ${#FUNCNAME[@]} - 1; i++)); do
    echo "   in ${FUNCNAME[i]}, called at ${BASH_SOURCE[i + 1]}:${BASH_LINENO[i]}" >&2
  done
}
trap 'sections_on_error "$?" "${PIPESTATUS[*]}" "$BASH_COMMAND" "$LINENO"' ERR

# The table's rows: name, then seconds, one row a line; shared with the
# scripts this one calls.
if [ -z "${SECTIONS_TIMES:-}" ]; then
  SECTIONS_TIMES=$(mktemp)
  SECTIONS_OUTERMOST=1
  export SECTIONS_TIMES
  sections_load_at_start=$(cut -d ' ' -f 1-3 /proc/loadavg)
  sections_run_started=$(date +%s)
fi
sections_script=$(basename "$0" .sh)
sections_current=""
sections_started=0

sections_close() {
  [ -n "$sections_current" ] || return 0
  local ms=$((($(date +%s%N) - sections_started) / 1000000))
  printf '%s\t%d.%d%s\n' "$sections_script: $sections_current" $((ms / 1000)) $((ms % 1000 / 100)) "${1:-}" \
    >>"$SECTIONS_TIMES"
  sections_current=""
}

section() {
  sections_close
  echo "== $*"
  sections_current=$*
  sections_started=$(date +%s%N)
}

sections_print() {
  echo "== Seconds per section (load average 1/5/15 min at the start: $sections_load_at_start; at the end: $(cut -d ' ' -f 1-3 /proc/loadavg))"
  awk -F '\t' '{ printf "%-76s %8s%s\n", $1, $2, $3 }' "$SECTIONS_TIMES"
  printf '%-76s %8d\n' "the whole run" $(($(date +%s) - sections_run_started))
}

sections_cleanups=()
at_exit() { sections_cleanups+=("$1"); }

sections_end() {
  local status=$1 cleanup
  trap - ERR
  for cleanup in "${sections_cleanups[@]}"; do eval "$cleanup" || true; done
  if [ "$status" -eq 0 ]; then sections_close; else sections_close "  FAILED"; fi
  if [ -n "${SECTIONS_OUTERMOST:-}" ]; then
    [ ! -s "$SECTIONS_TIMES" ] || sections_print
    rm -f "$SECTIONS_TIMES"
  fi
  return "$status"
}
trap 'sections_end "$?"' EXIT
