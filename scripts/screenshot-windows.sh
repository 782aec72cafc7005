#!/usr/bin/env bash
# The window on Windows (sibratarvel.exe under Wine) in automatic mode, the
# sample meeting's start list exported and the Star camera's files converted,
# captured under Xvfb at 96 dpi on a 1024x768 screen and at 192 dpi on a
# 1920x1080 one: docs/window-windows-96.png, docs/window-windows-192.png.
# Needs wine, xvfb, xauth, imagemagick and xdotool (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
title="Programme de Conversion TARVEL -> SIBRA"

# Inside Xvfb (no window manager: Wine draws the frame): the program from its
# folder, the camera page, the automatic mode started with its accelerator,
# the camera files dropped in, the screen captured.
if [ "${1:-}" = --capture ]; then
  program=$2 camera=$3 shot=$4 dpi=$5
  # The prefix made on this screen, which Wine keeps as the one it saw first.
  "$wine" wineboot --init >/dev/null 2>&1
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  "$wineserver" -k
  "$wineserver" -w
  ln -sfn "$(dirname "$program")" "$WINEPREFIX/dosdevices/d:"
  # The options dialog's race backup folder.
  mkdir -p "$WINEPREFIX/drive_c/TmpSibra"
  printf ';;;;;D:\\Meeting\\Tmp;1;\r\n' >"$WINEPREFIX/drive_c/TmpSibra/TempDir"
  # The start list exported, as "&Conv. evt -> csv" writes it.
  "$wine" "$exe" export 'D:\Meeting\Evt\meeting.evt' --startlist-dir 'D:\Meeting\Csv' \
    --backup-dir 'D:\Meeting\Tmp' --camera star >/dev/null
  (cd "$program" && exec "$wine" sibratarvel.exe) &
  window=$(xdotool search --sync --onlyvisible --name "^$title\$" | head -1)
  xdotool windowfocus --sync "$window"
  sleep 2
  xdotool key ctrl+Tab alt+m
  sleep 5
  cp samples/camera-star/*.cl "$camera/"
  sleep 6
  import -window root "$shot"
  "$wineserver" -k
  exit 0
fi

cmake --preset windows >/dev/null
cmake --build --preset windows --target sibratarvel sibratarvel-cli >/dev/null
exe=$PWD/build/windows/src/cli/sibratarvel-cli.exe
exe_folder=$PWD/build/windows/src/win
export exe wine wineserver WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
work=$(mktemp -d)
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT

# The meeting on drive D:, as on a timing PC.
windows_path() {
  local path
  path=$(realpath -m "$1")
  path=${path#"$work"/*/}
  echo "D:\\${path//\//\\}"
}
for shot in 96:1024x768 192:1920x1080; do
  dpi=${shot%%:*} screen=${shot#*:}
  WINEPREFIX=$work/prefix-$dpi
  meeting=$work/$dpi/Meeting program=$work/$dpi/Programme
  mkdir -p "$meeting"/{Evt,Csv,Tmp,Camera,Lif} "$program/TmpSibra"
  cp samples/meeting.evt "$meeting/Evt/"
  cp "$exe_folder/sibratarvel.exe" "$program/"
  # The folders of the meeting, the Star camera, as "&Sortir" saved them.
  printf ';%s;%s;%s;%s;%s;1;\r\n' "$(windows_path "$meeting/Evt")" "$(windows_path "$meeting/Csv")" \
    "$(windows_path "$meeting/Camera")" "$(windows_path "$meeting/Lif")" \
    "$(windows_path "$meeting/Tmp")" >"$program/TmpSibra/TempDir.ini"
  xvfb-run -a --server-args="-screen 0 ${screen}x24" "$0" --capture "$program" "$meeting/Camera" \
    "$PWD/docs/window-windows-$dpi.png" "$dpi"
  echo "docs/window-windows-$dpi.png: $dpi dpi, $screen, $(ls "$meeting/Lif" | wc -l) result files"
done
