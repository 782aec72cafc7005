#!/usr/bin/env bash
# The setup program's upgrade as an operator runs it between two sessions of a
# meeting, under Wine and Xvfb: SibraTarvel installed, its watch service
# running and its window converting; the new setup.exe run interactively,
# every page answered with Enter, the details with a click on "Suivant".
# Captures the upgrade's question (docs/setup-question.png: the window
# converting named), the details list once the upgrade is done
# (docs/setup-details.png: the window closed and opened again, the service
# restarted, in French with its accents) and the finish page
# (docs/setup-finish.png: its whole text); fails unless the window is open
# again. Needs wine, xvfb, xauth, imagemagick and xdotool (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

# Inside Xvfb (no window manager: Wine draws the frames).
if [ "${1:-}" = --capture ]; then
  setup=$2
  installed="$WINEPREFIX/drive_c/Program Files/SibraTarvel"
  cli="$installed/bin/sibratarvel-cli.exe"
  "$wine" wineboot --init >/dev/null 2>&1
  "$wine" "$setup" /S
  # The service, converting a folder of the prefix.
  "$wine" "$cli" service install >/dev/null 2>&1
  mkdir -p "$WINEPREFIX/drive_c/Meeting/"{Camera,Lif,Tmp}
  printf '%s\r\n' 'CAMERA_DIR=C:\Meeting\Camera' 'LIF_DIR=C:\Meeting\Lif' 'BACKUP_DIR=C:\Meeting\Tmp' \
    >"$WINEPREFIX/drive_c/ProgramData/SibraTarvel/watch.conf"
  # Wine's service manager reads a new service at its start, as Windows at boot.
  "$wineserver" -k
  "$wineserver" -w
  "$wineserver" -p
  # The window open, which keeps Wine's session, its automatic mode started.
  (cd "$WINEPREFIX/drive_c" && exec "$wine" "$installed/bin/sibratarvel.exe") &
  window=$(xdotool search --sync --onlyvisible --name '^Programme de Conversion TARVEL' | head -1)
  xdotool windowfocus --sync "$window" key ctrl+Tab alt+m
  "$wine" "$cli" service start >/dev/null 2>&1
  "$wine" "$setup" &
  # The setup program's front window, above the window.
  front() {
    local window
    window=$(xdotool search --sync --onlyvisible --name '^Installation de SibraTarvel' | tail -1)
    xdotool windowraise "$window"
    echo "$window"
  }
  step() { # Enter in the setup program's front window, then a moment
    xdotool windowfocus --sync "$(front)" key Return
    sleep "$1"
  }
  sleep 3
  import -window "$(front)" "$5"
  step 3 # the upgrade's question, which names the window converting
  step 2 # welcome
  step 2 # licence
  step 2 # PATH and desktop
  step 25 # components: installs
  import -window "$(front)" "$3"
  # The details read: a click on "Suivant" (Enter stays in the list), the finish page.
  xdotool mousemove --window "$(front)" 420 338 click 1
  sleep 3
  import -window "$(front)" "$4"
  step 2
  # Opened again on the new program.
  timeout 30 xdotool search --sync --onlyvisible --name '^Programme de Conversion TARVEL' >/dev/null ||
    { echo "the window did not open again" >&2; exit 1; }
  "$wineserver" -k
  exit 0
fi

setup=$(scripts/package-windows.sh 2>/dev/null | tail -1)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export wine wineserver WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d)
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
xvfb-run -a --server-args="-screen 0 1024x768x24" "$0" --capture "$setup" \
  "$PWD/docs/setup-details.png" "$PWD/docs/setup-finish.png" "$PWD/docs/setup-question.png"
echo "docs/setup-question.png, docs/setup-details.png, docs/setup-finish.png"
