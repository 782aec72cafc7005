#!/usr/bin/env bash
# Builds the program, lays out a small demo machine (drives C: and D: under
# out/screenshot/, the program folder with its saved settings, the sample
# meeting on D: with a 1500 m final of twelve added, its start list exported
# and some of the Star camera's result files, one of them in the Trelmora
# camera's layout), runs the window under Xvfb with a window manager and
# captures it twice on each screen operators use: 1024x768 at 100 %, 1366x768
# at 125 % and 1920x1080 at 200 % (QT_SCALE_FACTOR):
# - docs/window-SCREEN.png: the camera page in automatic mode, the later races
#   dropped and converted, the journal showing the refused file marked under
#   the files converted after it, the preview showing the final, the last race
#   converted (one club far too long for its column);
# - docs/window-SCREEN-stopped.png: the event page after a click on the event
#   file, which stopped the automatic mode (the title says so), and a camera
#   file that arrived since counted as not converted.
# scripts/screenshot.sh WIDTHxHEIGHT SCALE captures the same on one screen of
# that size and scaling into out/screenshot/ instead, to look at the window as
# it fits other screens. Needs xvfb, xauth, imagemagick, xdotool and openbox.
set -euo pipefail
cd "$(dirname "$0")/.."

title="Programme de Conversion TARVEL -> SIBRA"

# Inside Xvfb: start a window manager and the program from its folder, start
# the automatic mode, show the camera page, let the camera deliver the later
# races and capture the window once they are converted; then click the event
# file, let one more camera file arrive and capture the stopped state.
if [ "${1:-}" = --capture ]; then
  program=$2 later=$3 results=$4 shot=$5 journal=$6
  openbox --config-file /dev/null &
  wm=$!
  (cd "$program" && exec ./sibratarvel) &
  pid=$!
  window=$(xdotool search --sync --name "^$title\$" | head -1)
  xdotool windowactivate --sync "$window" key alt+m ctrl+Tab
  sleep 5
  cp "$later"/*.cl "$results/"
  sleep 5
  import -window root "$shot.png"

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
  import -window root "$shot-stopped.png"
  kill "$pid" "$wm"
  wait "$pid" || true
  # The stop must be the event file's, or the second picture shows something else.
  grep -q "fichier d'événements choisi" "$journal"
  exit 0
fi

if [ $# -eq 0 ]; then
  screens="1024x768:1 1366x768:1.25 1920x1080:2"
  shots="$PWD/docs"
else
  screens="${1}:${2:-1}"
  shots="$PWD/out/screenshot"
fi
mkdir -p "$shots"

cmake --preset release >/dev/null
cmake --build --preset release --target sibratarvel sibratarvel-cli

tree="$PWD/out/screenshot/machine"
rm -rf "$tree"
c="$tree/c"
d="$tree/d"
program="$c/SibraTarvel"
mkdir -p "$program/TmpSibra" "$program/Sauvegarde" "$d/Meeting/Evt" "$d/Meeting/Lif" \
  "$d/Camera/Startlist" "$d/Camera/Results"
cp build/release/src/gui/sibratarvel "$program/"
# The sample meeting and a 1500 m final of twelve: TARVEL's athlete lines and
# the camera's result lines (its fixed columns, no lanes for a race started on
# a curved line), one club far longer than the preview's column.
runners="108 LAMBERT Hugo ASSOCIATION_SPORTIVE_DES_CHEMINOTS_DE_VILLENEUVE-SAINT-GEORGES 3:52.41
101 DUPONT Théo AC_LYON 3:52.88
105 ROUX Gaël US_CRETEIL 3:53.10
103 BERNARD Jérôme STADE_RENNAIS 3:54.62
106 MOREAU Loïc AC_LYON 3:55.07
107 SIMON André STADE_RENNAIS 3:55.93
102 MARTIN Léo US_CRETEIL 3:57.40
111 ROBIN Nathan AC_EXEMPLE 3:58.15
109 FONTAINE Lucas AC_EXEMPLE 3:59.02
110 CHEVALIER Mathis ENTENTE_ATHLETIQUE_DU_PAYS_DE_MONTBELIARD 4:01.76
104 PETIT Noé AC_EXEMPLE 4:03.38
112 MERCIER Enzo US_CRETEIL 4:05.91"
{
  cat samples/meeting.evt
  printf '5,4,1,1 500m CAM\r\n'
  position=0
  echo "$runners" | while read -r bib surname first club time; do
    position=$((position + 1))
    printf ',%s,%s,%s,%s,%s\r\n' "$bib" "$position" "$surname" "$first" "${club//_/ }"
  done | iconv -f utf-8 -t cp1252
} >"$d/Meeting/Evt/meeting.evt"
later="$tree/later"
mkdir -p "$later"
{
  sed -e 's/^100m CAM Finale/1 500m CAM Finale/' -e 's/   100 m/  1500 m/' \
    -e 's|+1.9 m/s|Pas de mesure|' -e 's/17:45:00.010/18:20:00.000/' \
    samples/camera-star/1F1CAM.cl | head -n 16
  place=0
  echo "$runners" | while read -r bib surname first club time; do
    place=$((place + 1))
    club=${club//_/ }
    # The camera writes its names in capitals without accents.
    first=$(LC_ALL=C.UTF-8 iconv -f utf-8 -t ascii//TRANSLIT <<<"$first")
    printf '%3s %-5s %3s %-15s %-16s %-25s %s\r\n' "$place" "" "$bib" "$surname" \
      "${first^^}" "${club:0:25}" "$time"
  done
  tail -n 2 samples/camera-star/1F1CAM.cl
} >"$later/5F1CAM.cl"
# The finals' event file, saved in the same folder as a meeting goes on.
cp "$d/Meeting/Evt/meeting.evt" "$d/Meeting/Evt/finales.evt"
# The later races arrive while the automatic mode runs, the final of twelve last.
cp samples/camera-star/1SF1CAM.cl samples/camera-star/2F1JUF.cl samples/camera-star/4F1CAF.cl \
  "$later/"
build/release/src/cli/sibratarvel-cli export "$d/Meeting/Evt/meeting.evt" --camera star \
  --startlist-dir "$d/Camera/Startlist" --backup-dir "$program/Sauvegarde" >/dev/null

journal="$program/TmpSibra/Journal-$(date +%F).txt"
for screen in $screens; do
  size=${screen%%:*} scale=${screen#*:}
  name="$shots/window-$size"
  [ "$scale" = 1 ] || name="$name-$(awk -v s="$scale" 'BEGIN { print s * 100 }')"
  # Each screen from the same start, no journal yet. The settings line the
  # program saved at the end of the last run (cp1252, CR LF).
  printf ';D:\\Meeting\\Evt;D:\\Camera\\Startlist;D:\\Camera\\Results;D:\\Meeting\\Lif;C:\\SibraTarvel\\Sauvegarde;1;\r\n' \
    >"$program/TmpSibra/TempDir.ini"
  rm -f "$d/Camera/Results"/* "$d/Meeting/Lif"/* "$journal"
  # The first races are there at the start, one of them written by a camera
  # set to the other layout.
  cp samples/camera-star/1F1CAM.cl samples/camera-star/1S1CAM.cl samples/camera-star/1S2CAM.cl \
    samples/camera-trelmora/3S1MIF.cl "$d/Camera/Results/"
  SIBRATARVEL_DRIVES="C=$c;D=$d" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    xvfb-run --auto-servernum --server-args="-screen 0 ${size}x24" "$0" --capture "$program" \
    "$later" "$d/Camera/Results" "$name" "$journal"
  # Fewer colours and no metadata: a tenth of the size, the text as sharp.
  for png in "$name.png" "$name-stopped.png"; do
    convert "$png" -strip +dither -colors 96 "PNG8:$png"
  done
  echo "$name.png and $name-stopped.png written"
done
