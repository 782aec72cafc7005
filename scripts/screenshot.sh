#!/usr/bin/env bash
# Builds the program, lays out a small demo machine (drives C: and D: under
# out/screenshot/, the program folder with its saved settings, the sample
# meeting on D: with its start list exported and some of the Star camera's
# result files, one of them in the Trelmora camera's layout), runs the
# automatic mode over them, drops the rest of the race results a moment later
# and captures the window under Xvfb into docs/window.png: the journal shows
# the refused file marked, under the files converted after it. Needs xvfb,
# xauth, imagemagick and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."

# Inside Xvfb: start the program from its folder, start the automatic mode,
# show the camera page, let the camera deliver the later races and capture the
# window once they are converted.
if [ "${1:-}" = --capture ]; then
  (cd "$2" && exec ./sibratarvel) &
  pid=$!
  window=$(xdotool search --sync --name "^Programme de Conversion TARVEL -> SIBRA\$" | head -1)
  xdotool windowfocus --sync "$window" key alt+m ctrl+Tab
  sleep 5
  cp "$3"/*.cl "$4/"
  sleep 3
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
# The first races are there at the start, one of them written by a camera set
# to the other layout; the later ones arrive while the automatic mode runs.
later="$tree/later"
mkdir -p "$later"
cp samples/camera-star/1F1CAM.cl samples/camera-star/1S1CAM.cl samples/camera-star/1S2CAM.cl \
  "$d/Camera/Results/"
cp samples/camera-trelmora/3S1MIF.cl "$d/Camera/Results/"
cp samples/camera-star/1SF1CAM.cl samples/camera-star/2F1JUF.cl samples/camera-star/4F1CAF.cl \
  "$later/"
build/release/src/cli/sibratarvel-cli export "$d/Meeting/Evt/meeting.evt" --camera star \
  --startlist-dir "$d/Camera/Startlist" --backup-dir "$program/Sauvegarde" >/dev/null
# The settings line the program saved at the end of the last run (cp1252, CR LF).
printf ';D:\\Meeting\\Evt;D:\\Camera\\Startlist;D:\\Camera\\Results;D:\\Meeting\\Lif;C:\\SibraTarvel\\Sauvegarde;1;\r\n' \
  >"$program/TmpSibra/TempDir.ini"

mkdir -p docs
SIBRATARVEL_DRIVES="C=$c;D=$d" QT_QPA_PLATFORM=xcb \
  xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" "$0" --capture "$program" \
  "$later" "$d/Camera/Results"
echo "docs/window.png written"
