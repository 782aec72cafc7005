#!/usr/bin/env bash
# Builds the program and runs the whole road of the sample meeting under
# out/demo/: the event file becomes Startlist.csv and the race backup files,
# then the camera's result files become TARVEL result files (*.lif).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release
cli=build/release/src/cli/sibratarvel-cli

demo=out/demo
rm -rf "$demo"
mkdir -p "$demo/startlist" "$demo/backup" "$demo/lif" "$demo/lif-trelmora"

echo
echo "== TARVEL -> SIBRA: samples/meeting.evt"
"$cli" export samples/meeting.evt --startlist-dir "$demo/startlist" --backup-dir "$demo/backup" --camera star
echo
echo "== $demo/startlist/Startlist.csv"
iconv -f CP1252 -t UTF-8 "$demo/startlist/Startlist.csv" | tr -d '\r'

# The camera names each result file after the race identifier it received in
# Startlist.csv; the race backup files give TARVEL's names back. The backup
# lines are the same for both camera models, so one export serves both.
echo
echo "== SIBRA -> TARVEL: samples/camera-star/*.cl (Star camera)"
for cl in samples/camera-star/*.cl; do
  "$cli" convert "$cl" --lif-dir "$demo/lif" --backup-dir "$demo/backup" --camera star
done
echo
echo "== SIBRA -> TARVEL: samples/camera-trelmora/*.cl (Trelmora camera)"
for cl in samples/camera-trelmora/*.cl; do
  "$cli" convert "$cl" --lif-dir "$demo/lif-trelmora" --backup-dir "$demo/backup" --camera trelmora
done
echo
echo "Files written:"
find "$demo" -type f | sort
echo
echo "== samples/camera-star/1S2CAM.cl"
iconv -f CP1252 -t UTF-8 samples/camera-star/1S2CAM.cl | tr -d '\r'
echo
echo "== $demo/lif/100M CAM SERIE 2.lif"
iconv -f CP1252 -t UTF-8 "$demo/lif/100M CAM SERIE 2.lif" | tr -d '\r'
