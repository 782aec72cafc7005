#!/usr/bin/env bash
# Checks the Debian package on this machine, as root: builds it with
# scripts/package.sh (or takes the .deb given), installs it with apt-get, runs
# both programs from /usr/bin as an ordinary user and as root, checks the
# manual pages, the desktop entry and the watch service, runs lintian, then
# removes and purges the package and checks that nothing is left behind.
# Leaves the machine as it found it, but for the checking tools it installs.
# Run by hand: scripts/check-package.sh [DEB]
set -euo pipefail
cd "$(dirname "$0")/.."

# Inside Xvfb, as the user under test: opens the options dialog, then leaves
# with Sortir (the dialog has made TmpSibra, so one Sortir saves and ends).
if [ "${1:-}" = --window ]; then
  cd "$HOME"
  sibratarvel &
  pid=$!
  main=$(xdotool search --sync --name "^Programme de Conversion TARVEL -> SIBRA\$" | head -1)
  xdotool windowfocus --sync "$main" key alt+f o
  xdotool search --sync --name "^Sauvegarde Fichier StarlistTemp\$" >/dev/null
  sleep 1
  xdotool windowfocus --sync "$main" key alt+s
  wait "$pid"
  exit 0
fi

[ "$(id -u)" -eq 0 ] || { echo "run as root: it installs and removes the package" >&2; exit 1; }
scripts/setup.sh lintian desktop-file-utils man-db systemd adduser
if dpkg-query -W -f='${Status}' sibratarvel 2>/dev/null | grep -q installed; then
  echo "sibratarvel is installed already; remove it first" >&2
  exit 1
fi
version=$(sed -n 's/^project(SibraTarvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ $# -gt 0 ]; then
  deb=$(realpath "$1")
else
  start=$(date +%s)
  deb=$(scripts/package.sh | tail -1)
  echo "== scripts/package.sh: $(($(date +%s) - start)) s"
fi

account_before=$(getent passwd sibratarvel || true)
work=$(mktemp -d)
chmod 755 "$work"
# Two cameras' folders where the services' sandbox lets them write (not /tmp,
# which each service has of its own).
cameras=$(mktemp -d -p /srv sibratarvel-check.XXXXXX)
chmod 755 "$cameras"
cleanup() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq sibratarvel >/dev/null 2>&1 || true
  if [ -z "$account_before" ] && getent passwd sibratarvel >/dev/null; then
    deluser --system --quiet sibratarvel >/dev/null 2>&1 || true
  fi
  rm -rf "$work" "$cameras" /etc/sibratarvel/ligne1.conf /etc/sibratarvel/ligne2.conf
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

echo "== lintian"
lintian --pedantic -I -E "$deb" 2>&1 | grep -v '^running with root privileges' || true

echo "== apt-get install $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install"; }
[ "$(dpkg-query -W -f='${Version}' sibratarvel)" = "$version" ] || fail "package version"

echo "== both programs from /usr/bin"
[ "$(command -v sibratarvel)" = /usr/bin/sibratarvel ] || fail "sibratarvel not in /usr/bin"
[ "$(sibratarvel-cli --version)" = "sibratarvel-cli $version" ] || fail "sibratarvel-cli --version"
[ "$(sibratarvel --version)" = "sibratarvel $version" ] || fail "sibratarvel --version"

echo "== manual pages"
for page in sibratarvel sibratarvel-cli; do
  MANPAGER=cat MANWIDTH=80 man "$page" 2>/dev/null | grep -q "^CODE DE RETOUR" || fail "man $page"
  warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done

echo "== desktop entry, icon"
desktop-file-validate /usr/share/applications/sibratarvel.desktop || fail "desktop-file-validate"
[ -f /usr/share/icons/hicolor/48x48/apps/sibratarvel.png ] || fail "48x48 icon"
# The operator's guide, where both windows' F1 looks for it, with its pictures.
for file in index.html window-windows-96.png window-1024x768-stopped.png; do
  [ -f "/usr/share/sibratarvel/guide/$file" ] || fail "the guide's $file"
done

echo "== watch service"
for unit in sibratarvel-watch.service sibratarvel-watch@check.service; do
  systemd-analyze verify "$unit" || fail "systemd-analyze verify $unit"
  # The sandbox (no new privileges, the system read-only, a private /tmp...)
  # keeps the exposure systemd rates at 2 of 10 or below.
  report=$(systemd-analyze security --offline=true --threshold=2 "$unit" 2>&1) ||
    { echo "$report"; fail "systemd-analyze security $unit"; }
  echo "   $(echo "$report" | grep 'Overall exposure level')"
done
getent passwd sibratarvel >/dev/null || fail "no sibratarvel account"
# The service's own command line, with watch.conf pointing at a demo machine,
# as its account: it reads the camera folder and writes the lif folder.
mkdir -p "$work/service/camera" "$work/service/backup" "$work/service/lif" "$work/service/startlist"
cp samples/camera-star/*.cl "$work/service/camera/"
sibratarvel-cli export samples/meeting.evt --camera star --startlist-dir "$work/service/startlist" \
  --backup-dir "$work/service/backup" >/dev/null
chmod -R a+rX "$work/service"
chown sibratarvel: "$work/service/lif"
sed -e "s|^CAMERA_DIR=.*|CAMERA_DIR=$work/service/camera|" \
  -e "s|^LIF_DIR=.*|LIF_DIR=$work/service/lif|" \
  -e "s|^BACKUP_DIR=.*|BACKUP_DIR=$work/service/backup|" \
  -e "s|^CAMERA=.*|CAMERA=star|" /etc/sibratarvel/watch.conf >"$work/watch.conf"
exec_start=$(sed -n 's/^ExecStart=//p' /usr/lib/systemd/system/sibratarvel-watch.service)
(
  set -a
  # shellcheck source=/dev/null
  . "$work/watch.conf"
  # systemd passes each ${NAME} as one argument, spaces and all.
  # --once before the "--" that ends the options.
  eval "runuser -u sibratarvel -- $(echo "$exec_start" | sed -e 's/\${\([A-Z_]*\)}/"$\1"/g' -e 's/ watch / watch --once /')"
) >"$work/watch.log" || { cat "$work/watch.log"; fail "watch as the service account"; }
[ "$(find "$work/service/lif" -name '*.lif' | wc -l)" -eq "$(find "$work/service/camera" -name '*.cl' | wc -l)" ] ||
  fail "the service account did not convert every camera file"
echo "   $(wc -l <"$work/watch.log") camera files converted by the service account"

echo "== two cameras: sibratarvel-watch@ligne1 (Star) and @ligne2 (Trelmora) side by side"
for n in 1 2; do
  camera=$([ "$n" = 1 ] && echo star || echo trelmora)
  mkdir -p "$cameras/ligne$n/camera" "$cameras/ligne$n/backup" "$cameras/ligne$n/lif" "$cameras/ligne$n/csv"
  cp samples/camera-"$camera"/*.cl "$cameras/ligne$n/camera/"
  sibratarvel-cli export samples/meeting.evt --camera "$camera" --startlist-dir "$cameras/ligne$n/csv" \
    --backup-dir "$cameras/ligne$n/backup" >/dev/null
  chmod -R a+rX "$cameras/ligne$n"
  chown sibratarvel: "$cameras/ligne$n/lif"
  sed -e "s|^CAMERA_DIR=.*|CAMERA_DIR=$cameras/ligne$n/camera|" \
    -e "s|^LIF_DIR=.*|LIF_DIR=$cameras/ligne$n/lif|" \
    -e "s|^BACKUP_DIR=.*|BACKUP_DIR=$cameras/ligne$n/backup|" \
    -e "s|^CAMERA=.*|CAMERA=$camera|" /etc/sibratarvel/watch.conf >/etc/sibratarvel/ligne$n.conf
  systemd-analyze verify "sibratarvel-watch@ligne$n.service" || fail "systemd-analyze verify ligne$n"
done
expected() { find "$cameras/ligne$1/camera" -name '*.cl' | wc -l; }
converted() { find "$cameras/ligne$1/lif" -name '*.lif' | wc -l; }
if [ -d /run/systemd/system ]; then
  systemctl start sibratarvel-watch@ligne1 sibratarvel-watch@ligne2
  for _ in $(seq 30); do
    [ "$(converted 1)" -eq "$(expected 1)" ] && [ "$(converted 2)" -eq "$(expected 2)" ] && break
    sleep 1
  done
  systemctl stop sibratarvel-watch@ligne1 sibratarvel-watch@ligne2
  for n in 1 2; do
    journalctl -u "sibratarvel-watch@ligne$n" -o cat | tail -1 >"$work/ligne$n.log"
  done
else
  # No systemd here: each instance's own command line, with its own settings, as its account.
  exec_start=$(sed -n 's/^ExecStart=//p' /usr/lib/systemd/system/sibratarvel-watch@.service)
  pids=()
  for n in 1 2; do
    (
      set -a
      # shellcheck source=/dev/null
      . "/etc/sibratarvel/ligne$n.conf"
      eval "exec runuser -u sibratarvel -- $(echo "$exec_start" | sed 's/\${\([A-Z_]*\)}/"$\1"/g')"
    ) >/dev/null 2>"$work/ligne$n.log" &
    pids+=($!)
  done
  for _ in $(seq 30); do
    [ "$(converted 1)" -eq "$(expected 1)" ] && [ "$(converted 2)" -eq "$(expected 2)" ] && break
    sleep 1
  done
  kill -TERM "${pids[@]}"
  wait "${pids[@]}" || fail "an instance did not end with status 0"
fi
for n in 1 2; do
  [ "$(converted "$n")" -eq "$(expected "$n")" ] || fail "ligne$n: $(converted "$n") of $(expected "$n") converted"
  grep -q "fin de la surveillance : $(expected "$n") fichiers LIF écrits" "$work/ligne$n.log" ||
    fail "ligne$n: no last line: $(cat "$work/ligne$n.log")"
done
rm -f /etc/sibratarvel/ligne1.conf /etc/sibratarvel/ligne2.conf
echo "   ligne1: $(converted 1) Star files, ligne2: $(converted 2) Trelmora files, each with its last line"

echo "== the window as an ordinary user, then as root"
# A copy the user can run: the clone may lie in a folder only root enters.
install -m 755 "$0" "$work/drive-window"
touch "$work/stamp"
sleep 1
# Each with a runtime folder of its own, so that Qt leaves nothing in /tmp.
mkdir -m 700 "$work/user" "$work/root" "$work/user/runtime" "$work/root/runtime"
chown -R nobody: "$work/user"
su nobody -s /bin/sh -c "HOME=$work/user XDG_RUNTIME_DIR=$work/user/runtime timeout 60 \
  xvfb-run -a $work/drive-window --window" 2>"$work/window.log" ||
  { cat "$work/window.log"; fail "the window as nobody"; }
HOME="$work/root" XDG_RUNTIME_DIR="$work/root/runtime" timeout 60 \
  xvfb-run -a "$work/drive-window" --window 2>>"$work/window.log" ||
  { cat "$work/window.log"; fail "the window as root"; }
for home in user root; do
  for file in TempDir.ini TempDir; do
    [ -s "$work/$home/.config/SibraTarvel/TmpSibra/$file" ] || fail "$home: no ~/.config/SibraTarvel/TmpSibra/$file"
  done
done
written=$(find /usr /etc -newer "$work/stamp" 2>/dev/null; ls -d /TmpSibra /usr/bin/TmpSibra 2>/dev/null || true)
[ -z "$written" ] || fail "written outside the user's folder: $written"
echo "   settings in ~/.config/SibraTarvel/TmpSibra/ for both; nothing under /usr, /etc or /"

echo "== apt-get remove"
systemctl enable sibratarvel-watch.service >/dev/null 2>&1 || fail "systemctl enable"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq sibratarvel >/dev/null 2>&1 || fail "apt-get remove"
left=$(dpkg-query -L sibratarvel 2>/dev/null | grep -v '^/etc$' | while read -r f; do [ -e "$f" ] && [ ! -d "$f" ] && echo "$f"; done || true)
[ "$left" = /etc/sibratarvel/watch.conf ] || fail "after remove, left: $left"
echo "   left: /etc/sibratarvel/watch.conf (a conffile, until purge)"

echo "== apt-get purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq sibratarvel >/dev/null 2>&1 || fail "apt-get purge"
dpkg-query -W sibratarvel >/dev/null 2>&1 && fail "still known to dpkg"
for path in /etc/sibratarvel /usr/bin/sibratarvel /usr/bin/sibratarvel-cli /usr/share/doc/sibratarvel \
  /usr/lib/systemd/system/sibratarvel-watch.service /usr/share/applications/sibratarvel.desktop \
  /etc/systemd/system/multi-user.target.wants/sibratarvel-watch.service; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    fail "after purge: $path"
  fi
done
leftover=$(find /usr /etc -name '*sibratarvel*' 2>/dev/null || true)
[ -z "$leftover" ] || fail "after purge: $leftover"
echo "   nothing left (purge keeps the account sibratarvel, as Debian keeps system accounts)"
echo "== package checks passed"
