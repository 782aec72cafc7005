#!/usr/bin/env bash
# The Windows build under Wine: its tests, then the sample meeting exported
# and its camera files converted by sibratarvel-cli.exe with Windows paths
# (Z:\...), which must give the same files, by name and byte, as the Linux
# build. Uses the sanitizer build of scripts/test.sh, or makes it.
cd "$(dirname "$0")/.."
. scripts/sections.sh

section "The Windows build"
linux_cli=build/asan/src/cli/sibratarvel-cli
[ -x "$linux_cli" ] || { cmake --preset asan >/dev/null && cmake --build --preset asan --target sibratarvel-cli; }
exe=$(scripts/build-windows.sh | tail -n 1)

# Debian keeps the 64-bit loader and the server out of PATH.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d)
work=$(mktemp -d)
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$work"
}
at_exit cleanup

linux_run() { "$linux_cli" "$@"; }
windows_run() { "$wine" "$exe" "$@"; }
host_path() { realpath -m "$1"; }
windows_path() {
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}
# One display for the whole run, there before Wine's first start: a Wine
# server started without a display keeps a desktop on which no later window
# of the prefix can open, whatever display that window is given.
if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  at_exit 'kill "$xvfb" 2>/dev/null || true'
  for _ in $(seq 60); do
    [ -s "$work/display" ] && break
    sleep 0.5
  done
  [ -s "$work/display" ] || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
fi
# One server for the whole run rather than one start per test.
section "Wine's first start (new prefix)"
"$wineserver" -p
started=$(date +%s%N)
"$wine" wineboot --init >/dev/null 2>&1
# Windows not handed to a window manager: there is none on Xvfb, and Wine
# waits two seconds for one at every window it hides or closes (a window
# test took 2.2 s at least, and all of them 201 s in place of 31 s).
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
ms=$((($(date +%s%N) - started) / 1000000))
echo "   $((ms / 1000)).$((ms % 1000 / 100)) s"

# The window's tests draw on that display.
section "The tests under Wine"
window_output=$work/window
mkdir -p "$window_output"
export SIBRATARVEL_WINDOW_OUTPUT
SIBRATARVEL_WINDOW_OUTPUT=$(windows_path "$window_output")
ctest --preset windows -j "$(nproc)"
section "System messages in the user's language: French"
LANG=fr_FR.UTF-8 "$wine" build/windows/tests/core/files_tests.exe \
  --gtest_filter='WindowsErrorText.*' --gtest_brief=1 | tr -d '\r' | grep -v '^Running main'

section "The sample meeting: sibratarvel-cli.exe against the Linux build"
# The sample meeting through one build: export, then every camera file.
meeting() {
  local run=$1 as=$2 camera=$3 out=$4
  mkdir -p "$out/csv" "$out/tmp" "$out/lif"
  $run export "$($as samples/meeting.evt)" --startlist-dir "$($as "$out/csv")" \
    --backup-dir "$($as "$out/tmp")" --camera "$camera" >/dev/null
  for cl in samples/camera-"$camera"/*.cl; do
    $run convert "$($as "$cl")" --lif-dir "$($as "$out/lif")" \
      --backup-dir "$($as "$out/tmp")" --camera "$camera" >/dev/null
  done
}
for camera in star trelmora; do
  meeting linux_run host_path "$camera" "$work/linux/$camera"
  meeting windows_run windows_path "$camera" "$work/windows/$camera"
done
diff -r "$work/linux" "$work/windows"
echo "the same $(find "$work/windows" -type f | wc -l) files, by name and byte"
section "The sample meeting through the window (sibratarvel.exe's tests): against the Linux build"
diff -r "$work/linux/star" "$window_output"
echo "the same $(find "$window_output" -type f | wc -l) files, by name and byte"

helpers=build/windows/tests/windows
programdata="$WINEPREFIX/drive_c/ProgramData/SibraTarvel"
fail() { echo "FAILED: $*" >&2; exit 1; }
# Waits up to 30 s for a condition.
within_30s() {
  for _ in $(seq 60); do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}
count() { find "$1" -name "$2" | wc -l; }
# sibratarvel-cli.exe, its messages shown only when it fails.
windows_run_quietly() { windows_run "$@" 2>"$work/run.err" || { cat "$work/run.err" >&2; return 1; }; }

section "Race names Windows cannot store: the same names from both builds"
printf '1,1,1,100m/\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4\r\n,5,3,KIM,Minji,SEOUL\r\n' >"$work/korean.evt"
for evt in tests/data/export/windows-names.evt tests/data/export/slash-race.evt "$work/korean.evt"; do
  name=$(basename "$evt" .evt)
  for build in linux windows; do
    out=$work/names/$build/$name
    mkdir -p "$out/csv" "$out/tmp"
    as=host_path run=linux_run
    [ "$build" = windows ] && as=windows_path run=windows_run
    $run export "$($as "$evt")" --startlist-dir "$($as "$out/csv")" --backup-dir "$($as "$out/tmp")" \
      --camera star >/dev/null 2>"$work/names.err" || fail "$build build, $name: $(cat "$work/names.err")"
  done
  if ls "$work/names/windows/$name/tmp" | grep -q '[?*:<>|"\\]'; then
    fail "$name: a backup file name Windows cannot hold"
  fi
done
diff -r "$work/names/linux" "$work/names/windows"
echo "   $(ls "$work"/names/windows/*/tmp | grep -c Temp) backup files, named alike, Startlist.csv the same byte for byte"

section "A Startlist.csv held open by another program"
held=$work/held
mkdir -p "$held/csv" "$held/tmp"
windows_run export "$(windows_path samples/meeting.evt)" --startlist-dir "$(windows_path "$held/csv")" \
  --backup-dir "$(windows_path "$held/tmp")" --camera star >/dev/null
cp "$held/csv/Startlist.csv" "$work/previous.csv"
# Made empty first: the reader below may look before the holder has started.
: >"$work/hold.out"
"$wine" "$helpers/hold-file.exe" "$(windows_path "$held/csv/Startlist.csv")" 60 \
  "$(windows_path "$work/hold-release")" >"$work/hold.out" &
holder=$!
within_30s grep -q held "$work/hold.out" || fail "hold-file did not hold Startlist.csv"
status=0
windows_run export "$(windows_path samples/meeting.evt)" --startlist-dir "$(windows_path "$held/csv")" \
  --backup-dir "$(windows_path "$held/tmp")" --camera trelmora >/dev/null 2>"$work/held.err" || status=$?
touch "$work/hold-release"
wait "$holder"
[ "$status" -eq 1 ] || fail "export over a held Startlist.csv: exit status $status"
grep -q "Startlist.csv NON écrit .*(ouvert par un autre programme, " "$work/held.err" ||
  fail "not said held by another program: $(cat "$work/held.err")"
grep -q "le Startlist.csv précédent est toujours en place" "$work/held.err" ||
  fail "not said the previous Startlist.csv stays: $(cat "$work/held.err")"
cmp -s "$work/previous.csv" "$held/csv/Startlist.csv" || fail "the previous Startlist.csv changed"
[ "$(ls -A "$held/csv")" = Startlist.csv ] || fail "left in the folder: $(ls -A "$held/csv")"
sed 's/^/   /' "$work/held.err"

section "A followed event file while the camera program holds Startlist.csv"
follow=$work/follow
mkdir -p "$follow/cl" "$follow/lif" "$follow/tmp" "$follow/csv" "$follow/TARVEL évts"
cp samples/meeting.evt "$follow/TARVEL évts/meeting.evt"
cp "$work/previous.csv" "$follow/csv/Startlist.csv"
# A file of its own, made empty first: the first holder's "held" must not be
# taken for this one's.
: >"$work/follow-hold.out"
# Held until the watch has found it held, however slowly Wine starts it.
"$wine" "$helpers/hold-file.exe" "$(windows_path "$follow/csv/Startlist.csv")" 60 \
  "$(windows_path "$work/follow-release")" >"$work/follow-hold.out" &
holder=$!
within_30s grep -q held "$work/follow-hold.out" || fail "hold-file did not hold Startlist.csv"
"$wine" "$exe" watch "$(windows_path "$follow/cl")" --lif-dir "$(windows_path "$follow/lif")" \
  --backup-dir "$(windows_path "$follow/tmp")" --camera star --interval-ms 200 \
  --event-file "$(windows_path "$follow/TARVEL évts/meeting.evt")" --startlist-dir "$(windows_path "$follow/csv")" \
  >"$work/follow.out" 2>"$work/follow.err" &
watcher=$!
within_30s grep -qs "Startlist.csv NON écrit" "$work/follow.err" ||
  fail "the held Startlist.csv not said: $(cat "$work/follow.err")"
touch "$work/follow-release"
wait "$holder"
within_30s grep -q "Startlist.csv mis à jour depuis « meeting.evt »" "$work/follow.out" ||
  fail "the followed event file not exported once Startlist.csv was free: $(cat "$work/follow.err")"
[ "$(grep -c "Startlist.csv NON écrit .*(ouvert par un autre programme, " "$work/follow.err")" -eq 1 ] ||
  fail "the held Startlist.csv not said once: $(cat "$work/follow.err")"
cmp -s "$work/linux/star/csv/Startlist.csv" "$follow/csv/Startlist.csv" || fail "followed: not the Linux build's Startlist.csv"
# A binary written over the event file: refused once, the start list kept.
printf 'PK\003\004\000\000binaire' >"$follow/TARVEL évts/meeting.evt"
within_30s grep -q "n'est pas un fichier d'événements" "$work/follow.err" || fail "the binary event file not refused"
sleep 1
[ "$(grep -c "n'est pas un fichier d'événements" "$work/follow.err")" -eq 1 ] || fail "the refusal not said once"
cmp -s "$work/linux/star/csv/Startlist.csv" "$follow/csv/Startlist.csv" || fail "a refused event file replaced Startlist.csv"
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
echo "   held by the camera program: said once, written once free; $(tr -d '\r' <"$work/follow.out" | head -1)"

section "A meeting folder of 270 characters and more"
extended_path() { echo "\\\\?\\$(windows_path "$1")"; }
deep=$work/long
while [ ${#deep} -lt 270 ]; do deep="$deep/Réunion d'athlétisme de printemps"; done
mkdir -p "$deep/camera" "$work/long-linux/lif"
cp samples/camera-star/*.cl "$deep/camera/"
for form in plain extended; do
  rm -rf "$deep/csv" "$deep/tmp" "$deep/lif"
  mkdir -p "$deep/csv" "$deep/tmp" "$deep/lif"
  as=windows_path
  [ "$form" = extended ] && as=extended_path
  windows_run export "$(windows_path samples/meeting.evt)" --startlist-dir "$($as "$deep/csv")" \
    --backup-dir "$($as "$deep/tmp")" --camera star >/dev/null
  windows_run convert "$($as "$deep/camera/1S1CAM.cl")" --lif-dir "$($as "$deep/lif")" \
    --backup-dir "$($as "$deep/tmp")" --camera star >/dev/null
  windows_run watch --once "$($as "$deep/camera")" --lif-dir "$($as "$deep/lif")" \
    --backup-dir "$($as "$deep/tmp")" --camera star --settle-ms 0 >/dev/null
  diff -r "$work/linux/star/lif" "$deep/lif" >/dev/null || fail "$form form: not the Linux build's result files"
  cmp -s "$work/linux/star/csv/Startlist.csv" "$deep/csv/Startlist.csv" || fail "$form form: Startlist.csv"
done
long_name=$(windows_path "$deep")
echo "   ${#long_name} characters, plain and as \\\\?\\...: export, convert and watch give the Linux build's files"

section "A camera file still being written, paused 5 s"
slow=$work/slow
mkdir -p "$slow/camera" "$slow/lif" "$slow/backup" "$slow/csv"
windows_run export "$(windows_path samples/meeting.evt)" --startlist-dir "$(windows_path "$slow/csv")" \
  --backup-dir "$(windows_path "$slow/backup")" --camera star >/dev/null
"$wine" "$exe" watch "$(windows_path "$slow/camera")" --lif-dir "$(windows_path "$slow/lif")" \
  --backup-dir "$(windows_path "$slow/backup")" --camera star >"$work/watch.out" 2>&1 &
watcher=$!
within_30s grep -qs . "$work/watch.out" || fail "watch did not start"
camera_file=$(cd samples/camera-star && ls *.cl | head -1)
"$wine" "$helpers/write-slowly.exe" "$(windows_path "$slow/camera/$camera_file")" \
  "$(windows_path "samples/camera-star/$camera_file")" 5 >"$work/write.out" &
writer=$!
within_30s grep -qs writing "$work/write.out" || fail "write-slowly did not write"
while ! grep -q closed "$work/write.out"; do
  [ "$(count "$slow/lif" '*.lif')" -eq 0 ] || fail "converted while still being written: $(ls "$slow/lif")"
  sleep 0.2
done
wait "$writer"
within_30s eval '[ "$(count "$slow/lif" "*.lif")" -eq 1 ]' || fail "not converted once closed"
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
lif=$(ls "$slow/lif")
cmp -s "$slow/lif/$lif" "$work/linux/star/lif/$lif" || fail "$lif is not the Linux build's"
echo "   $camera_file: no result file while held open for writing, then $lif as the Linux build writes it"

section "The watch service (Wine runs Windows services)"
service=$work/service
camera_folder="$service/Caméra"
mkdir -p "$camera_folder" "$service/lif" "$service/backup" "$service/csv"
cp samples/camera-star/*.cl "$camera_folder/"
windows_run export "$(windows_path samples/meeting.evt)" --startlist-dir "$(windows_path "$service/csv")" \
  --backup-dir "$(windows_path "$service/backup")" --camera star >/dev/null
windows_run_quietly service install --instance ligne1 || fail "service install"
grep -q '^CAMERA_DIR=' "$programdata/ligne1.conf" || fail "no settings written by service install"
# The untouched settings: refused before the service manager is asked.
status=0
windows_run service start --instance ligne1 2>"$work/start.err" || status=$?
[ "$status" -eq 2 ] || fail "service start with the new settings file: exit status $status"
grep -q "ligne1.conf », ligne [0-9]*, CAMERA_DIR : « D:\\\\Sibra\\\\Resultats » est encore l'exemple" "$work/start.err" ||
  fail "the untouched settings not named: $(cat "$work/start.err")"
echo "   untouched settings, exit status 2: $(tr -d '\r' <"$work/start.err")"
# The same settings as each Notepad saves them: ANSI, UTF-8 with and without
# its mark, UTF-16. A folder named with an accent that does not exist is
# refused the same way in each, by its name.
# The settings of ligne1: its LIF_DIR, then any further lines.
settings_text() {
  local lif=$1
  shift
  printf '%s\r\n' "# Réglages de la ligne 1" "CAMERA_DIR=$(windows_path "$camera_folder")" \
    "LIF_DIR=\"$lif\"" "BACKUP_DIR=$(windows_path "$service/backup")" "$@"
}
encoded() {
  case $1 in
  ansi) iconv -f UTF-8 -t CP1252 ;;
  utf-8) cat ;;
  utf-8-mark) printf '\357\273\277'; cat ;;
  utf-16) printf '\377\376'; iconv -f UTF-8 -t UTF-16LE ;;
  esac
}
for encoding in ansi utf-8 utf-8-mark utf-16; do
  settings_text "$(windows_path "$service/Résultats lif")" CAMERA=star INTERVAL_MS=500 |
    encoded "$encoding" >"$programdata/ligne1.conf"
  windows_run service start --instance ligne1 2>"$work/$encoding.err" && fail "$encoding: started without its folder"
  tr -d '\r' <"$work/$encoding.err" >"$work/$encoding.said"
  grep -q ", ligne 3, LIF_DIR : dossier « .*Résultats lif » introuvable" "$work/$encoding.said" ||
    fail "$encoding: $(cat "$work/$encoding.said")"
  cmp -s "$work/ansi.said" "$work/$encoding.said" || fail "$encoding not read as ANSI is: $(cat "$work/$encoding.said")"
done
echo "   ANSI, UTF-8, UTF-8 with its mark and UTF-16 read alike: $(cat "$work/utf-16.said")"
# A share mapped to a letter in a session ("N:"), which no service sees. Wine
# reads the drive's type when it starts.
mkdir -p "$work/share/lif"
ln -s "$work/share" "$WINEPREFIX/dosdevices/n:"
"$wine" reg add 'HKLM\Software\Wine\Drives' /v n: /d network /f >/dev/null
# Wine's service manager opens a service only once it has read it at its
# start, as Windows does at boot: start Wine again. It ends the services when
# the last program of the session ends: one stays meanwhile.
restart_wine() {
  "$wineserver" -k
  "$wineserver" -w
  "$wineserver" -p
  "$wine" "$helpers/hold-file.exe" "$(windows_path "$work/session")" 120 >/dev/null &
  session=$!
}
restart_wine
settings_text 'N:\lif' >"$programdata/ligne1.conf"
status=0
windows_run service start --instance ligne1 2>"$work/mapped.err" || status=$?
[ "$status" -eq 2 ] || fail "service start with a mapped network drive: exit status $status"
grep -q "ligne 3, LIF_DIR : « N: » est un lecteur réseau de cette session" "$work/mapped.err" ||
  fail "the mapped drive not refused: $(cat "$work/mapped.err")"
echo "   a mapped network drive, exit status 2: $(tr -d '\r' <"$work/mapped.err")"
# The service itself reads Notepad's UTF-16, accents and all, and follows the meeting's event file.
mkdir -p "$service/Évts TARVEL"
cp samples/meeting.evt "$service/Évts TARVEL/meeting.evt"
settings_text "$(windows_path "$service/lif")" CAMERA=star \
  "EVENT_FILE=$(windows_path "$service/Évts TARVEL/meeting.evt")" "STARTLIST_DIR=$(windows_path "$service/csv")" |
  encoded utf-16 >"$programdata/ligne1.conf"
windows_run_quietly service start --instance ligne1 || fail "service start"
all_converted() { [ "$(count "$service/lif" '*.lif')" -eq "$(count "$camera_folder" '*.cl')" ]; }
within_30s all_converted || fail "the service converted $(count "$service/lif" '*.lif') files"
journal="$programdata/ligne1/Journal-$(date +%Y-%m-%d).txt"
within_30s grep -q "Startlist.csv mis à jour depuis" "$journal" || fail "the service did not export the event file"
windows_run_quietly service stop --instance ligne1 || fail "service stop"
tail -1 "$journal" | grep -q "fin de la surveillance : $(count "$camera_folder" '*.cl') fichiers LIF écrits" ||
  fail "no last line in the journal: $(tail -3 "$journal")"
echo "   $(grep -c ' -> ' "$journal") files converted, then: $(tail -1 "$journal" | tr -d '\r')"
grep -q "Startlist.csv mis à jour depuis « meeting.evt » : [0-9]* courses, aucune ajoutée, modifiée ni retirée" "$journal" ||
  fail "the service did not follow the event file: $(grep -i startlist "$journal")"
cmp -s "$work/linux/star/csv/Startlist.csv" "$service/csv/Startlist.csv" || fail "service: not the Linux build's Startlist.csv"
# Started again over a meeting already converted: one line for all its files.
lines_before=$(wc -l <"$journal")
windows_run_quietly service start --instance ligne1 || fail "service start again"
within_30s grep -q "fichiers caméra déjà à jour" "$journal" || fail "no line for the files up to date"
within_30s eval '[ "$(grep -c "Startlist.csv mis à jour depuis" "$journal")" -eq 2 ]' || fail "not exported again at the restart"
windows_run_quietly service stop --instance ligne1 || fail "service stop again"
restart_lines=$(($(wc -l <"$journal") - lines_before))
[ "$restart_lines" -le 5 ] || fail "a restart wrote $restart_lines lines: $(tail -n "$restart_lines" "$journal")"
echo "   started again: $restart_lines lines, $(grep 'déjà à jour dans' "$journal" | tail -1 | tr -d '\r')"
settings_text "$(windows_path "$service/lif")" "CAMERA_DIRE=$(windows_path "$camera_folder")" >"$programdata/ligne1.conf"
status=0
windows_run service start --instance ligne1 2>"$work/wrong.err" || status=$?
[ "$status" -eq 2 ] || fail "service start with wrong settings: exit status $status"
grep -q "ligne1.conf », ligne 5, CAMERA_DIRE : réglage inconnu" "$work/wrong.err" ||
  fail "wrong settings not named: $(cat "$work/wrong.err")"
echo "   wrong settings, exit status 2: $(tr -d '\r' <"$work/wrong.err")"
# An account for network folders: its password handed to the service manager, kept in no file.
echo 'mot de passe-47' | windows_run_quietly service install --instance compte --compte operateur ||
  fail "service install --compte"
"$wine" reg query 'HKLM\System\CurrentControlSet\Services\sibratarvel-compte' /v ObjectName | tr -d '\r' |
  grep -q 'ObjectName *REG_SZ *\.\\operateur$' || fail "the service's account is not .\\operateur"
grep -rq 'passe-47' "$programdata" && fail "the password written under ProgramData"
windows_run_quietly service remove --instance compte || fail "service remove --instance compte"
echo "   service install --compte operateur: runs as .\\operateur, the password in no file"
windows_run_quietly service remove --instance ligne1 || fail "service remove"
"$wine" reg query 'HKLM\System\CurrentControlSet\Services\sibratarvel-ligne1' >/dev/null 2>&1 &&
  fail "the service is still registered"
kill "$session" 2>/dev/null || true
rm -rf "$programdata"

section "The setup program: install, two services, upgrade, uninstall"
setup=$(scripts/package-windows.sh 2>/dev/null | tail -1)
script=build/windows/_CPack_Packages/win64/NSIS/project.nsi
english=$(grep -n -E 'MUI_LANGUAGE "English"|Install Options|already installed|CreateShortCut .*Uninstall\.lnk|Do you want|Choose options|Uninstall failed|Warning!|Selected environment|Do not add|to the system PATH' "$script" || true)
[ -z "$english" ] || fail "English in the setup program's script: $english"
echo "   the setup program's script: French only"
installed="$WINEPREFIX/drive_c/Program Files/SibraTarvel"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/SibraTarvel"
desktop_icon="$WINEPREFIX/drive_c/users/Public/Desktop/SibraTarvel.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\SibraTarvel'
"$wine" "$setup" /S
version=$(sed -n 's/^project(SibraTarvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
installed_run() { "$wine" "$installed/bin/sibratarvel-cli.exe" "$@" 2>"$work/run.err" || { cat "$work/run.err" >&2; return 1; }; }
[ "$(installed_run --version | tr -d '\r')" = "sibratarvel-cli $version" ] || fail "the installed sibratarvel-cli.exe"
[ -f "$installed/Desinstaller.exe" ] || fail "no uninstaller"
[ -f "$menu/SibraTarvel en ligne de commande.lnk" ] || fail "no Start menu entry"
[ -f "$menu/Désinstaller SibraTarvel.lnk" ] || fail "no uninstaller in the Start menu: $(ls "$menu")"
[ -f "$installed/bin/sibratarvel.exe" ] || fail "the window is not installed"
[ -f "$menu/SibraTarvel.lnk" ] || fail "no Start menu entry for the window"
[ ! -e "$desktop_icon" ] || fail "a desktop icon not asked for"
# The console starts in bin, where sibratarvel-cli is found without the PATH.
strings -el "$menu/SibraTarvel en ligne de commande.lnk" | grep -q 'SibraTarvel\\bin$' ||
  fail "the Start menu console does not start in bin"
strings -el "$setup" | grep -q "^Installation de SibraTarvel $version" || fail "no version information in setup.exe"
"$wine" reg query "$uninstall_key" /v InstallLocation >/dev/null 2>&1 || fail "no location in the installed programs"
"$wine" reg query "$uninstall_key" /v EstimatedSize >/dev/null 2>&1 || fail "no size in the installed programs"
"$wine" reg query 'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment' /v PATH | tr -d '\r' |
  grep -q 'SibraTarvel\\bin' || fail "bin is not on the PATH"
echo "   $(find "$installed" -type f | wc -l) files under Program Files\\SibraTarvel, bin on the PATH, Start menu entries for the window, the command line and the uninstaller"
# Two cameras, each its own service; the first running, the second not yet.
for line in ligne1 ligne2; do
  mkdir -p "$service/$line/camera" "$service/$line/lif"
  installed_run service install --instance "$line" || fail "service install --instance $line"
  printf '%s\r\n' "CAMERA_DIR=$(windows_path "$service/$line/camera")" "LIF_DIR=$(windows_path "$service/$line/lif")" \
    "BACKUP_DIR=$(windows_path "$service/backup")" CAMERA=star >"$programdata/$line.conf"
  cp "$programdata/$line.conf" "$work/$line.conf"
done
restart_wine
installed_run service start --instance ligne1 || fail "service start --instance ligne1"
journal="$programdata/ligne1/Journal-$(date +%Y-%m-%d).txt"
within_30s grep -qs "surveillance de" "$journal" || fail "ligne1 did not start"
# The upgrade asked for the desktop icon, as a silent install asks for it.
"$wine" "$setup" /S /BUREAU=1
[ -f "$desktop_icon" ] || fail "no desktop icon with /BUREAU=1: $(find "$WINEPREFIX/drive_c/users" -name '*.lnk')"
# The shortcut's target is stored one folder name at a time.
strings -el -n 3 "$desktop_icon" | tr '\n' '\\' | grep -q 'Program Files\\SibraTarvel\\bin\\sibratarvel\.exe\\' ||
  fail "the desktop icon does not open the window: $(strings -el -n 3 "$desktop_icon")"
echo "   not asked, no desktop icon; asked (/BUREAU=1), SibraTarvel.lnk on the desktop opens bin\\sibratarvel.exe"
for line in ligne1 ligne2; do
  "$wine" reg query "HKLM\\System\\CurrentControlSet\\Services\\sibratarvel-$line" >/dev/null 2>&1 ||
    fail "the upgrade removed the service of $line"
  cmp -s "$work/$line.conf" "$programdata/$line.conf" || fail "the upgrade changed the settings of $line"
done
# ligne1 runs again, on the new program: a second first line, and a new camera file converted.
within_30s eval '[ "$(grep -c "surveillance de" "$journal")" -eq 2 ]' || fail "ligne1 not started again: $(cat "$journal")"
cp samples/camera-star/1S1CAM.cl "$service/ligne1/camera/"
within_30s eval '[ "$(count "$service/ligne1/lif" "*.lif")" -eq 1 ]' || fail "ligne1 converts nothing after the upgrade"
[ ! -e "$installed/bin/sibratarvel-cli.exe.ancien" ] || fail "the old program is left beside the new"
echo "   upgraded silently: both services registered, their settings unchanged, ligne1 running again and converting"
"$wine" "$installed/Desinstaller.exe" /S
# The uninstaller runs from a copy of itself and returns at once.
gone() { [ ! -e "$installed" ] && [ ! -e "$menu" ] && [ ! -e "$desktop_icon" ]; }
within_30s gone || fail "left after uninstall: $(find "$installed" "$menu" "$desktop_icon" 2>/dev/null)"
for key in "$uninstall_key" 'HKLM\Software\SibraTarvel' 'HKLM\System\CurrentControlSet\Services\sibratarvel-ligne1' \
  'HKLM\System\CurrentControlSet\Services\sibratarvel-ligne2'; do
  "$wine" reg query "$key" >/dev/null 2>&1 && fail "left after uninstall: $key"
done
"$wine" reg query 'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment' /v PATH | tr -d '\r' |
  grep -q 'SibraTarvel' && fail "bin left on the PATH"
kill "$session" 2>/dev/null || true
echo "   uninstalled: nothing left under Program Files, in the Start menu, on the desktop, the PATH or HKLM\\Software; the services gone, their settings kept"

# ---- The setup program and the open window -------------------------------
# An operator's race day: the window of a fresh installation converting in
# automatic mode, the setup run again over it (silently), then the
# uninstaller with the window open. The window needs a display.
section "Messages in the code page the setup program's details list reads"
windows_run --help >"$work/help-utf8.txt"
SIBRATARVEL_CODE_PAGE=1252 windows_run --help >"$work/help-1252.txt"
grep -q 'é' "$work/help-utf8.txt" || fail "no accent in the help to compare"
# The arrow "↔", which Windows-1252 has not, becomes "?".
sed 's/↔/?/g' "$work/help-utf8.txt" | iconv -f UTF-8 -t CP1252 | cmp -s - "$work/help-1252.txt" ||
  fail "SIBRATARVEL_CODE_PAGE=1252 is not the help in Windows-1252"
echo "   SIBRATARVEL_CODE_PAGE=1252: the same help, in Windows-1252"

section "The setup program over the open window: fresh install, upgrade, uninstall"
user_folder="$WINEPREFIX/drive_c/users/$(whoami)"
documents="$user_folder/Documents"
# Wine links the Documents folder to the home folder: a folder of the prefix instead.
if [ -L "$documents" ]; then
  rm "$documents"
fi
mkdir -p "$documents"
appdata_settings="$user_folder/AppData/Roaming/SibraTarvel/TmpSibra"
window_title="Programme de Conversion TARVEL -> SIBRA"
# The installed window running in this prefix (other Wine prefixes may run one too).
window_runs() {
  local pid
  for pid in $(pgrep -f 'SibraTarvel.bin.sibratarvel\.exe'); do
    grep -qz "^WINEPREFIX=$WINEPREFIX\$" "/proc/$pid/environ" 2>/dev/null && return 0
  done
  return 1
}
start_window() {
  (cd "$work" && exec "$wine" "$installed/bin/sibratarvel.exe") &
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$window_title" | head -1) ||
    fail "the installed window did not open"
}
"$wine" "$setup" /S || fail "fresh install: exit status $?"
touch "$work/installed"
# The operator's guide, installed and in the Start menu.
for file in index.html window-windows-96.png window-1024x768-stopped.png; do
  [ -f "$installed/share/sibratarvel/guide/$file" ] || fail "the guide's $file is not installed"
done
strings -el -n 3 "$menu/Guide de SibraTarvel.lnk" | tr '\n' '\\' |
  grep -q 'SibraTarvel\\share\\sibratarvel\\guide\\index\.html\\' ||
  fail "the Start menu's guide does not open index.html: $(strings -el -n 3 "$menu/Guide de SibraTarvel.lnk")"
start_window
# "Marche" on the camera page, as the operator starts it.
xdotool windowfocus --sync "$window" key ctrl+Tab alt+m
within_30s grep -qs "Mode automatique en marche" "$appdata_settings/Journal-$(date +%Y-%m-%d).txt" ||
  fail "the automatic mode did not start: $(find "$user_folder" -name 'Journal-*')"
# A camera file in the documents, where a fresh window's folders start: converted there.
cp samples/camera-trelmora/"$(ls samples/camera-trelmora | head -1)" "$documents/"
within_30s eval '[ "$(count "$documents" "*.lif")" -eq 1 ]' ||
  fail "nothing converted in the documents: $(ls "$documents"; tail -3 "$appdata_settings"/Journal-*)"
day_journal="$appdata_settings/Journal-$(date +%Y-%m-%d).txt"
cp "$day_journal" "$work/journal-before"
status=0
"$wine" "$setup" /S || status=$?
[ "$status" -eq 0 ] || fail "upgrade over the open window: exit status $status"
[ ! -e "$installed/bin/sibratarvel.exe.ancien" ] || fail "the old window program is left beside the new"
cmp -s "$installed/bin/sibratarvel.exe" build/windows/src/win/sibratarvel.exe || fail "not the new sibratarvel.exe"
within_30s window_runs || fail "the window is not running again after the upgrade"
# Closed as its close box closes it: the journal kept, the stop added; the
# folders saved, in the user's documents.
cmp -s "$work/journal-before" <(head -c "$(stat -c %s "$work/journal-before")" "$day_journal") ||
  fail "the day's journal changed: $(cat "$day_journal")"
tail -1 "$day_journal" | grep -q "Mode automatique arrêté : sortie du programme" ||
  fail "the stop is not journaled: $(tail -2 "$day_journal")"
documents_windows="C:\\users\\$(whoami)\\Documents"
grep -qF ";$documents_windows;$documents_windows;" "$appdata_settings/TempDir.ini" ||
  fail "the fresh window's folders are not the documents: $(cat "$appdata_settings/TempDir.ini")"
cp "$appdata_settings/TempDir.ini" "$work/settings-before"
left=$(find "$installed" -newer "$work/installed" -type f ! -path '*/bin/*.exe' ! -name Desinstaller.exe \
  ! -path '*/share/*' || true)
[ -z "$left" ] || fail "written under Program Files: $left"
echo "   upgraded silently over the window converting: exit 0, the new sibratarvel.exe, the window open again; its journal kept with the stop added, its folders (the documents) saved, nothing written under Program Files"
# The uninstaller closes the window the same way, then removes everything.
within_30s xdotool search --onlyvisible --name "^$window_title" >/dev/null || fail "the window did not open again"
"$wine" "$installed/Desinstaller.exe" /S
within_30s gone || fail "left after uninstall with the window open: $(find "$installed" "$menu" 2>/dev/null)"
within_30s eval '! window_runs' || fail "the window still runs after uninstall"
cmp -s "$work/settings-before" "$appdata_settings/TempDir.ini" ||
  fail "the window opened again did not keep the same folders: $(cat "$appdata_settings/TempDir.ini")"
echo "   uninstalled with the window open: the window closed, its folders the same, nothing left under Program Files or in the Start menu"
