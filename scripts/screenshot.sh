#!/usr/bin/env bash
# Builds the program, lays out a small demo machine (drives C: and D: under
# out/screenshot/, the program folder with its saved settings, the sample
# meeting on D: with its start list exported and the Star camera's result
# files), runs the automatic mode over them and captures the window under
# Xvfb into docs/window.png. Needs xvfb, xauth, imagemagick and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."

# Inside Xvfb: start the program from its folder, start the automatic mode,
# show the camera page and capture the window once the pass has run.
if [ "${1:-}" = --capture ]; then
  (cd "$2" && exec ./sibratarvel) &
  pid=$!
  window=$(xdotool search --sync --name "^Programme de Conversion TARVEL -> SIBRA\$" | head -1)
  xdotool windowfocus --sync "$window" key alt+m ctrl+Tab
  sleep 2
  import -window "Programme de Conversion TARVEL -> SIBRA" docs/window.png
  kill "$pid"
  wait "$pid" || true
  exit 0
fi

cmake --preset release >/dev/null
cmake --build --preset release --target sibratarvel sibratarvel-cli

tree="$PWD/out/screenshot"
rm -rf "$tree"
c="$tree/c"
d="$tree/d"
program="$c/SibraTarvel"
mkdir -p "$program/TmpSibra" "$program/Sauvegarde" "$d/Meeting/Evt" "$d/Meeting/Lif" \
  "$d/Camera/Startlist" "$d/Camera/Results"
cp build/release/src/gui/sibratarvel "$program/"
cp samples/meeting.evt "$d/Meeting/Evt/"
cp samples/camera-star/*.cl "$d/Camera/Results/"
build/release/src/cli/sibratarvel-cli export "$d/Meeting/Evt/meeting.evt" --camera star \
  --startlist-dir "$d/Camera/Startlist" --backup-dir "$program/Sauvegarde" >/dev/null
# The settings line the program saved at the end of the last run (cp1252, CR LF).
printf ';D:\\Meeting\\Evt;D:\\Camera\\Startlist;D:\\Camera\\Results;D:\\Meeting\\Lif;C:\\SibraTarvel\\Sauvegarde;1;\r\n' \
  >"$program/TmpSibra/TempDir.ini"

mkdir -p docs
SIBRATARVEL_DRIVES="C=$c;D=$d" QT_QPA_PLATFORM=xcb \
  xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" "$0" --capture "$program"
echo "docs/window.png written"
