#!/usr/bin/env bash
# Builds the program and runs its main job on the sample meeting: the event
# file becomes Startlist.csv and the race backup files, under out/demo/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release
cli=build/release/src/cli/sibratarvel-cli

demo=out/demo
rm -rf "$demo"
mkdir -p "$demo/startlist" "$demo/backup"

echo
echo "== TARVEL -> SIBRA: samples/meeting.evt"
"$cli" export samples/meeting.evt --startlist-dir "$demo/startlist" --backup-dir "$demo/backup" --camera star
echo
echo "Files written:"
find "$demo" -type f | sort
echo
echo "== $demo/startlist/Startlist.csv"
iconv -f CP1252 -t UTF-8 "$demo/startlist/Startlist.csv" | tr -d '\r'
