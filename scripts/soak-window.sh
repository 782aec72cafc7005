#!/usr/bin/env bash
# Runs the window under Xvfb for two minutes in automatic mode while 100
# camera files are dropped into its camera folder, one every 1.15 s, and
# clicks "Fichier > Version" every two seconds meanwhile. Prints how many
# files became LIF files and the longest wait for the version box.
# Run by hand; needs xvfb, xauth and xdotool (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits up to 5 s for a shown window of this exact name; prints its id.
wait_window() {
  local deadline=$(($(now_ms) + 5000)) id
  until id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.01
  done
  echo "$id"
}

# Waits up to 5 s until no window of this exact name is shown.
wait_gone() {
  local deadline=$(($(now_ms) + 5000))
  while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.01
  done
}

if [ "${1:-}" = --inside ]; then
  program="$2" drops="$3" camera="$4" log="$5"
  (cd "$program" && exec ./sibratarvel) 2>"$log.stderr" &
  pid=$!
  main=$(wait_window "Programme de Conversion TARVEL -> SIBRA")
  xdotool windowfocus --sync "$main" key alt+m

  # The camera drops its files whole: copied under another name, then renamed.
  (
    for file in "$drops"/*.cl; do
      cp "$file" "$camera/.arriving"
      mv "$camera/.arriving" "$camera/$(basename "$file")"
      sleep 1.15
    done
  ) &
  dropper=$!

  end=$(($(now_ms) + 120000))
  longest=0 clicks=0
  while [ "$(now_ms)" -lt "$end" ]; do
    xdotool windowfocus --sync "$main"
    start=$(now_ms)
    xdotool key alt+f v
    if ! box=$(wait_window "Version Soft SibraTarvel"); then
      echo "the version box did not answer within 5 s" >>"$log"
      longest=5000
      break
    fi
    took=$(($(now_ms) - start))
    clicks=$((clicks + 1))
    [ "$took" -le "$longest" ] || longest=$took
    xdotool windowfocus --sync "$box" key Return
    if ! wait_gone "Version Soft SibraTarvel"; then
      echo "the version box did not close" >>"$log"
      longest=5000
      break
    fi
    sleep 2
  done
  wait "$dropper"
  sleep 3 # the last file's tick
  kill -0 "$pid" # the program is still there
  echo "clicks=$clicks longest_ms=$longest" >>"$log"
  xdotool windowfocus --sync "$main" key alt+s
  wait "$pid" || true
  exit 0
fi

cmake --preset release >/dev/null
cmake --build --preset release --target sibratarvel

tree="$PWD/out/soak"
rm -rf "$tree"
c="$tree/c" d="$tree/d"
program="$c/SibraTarvel"
drops="$tree/drops"
mkdir -p "$program/TmpSibra" "$program/Sauvegarde" "$d/Meeting/Evt" "$d/Meeting/Lif" \
  "$d/Camera/Startlist" "$d/Camera/Results" "$drops"
cp build/release/src/gui/sibratarvel "$program/"
printf ';D:\\Meeting\\Evt;D:\\Camera\\Startlist;D:\\Camera\\Results;D:\\Meeting\\Lif;C:\\SibraTarvel\\Sauvegarde;1;\r\n' \
  >"$program/TmpSibra/TempDir.ini"

# 100 camera files from the samples, each with a title of its own (line 10)
# so that each gives a LIF file of its own.
samples=(samples/camera-star/*.cl)
for i in $(seq -w 1 100); do
  sample=${samples[$((10#$i % ${#samples[@]}))]}
  sed "10s/\r\$/ N$i\r/" "$sample" >"$drops/R$i-$(basename "$sample")"
done

log="$tree/soak.log"
: >"$log"
SIBRATARVEL_DRIVES="C=$c;D=$d" QT_QPA_PLATFORM=xcb \
  xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  "$0" --inside "$program" "$drops" "$d/Camera/Results" "$log"

converted=$(find "$d/Meeting/Lif" -name '*.lif' -size +0 | wc -l)
cat "$log"
echo "camera files dropped: $(ls "$d/Camera/Results" | wc -l), LIF files written: $converted"
[ "$converted" -eq 100 ] && grep -q "longest_ms=" "$log" &&
  [ "$(sed -n 's/.*longest_ms=\([0-9]*\).*/\1/p' "$log")" -lt 1000 ]
