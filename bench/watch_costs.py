#!/usr/bin/env python3
# What `sibratarvel-cli watch` costs at its defaults (1000 ms interval and settle):
#   idle FILES     CPU share and peak memory while nothing happens in a camera
#                  folder of FILES camera files, all converted already;
#   latency COUNT  time from the moment the camera closes a file to the moment
#                  its result file is there, for COUNT files dropped one by one,
#                  each written in two chunks 100 ms apart;
#   held COUNT     COUNT files each written half, held open 5 s, then finished:
#                  no result file while open, and the time from the close to it;
#   remount COUNT  the camera folder is a tmpfs mounted again COUNT times (root
#                  only): the time from a new file after each mount to its result.
# The camera files come from make-meeting (a release build with benchmarks):
#   cmake --preset release && cmake --build --preset release
#   bench/watch_costs.py idle 50000 --seconds 120
#   bench/watch_costs.py latency 60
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


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def make_camera_files(cli_dir, races, folder):
    subprocess.run([str(cli_dir / "bench/make-meeting"), str(races), "10",
                    str(folder.parent / "meeting.evt"), str(folder)], check=True)


def start_watch(args, root, out):
    return subprocess.Popen([args.cli, "watch", str(root / "cl"), "--lif-dir", str(root / "lif"),
                             "--backup-dir", str(root / "tmp"), "--camera", "star"],
                            stdout=out, stderr=subprocess.DEVNULL)


def lines_in(path):
    with open(path, "rb") as f:
        return f.read().count(b"\n")


def idle(args, root):
    make_camera_files(BUILD, args.files, root / "cl")
    out = root / "out"
    with open(out, "wb") as log:
        watch = start_watch(args, root, log)
        # Every file is converted once at the start; then nothing happens.
        while lines_in(out) < args.files:
            time.sleep(0.5)
            if watch.poll() is not None:
                sys.exit("watch ended")
        time.sleep(2)
        before = cpu_seconds(watch.pid)
        start = time.monotonic()
        time.sleep(args.seconds)
        used = cpu_seconds(watch.pid) - before
        took = time.monotonic() - start
        peak = peak_kib(watch.pid)
        watch.send_signal(signal.SIGTERM)
        watch.wait()
    print(f"idle with {args.files} converted files: {100 * used / took:.3f} % of one core "
          f"over {took:.0f} s; peak resident memory {peak / 1024:.1f} MiB")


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

    with open(out, "wb") as log:
        watch = start_watch(args, root, log)
        time.sleep(1.5)
        poller = threading.Thread(target=poll_results)
        poller.start()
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
        peak = peak_kib(watch.pid)
        watch.send_signal(signal.SIGTERM)
        watch.wait()
    # Results appear in the order of the files, one new name each.
    arrivals = sorted(seen.values())
    if len(arrivals) != len(closed):
        sys.exit(f"{len(arrivals)} result files for {len(closed)} camera files")
    delays = sorted(1000 * (a - c) for a, c in zip(arrivals, closed))
    print(f"latency over {len(delays)} files, last write to result file: median "
          f"{statistics.median(delays):.1f} ms, 95th percentile "
          f"{delays[int(0.95 * (len(delays) - 1))]:.1f} ms, worst {delays[-1]:.1f} ms; "
          f"peak resident memory {peak / 1024:.1f} MiB")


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
    parser.add_argument("what", choices=("idle", "latency", "held", "remount"))
    parser.add_argument("files", type=int)
    parser.add_argument("--seconds", type=float, default=120, help="idle: how long to measure")
    parser.add_argument("--gap", type=float, default=1.5, help="latency: pause between files")
    parser.add_argument("--cli", default=str(BUILD / "src/cli/sibratarvel-cli"))
    args = parser.parse_args()
    root = Path(tempfile.mkdtemp(prefix="sibratarvel-watch-costs-"))
    try:
        for folder in ("cl", "lif", "tmp"):
            (root / folder).mkdir()
        {"idle": idle, "latency": latency, "held": held, "remount": remount}[args.what](args, root)
    finally:
        shutil.rmtree(root)


if __name__ == "__main__":
    main()
