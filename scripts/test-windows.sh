#!/usr/bin/env bash
# The Windows build under Wine: its tests, then the sample meeting exported
# and its camera files converted by sibratarvel-cli.exe with Windows paths
# (Z:\...), which must give the same files, by name and byte, as the Linux
# build. Uses the debug build of scripts/test.sh, or makes it.
set -euo pipefail
cd "$(dirname "$0")/.."

linux_cli=build/debug/src/cli/sibratarvel-cli
[ -x "$linux_cli" ] || { cmake --preset debug >/dev/null && cmake --build --preset debug; }
exe=$(scripts/build-windows.sh | tail -n 1)

# Debian keeps the 64-bit loader and the server out of PATH.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d)
work=$(mktemp -d)
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$work"
}
trap cleanup EXIT

# One server for the whole run rather than one start per test.
"$wineserver" -p
started=$(date +%s%N)
"$wine" wineboot --init >/dev/null 2>&1
ms=$((($(date +%s%N) - started) / 1000000))
echo "== Wine's first start (new prefix): $((ms / 1000)).$((ms % 1000 / 100)) s"

ctest --preset windows

linux_run() { "$linux_cli" "$@"; }
windows_run() { "$wine" "$exe" "$@"; }
host_path() { realpath -m "$1"; }
windows_path() {
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}
# The sample meeting through one build: export, then every camera file.
meeting() {
  local run=$1 as=$2 camera=$3 out=$4
  mkdir -p "$out/csv" "$out/tmp" "$out/lif"
  $run export "$($as samples/meeting.evt)" --startlist-dir "$($as "$out/csv")" \
    --backup-dir "$($as "$out/tmp")" --camera "$camera" >/dev/null
  for cl in samples/camera-"$camera"/*.cl; do
    $run convert "$($as "$cl")" --lif-dir "$($as "$out/lif")" \
      --backup-dir "$($as "$out/tmp")" --camera "$camera" >/dev/null
  done
}
for camera in star trelmora; do
  meeting linux_run host_path "$camera" "$work/linux/$camera"
  meeting windows_run windows_path "$camera" "$work/windows/$camera"
done
echo "== The sample meeting: sibratarvel-cli.exe against the Linux build"
diff -r "$work/linux" "$work/windows"
echo "the same $(find "$work/windows" -type f | wc -l) files, by name and byte"
