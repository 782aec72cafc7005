#!/usr/bin/env bash
# Builds the program, lays out a small demo machine (drives C: and D: under
# out/screenshot/, the program folder with its saved settings, the sample
# meeting on D: with its start list exported and some of the Star camera's
# result files, one of them in the Trelmora camera's layout), runs the window
# under Xvfb with a window manager and captures it twice:
# - docs/window.png: the camera page in automatic mode, the later races dropped
#   and converted, the journal showing the refused file marked under the files
#   converted after it, the preview showing the latest race;
# - docs/window-stopped.png: the event page after a click on the event file,
#   which stopped the automatic mode, and a camera file that arrived since
#   counted as not converted.
# scripts/screenshot.sh WIDTHxHEIGHT SCALE captures the same on a screen of
# that size and scaling (QT_SCALE_FACTOR) into out/screenshot/ instead, to look
# at the window as it fits other screens. Needs xvfb, xauth, imagemagick,
# xdotool and openbox.
set -euo pipefail
cd "$(dirname "$0")/.."

title="Programme de Conversion TARVEL -> SIBRA"

# Inside Xvfb: start a window manager and the program from its folder, start
# the automatic mode, show the camera page, let the camera deliver the later
# races and capture the window once they are converted; then click the event
# file, let one more camera file arrive and capture the stopped state.
if [ "${1:-}" = --capture ]; then
  program=$2 later=$3 results=$4 shots=$5 journal=$6
  openbox --config-file /dev/null &
  wm=$!
  (cd "$program" && exec ./sibratarvel) &
  pid=$!
  window=$(xdotool search --sync --name "^$title\$" | head -1)
  xdotool windowactivate --sync "$window" key alt+m ctrl+Tab
  sleep 5
  cp "$later"/*.cl "$results/"
  sleep 4
  import -window root "$shots/window.png"

  # The event page: Tab from its tab bar reaches the drive, the folder, then
  # the files, on the first of them (finales.evt); the key that moves onto
  # meeting.evt clicks it. The camera then rewrites the refused race in its
  # own layout, which waits.
  xdotool key ctrl+Tab
  sleep 1
  xdotool key Tab Tab Tab Down
  sleep 1
  cp samples/camera-star/3S1MIF.cl "$results/"
  sleep 7
  import -window root "$shots/window-stopped.png"
  kill "$pid" "$wm"
  wait "$pid" || true
  # The stop must be the event file's, or the second picture shows something else.
  grep -q "fichier d'événements choisi" "$journal"
  exit 0
fi

screen=${1:-1366x768}
scale=${2:-1}
shots="$PWD/docs"
[ $# -eq 0 ] || shots="$PWD/out/screenshot/$screen-$scale"

cmake --preset release >/dev/null
cmake --build --preset release --target sibratarvel sibratarvel-cli

tree="$PWD/out/screenshot/machine"
rm -rf "$tree"
c="$tree/c"
d="$tree/d"
program="$c/SibraTarvel"
mkdir -p "$program/TmpSibra" "$program/Sauvegarde" "$d/Meeting/Evt" "$d/Meeting/Lif" \
  "$d/Camera/Startlist" "$d/Camera/Results" "$shots"
cp build/release/src/gui/sibratarvel "$program/"
cp samples/meeting.evt "$d/Meeting/Evt/"
# The finals' event file, saved in the same folder as a meeting goes on.
cp samples/meeting.evt "$d/Meeting/Evt/finales.evt"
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

SIBRATARVEL_DRIVES="C=$c;D=$d" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
  xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24" "$0" --capture "$program" \
  "$later" "$d/Camera/Results" "$shots" "$program/TmpSibra/Journal-$(date +%F).txt"
echo "$shots/window.png and $shots/window-stopped.png written"
