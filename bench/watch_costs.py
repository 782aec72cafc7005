#!/usr/bin/env python3
# What `sibratarvel-cli watch` costs at its defaults (1000 ms interval and settle):
#   idle FILES     CPU share and peak memory while nothing happens in a camera
#                  folder of FILES camera files, all converted already; with
#                  --beside, measured again after a subfolder and a link are
#                  made beside the camera files, and after they are removed;
#   latency COUNT  time from the moment the camera closes a file to the moment
#                  its result file is there, for COUNT files dropped one by one,
#                  each written in two chunks 100 ms apart (--follow: while an
#                  event file is followed, rewritten and exported every 1.3 s);
#   held COUNT     COUNT files each written half, held open 5 s, then finished:
#                  no result file while open, and the time from the close to it;
#   remount COUNT  the camera folder is a tmpfs mounted again COUNT times (root
#                  only): the time from a new file after each mount to its result;
#   startlist COUNT an event file of 48 races followed (--event-file): the time
#                  from the moment the meet manager closes it to the moment
#                  Startlist.csv is replaced, over COUNT rewrites, each written
#                  in two chunks 100 ms apart.
# The camera files come from make-meeting (a release build with benchmarks):
#   cmake --preset release && cmake --build --preset release
#   bench/watch_costs.py idle 50000 --seconds 120 --runs 3
#   bench/watch_costs.py latency 60
#   bench/watch_costs.py startlist 50
# With --wine, the Windows build (scripts/build-windows.sh) runs under Wine,
# in a prefix of its own, with Windows paths; the idle share then counts
# Wine's server too, which carries the program's system calls.
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build/release"


WINDOWS_CLI = ROOT / "build/windows/src/cli/sibratarvel-cli.exe"
WINE = shutil.which("wine64") or "/usr/lib/wine/wine64"
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver"


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wine_env(root):
    return dict(os.environ, WINEPREFIX=str(root / "wine"), WINEDEBUG="-all",
                WINEDLLOVERRIDES="mscoree,mshtml=")


def start_wine(root):
    """A prefix and a server of this run's own; the server's process id."""
    env = wine_env(root)
    (root / "wine").mkdir()
    subprocess.run([WINESERVER, "-p"], env=env, check=True)
    subprocess.run([WINE, "wineboot", "--init"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    prefix = f"WINEPREFIX={env['WINEPREFIX']}".encode()
    for entry in Path("/proc").iterdir():
        try:
            if (entry.name.isdigit() and "wineserver" in (entry / "comm").read_text()
                    and prefix in (entry / "environ").read_bytes().split(b"\0")):
                return int(entry.name)
        except OSError:
            continue
    sys.exit("no Wine server found for the run's prefix")


def windows_path(path):
    return "Z:" + str(path.resolve()).replace("/", "\\")


def peak_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def make_camera_files(cli_dir, races, folder):
    subprocess.run([str(cli_dir / "bench/make-meeting"), str(races), "10",
                    str(folder.parent / "meeting.evt"), str(folder)], check=True)


def start_watch(args, root, out, follow=False):
    path = windows_path if args.wine else str
    following = ["--event-file", path(root / "evt/meeting.evt"),
                 "--startlist-dir", path(root / "csv")] if follow else []
    if args.wine:
        return subprocess.Popen([WINE, str(WINDOWS_CLI), "watch", windows_path(root / "cl"),
                                 "--lif-dir", windows_path(root / "lif"),
                                 "--backup-dir", windows_path(root / "tmp"), "--camera", "star"]
                                + following,
                                stdout=out, stderr=subprocess.DEVNULL, env=wine_env(root))
    return subprocess.Popen([args.cli, "watch", str(root / "cl"), "--lif-dir", str(root / "lif"),
                             "--backup-dir", str(root / "tmp"), "--camera", "star"] + following,
                            stdout=out, stderr=subprocess.DEVNULL)


def stop_watch(watch):
    watch.send_signal(signal.SIGTERM)
    watch.wait()


def results_in(folder):
    return sum(1 for name in os.listdir(folder) if name.endswith(".lif"))


def idle(args, root):
    make_camera_files(BUILD, args.files, root / "cl")
    server = start_wine(root) if args.wine else None
    with open(root / "out", "wb") as log:
        watch = start_watch(args, root, log)
        # Every file is converted once at the start; then nothing happens.
        while results_in(root / "lif") < args.files:
            time.sleep(0.5)
            if watch.poll() is not None:
                sys.exit("watch ended")
        time.sleep(2)
        pids = [watch.pid] + ([server] if server else [])

        def measure(what):
            # Several measures of the same idle watch, their median shown.
            shares = []
            for run in range(args.runs):
                before = sum(cpu_seconds(pid) for pid in pids)
                start = time.monotonic()
                time.sleep(args.seconds)
                used = sum(cpu_seconds(pid) for pid in pids) - before
                shares.append(100 * used / (time.monotonic() - start))
                print(f"  {run + 1}: {shares[-1]:.3f} % of one core over {args.seconds:.0f} s")
            share = statistics.median(shares)
            ticks = share / 100 * 30 * os.sysconf("SC_CLK_TCK")
            print(f"idle with {args.files} converted files{' under Wine' if args.wine else ''}"
                  f"{what}: median {share:.3f} % of one core ({ticks:.0f} CPU ticks per 30 s) "
                  f"over {len(shares)} measures")

        measure("")
        if args.beside:
            # Named unlike camera files: nothing to convert, only to set aside.
            (root / "cl/archives").mkdir()
            (root / "cl/archives/old.cl").write_bytes(b"")
            (root / "cl/day1").symlink_to(root / "tmp")
            (root / "cl/latest").symlink_to(root / "cl" / sorted(os.listdir(root / "cl"))[0])
            time.sleep(3)
            measure(", a subfolder and two links beside them")
            (root / "cl/archives/old.cl").unlink()
            (root / "cl/archives").rmdir()
            (root / "cl/day1").unlink()
            (root / "cl/latest").unlink()
            time.sleep(3)
            measure(", the subfolder and the links removed")
        peak = peak_kib(watch.pid)
        stop_watch(watch)
    print(f"peak resident memory {peak / 1024:.1f} MiB")


def latency(args, root):
    staging = root / "staging"
    staging.mkdir()
    make_camera_files(BUILD, args.files, staging)
    names = sorted(os.listdir(staging))
    out = root / "out"
    seen = {}
    done = threading.Event()

    def poll_results():
        while not done.is_set():
            now = time.monotonic()
            for name in os.listdir(root / "lif"):
                if name.endswith(".lif"):  # not the temporary files
                    seen.setdefault(name, now)
            time.sleep(0.001)

    rewriter = None
    if args.follow:
        # The meet manager saving its event file every 1.3 s all along: each save exported.
        (root / "evt").mkdir()
        (root / "csv").mkdir()
        subprocess.run([str(BUILD / "bench/make-meeting"), "48", "8", str(root / "meeting.evt")],
                       check=True)
        base = (root / "meeting.evt").read_bytes()
        (root / "evt/meeting.evt").write_bytes(base)

        def rewrite():
            i = 0
            while not done.is_set():
                i += 1
                (root / "evt/meeting.evt").write_bytes(
                    base + f",{9000 + i},1,TARDIF,Athlete,CLUB\r\n".encode())
                time.sleep(1.3)

        rewriter = threading.Thread(target=rewrite)
    if args.wine:
        start_wine(root)
    with open(out, "wb") as log:
        watch = start_watch(args, root, log, follow=args.follow)
        time.sleep(1.5)
        poller = threading.Thread(target=poll_results)
        poller.start()
        if rewriter:
            rewriter.start()
        closed = []
        for name in names:
            data = (staging / name).read_bytes()
            with open(root / "cl" / name, "wb") as f:
                f.write(data[: len(data) // 2])
                f.flush()
                time.sleep(0.1)
                f.write(data[len(data) // 2:])
            closed.append(time.monotonic())
            time.sleep(args.gap)
        time.sleep(3)
        done.set()
        poller.join()
        if rewriter:
            rewriter.join()
        peak = peak_kib(watch.pid)
        stop_watch(watch)
    # Results appear in the order of the files, one new name each.
    arrivals = sorted(seen.values())
    if len(arrivals) != len(closed):
        sys.exit(f"{len(arrivals)} result files for {len(closed)} camera files")
    delays = sorted(1000 * (a - c) for a, c in zip(arrivals, closed))
    print(f"latency over {len(delays)} files{' under Wine' if args.wine else ''}"
          f"{', an event file followed and rewritten and exported every 1.3 s' if args.follow else ''}, last write to result file: median "
          f"{statistics.median(delays):.1f} ms, 95th percentile "
          f"{delays[int(0.95 * (len(delays) - 1))]:.1f} ms, worst {delays[-1]:.1f} ms; "
          f"peak resident memory {peak / 1024:.1f} MiB")


def startlist(args, root):
    (root / "evt").mkdir()
    (root / "csv").mkdir()
    staging = root / "staging"
    staging.mkdir()
    subprocess.run([str(BUILD / "bench/make-meeting"), "48", "8", str(staging / "meeting.evt")],
                   check=True)
    base = (staging / "meeting.evt").read_bytes()
    event_file = root / "evt/meeting.evt"
    event_file.write_bytes(base)
    target = root / "csv/Startlist.csv"
    replaced = []
    done = threading.Event()

    def poll_startlist():
        # Each replace is a rename: a new file, a new inode.
        last = None
        while not done.is_set():
            try:
                status = os.stat(target)
                stamp = (status.st_ino, status.st_mtime_ns)
                if stamp != last:
                    last = stamp
                    replaced.append(time.monotonic())
            except FileNotFoundError:
                pass
            time.sleep(0.001)

    if args.wine:
        start_wine(root)
    with open(root / "out", "wb") as log:
        watch = start_watch(args, root, log, follow=True)
        poller = threading.Thread(target=poll_startlist)
        poller.start()
        # The export of the file found at the start.
        while not replaced:
            time.sleep(0.05)
            if watch.poll() is not None:
                sys.exit("watch ended")
        time.sleep(0.5)
        delays = []
        for i in range(args.files):
            # A late entry: the last race one athlete longer each time.
            data = base + f",{9000 + i},{i % 8 + 1},TARDIF,Athlete {i},CLUB\r\n".encode()
            before = len(replaced)
            with open(event_file, "wb") as f:
                f.write(data[: len(data) // 2])
                f.flush()
                time.sleep(0.1)
                f.write(data[len(data) // 2:])
            closed = time.monotonic()
            limit = closed + 10
            while len(replaced) == before and time.monotonic() < limit:
                time.sleep(0.001)
            if len(replaced) == before:
                sys.exit(f"rewrite {i + 1}: Startlist.csv not replaced within 10 s")
            delays.append(1000 * (replaced[before] - closed))
            time.sleep(args.gap)
        done.set()
        poller.join()
        stop_watch(watch)
    if len(replaced) != args.files + 1:
        sys.exit(f"{len(replaced) - 1} replaces for {args.files} rewrites")
    delays.sort()
    print(f"start list over {len(delays)} rewrites{' under Wine' if args.wine else ''}, event file "
          f"closed to Startlist.csv replaced: median {statistics.median(delays):.1f} ms, worst "
          f"{delays[-1]:.1f} ms (settle time 1000 ms)")


def watch_result(root, name_count, limit=10.0):
    start = time.monotonic()
    while time.monotonic() - start < limit:
        if sum(1 for n in os.listdir(root / "lif") if n.endswith(".lif")) >= name_count:
            return time.monotonic()
        time.sleep(0.001)
    return None


def held(args, root):
    staging = root / "staging"
    staging.mkdir()
    make_camera_files(BUILD, args.files, staging)
    delays = []
    early = 0
    with open(root / "out", "wb") as log:
        watch = start_watch(args, root, log)
        time.sleep(1.5)
        for i, name in enumerate(sorted(os.listdir(staging))):
            data = (staging / name).read_bytes()
            with open(root / "cl" / name, "wb") as f:
                f.write(data[: len(data) // 2])
                f.flush()
                time.sleep(5)
                early += watch_result(root, i + 1, limit=0) is not None
                f.write(data[len(data) // 2:])
            closed = time.monotonic()
            arrived = watch_result(root, i + 1)
            if arrived is None:
                sys.exit(f"{name}: no result file 10 s after its close")
            delays.append(1000 * (arrived - closed))
        watch.send_signal(signal.SIGTERM)
        watch.wait()
    print(f"held open 5 s, {len(delays)} files: {early} result files while still open; close to "
          f"result file: median {statistics.median(sorted(delays)):.1f} ms, worst "
          f"{max(delays):.1f} ms")


def remount(args, root):
    staging = root / "staging"
    staging.mkdir()
    make_camera_files(BUILD, args.files, staging)
    cl = root / "cl"
    subprocess.run(["mount", "-t", "tmpfs", "none", str(cl)], check=True)
    delays = []
    try:
        with open(root / "out", "wb") as log:
            watch = start_watch(args, root, log)
            time.sleep(1.5)
            for i, name in enumerate(sorted(os.listdir(staging))):
                subprocess.run(["umount", str(cl)], check=True)
                subprocess.run(["mount", "-t", "tmpfs", "none", str(cl)], check=True)
                mounted = time.monotonic()
                shutil.copy(staging / name, cl / name)
                arrived = watch_result(root, i + 1)
                if arrived is None:
                    sys.exit(f"{name}: no result file 10 s after the mount")
                delays.append(1000 * (arrived - mounted))
                time.sleep(1)
            watch.send_signal(signal.SIGTERM)
            watch.wait()
    finally:
        subprocess.run(["umount", str(cl)])
    print(f"camera folder mounted again {len(delays)} times: mount to result file median "
          f"{statistics.median(sorted(delays)):.1f} ms, worst {max(delays):.1f} ms")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=("idle", "latency", "held", "remount", "startlist"))
    parser.add_argument("files", type=int)
    parser.add_argument("--seconds", type=float, default=120, help="idle: how long to measure")
    parser.add_argument("--runs", type=int, default=1, help="idle: measures, their median shown")
    parser.add_argument("--beside", action="store_true",
                        help="idle: again after a subfolder and links, and after their removal")
    parser.add_argument("--gap", type=float, default=1.5, help="latency, startlist: pause between files")
    parser.add_argument("--follow", action="store_true",
                        help="latency: an event file followed and rewritten meanwhile")
    parser.add_argument("--wine", action="store_true", help="the Windows build under Wine")
    parser.add_argument("--cli", default=str(BUILD / "src/cli/sibratarvel-cli"))
    args = parser.parse_args()
    root = Path(tempfile.mkdtemp(prefix="sibratarvel-watch-costs-"))
    try:
        for folder in ("cl", "lif", "tmp"):
            (root / folder).mkdir()
        {"idle": idle, "latency": latency, "held": held, "remount": remount,
         "startlist": startlist}[args.what](args, root)
    finally:
        if args.wine:
            subprocess.run([WINESERVER, "-k"], env=wine_env(root), stderr=subprocess.DEVNULL)
        shutil.rmtree(root)


if __name__ == "__main__":
    main()
