#!/usr/bin/env bash
# The window as an operator leaves it behind TARVEL, under a window manager
# (openbox in Xvfb): a stop the operator did not ask for (a click on the event
# file while the automatic mode runs) makes the title begin with the stop and,
# once another window is in front, marks the window as asking for attention
# (_NET_WM_STATE_DEMANDS_ATTENTION), each time it is left again, until
# "Marche". scripts/check-attention.sh [PROGRAM] runs the window program given
# (the sanitizer build's by default). Needs xvfb, xdotool, openbox and x11-utils.
cd "$(dirname "$0")/.."
. scripts/sections.sh

title="Programme de Conversion TARVEL -> SIBRA"
stopped="Mode automatique ARRÊTÉ — $title"

# Inside Xvfb.
if [ "${1:-}" = --inside ]; then
  program=$2
  openbox --config-file /dev/null &
  wm=$!
  (cd "$program" && exec ./sibratarvel) &
  pid=$!
  at_exit "kill $pid $wm 2>/dev/null || true"
  window=$(xdotool search --sync --name "^$title\$" | head -1)
  asks() { [[ $(xprop -id "$window" _NET_WM_STATE) == *_NET_WM_STATE_DEMANDS_ATTENTION* ]]; }
  front() { xdotool windowactivate --sync "$1"; sleep 1; }
  other() {
    xmessage -name TARVEL -geometry 1000x700+0+0 TARVEL &
    at_exit "kill $! 2>/dev/null || true"
    front "$(xdotool search --sync --name '^TARVEL$' | head -1)"
  }
  # "Marche" (Alt+M), then a click on an event file: Tab from the tab bar
  # reaches the drive, the folder, then the files; Down moves onto the second.
  front "$window"
  xdotool key alt+m
  sleep 1
  xdotool key ctrl+Tab ctrl+Tab Tab Tab Tab Down
  sleep 1
  [ "$(xdotool getwindowname "$window")" = "$stopped" ] || {
    echo "title after the stop: $(xdotool getwindowname "$window")"
    exit 1
  }
  # Still the window in front: nothing to ask.
  ! asks || { echo "attention asked while the window is in front"; exit 1; }
  other
  asks || { echo "no attention asked behind another window after the stop"; exit 1; }
  # Looked at, then left again without "Marche": asked again.
  front "$window"
  ! asks || { echo "attention still asked once the window is in front"; exit 1; }
  other
  asks || { echo "no attention asked when left again while stopped"; exit 1; }
  # "Marche": the title is the window's own, and leaving it asks nothing.
  front "$window"
  xdotool key alt+m
  sleep 1
  [ "$(xdotool getwindowname "$window")" = "$title" ] || {
    echo "title after Marche: $(xdotool getwindowname "$window")"
    exit 1
  }
  other
  ! asks || { echo "attention asked after Marche"; exit 1; }
  echo "The stop asks for attention behind another window until Marche."
  exit 0
fi

section "A stop asks for attention behind another window"
built=${1:-build/asan/src/gui/sibratarvel}
tree=$(mktemp -d)
at_exit 'rm -rf "$tree"'
program="$tree/c/SibraTarvel"
mkdir -p "$program/TmpSibra" "$tree/d/Meeting/Evt" "$tree/d/Meeting/Csv" \
  "$tree/d/Meeting/Camera" "$tree/d/Meeting/Lif" "$tree/d/Meeting/Tmp"
cp "$built" "$program/sibratarvel"
# Two event files: the key that moves from the first onto the second clicks it.
cp samples/meeting.evt "$tree/d/Meeting/Evt/finales.evt"
cp samples/meeting.evt "$tree/d/Meeting/Evt/"
printf ';D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Meeting\\Camera;D:\\Meeting\\Lif;D:\\Meeting\\Tmp;1;\r\n' \
  >"$program/TmpSibra/TempDir.ini"
# The sanitizer build's leak report on a window killed at the end says nothing of this check.
SIBRATARVEL_DRIVES="C=$tree/c;D=$tree/d" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
  xvfb-run --auto-servernum --server-args="-screen 0 1366x768x24" "$0" --inside "$program"
