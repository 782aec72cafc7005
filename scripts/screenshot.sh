#!/usr/bin/env bash
# Builds the program, lays out a small demo machine (drives C: and D: under
# out/screenshot/, the program folder with its saved settings, the sample
# meeting on D:) and captures the window under Xvfb into docs/window.png.
set -euo pipefail
cd "$(dirname "$0")/.."

# Inside Xvfb: start the program from its folder, wait for the window, capture it.
if [ "${1:-}" = --capture ]; then
  (cd "$2" && exec ./sibratarvel) &
  pid=$!
  sleep 3
  import -window "Programme de Conversion TARVEL -> SIBRA" docs/window.png
  kill "$pid"
  wait "$pid" || true
  exit 0
fi

cmake --preset release >/dev/null
cmake --build --preset release --target sibratarvel

tree="$PWD/out/screenshot"
rm -rf "$tree"
c="$tree/c"
d="$tree/d"
program="$c/SibraTarvel"
mkdir -p "$program/TmpSibra" "$program/Sauvegarde" "$d/Meeting/Evt" "$d/Meeting/Lif" \
  "$d/Camera/Startlist" "$d/Camera/Results"
cp build/release/src/shell/sibratarvel "$program/"
cp samples/meeting.evt "$d/Meeting/Evt/"
# The settings line the program saved at the end of the last run (cp1252, CR LF).
printf ';D:\\Meeting\\Evt;D:\\Camera\\Startlist;D:\\Camera\\Results;D:\\Meeting\\Lif;C:\\SibraTarvel\\Sauvegarde;1;\r\n' \
  >"$program/TmpSibra/TempDir.ini"

mkdir -p docs
SIBRATARVEL_DRIVES="C=$c;D=$d" QT_QPA_PLATFORM=xcb \
  xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" "$0" --capture "$program"
echo "docs/window.png written"
