#!/usr/bin/env python3
# Runs `sibratarvel-cli watch` for ten minutes (--seconds) while Star camera
# files made from samples/camera-star/ arrive in its camera folder the ways a
# camera writes them: in one go, in chunks, created empty then written, written
# elsewhere then renamed in; converted files are touched or rewritten with a
# new time for rank 1. The lif folder is a small tmpfs that is filled up for
# one minute in the middle of the run. A thread reads every result file every
# 5 ms: each read must be the conversion of one complete version of its camera
# file. Prints the figures; fails on any incomplete result file seen or any
# result missing at the end.
# Run by hand as root (it mounts the tmpfs) from a release build:
#   cmake --preset release && cmake --build --preset release --target sibratarvel-cli
#   scripts/soak-watch.py [--cli build/release/src/cli/sibratarvel-cli] [--seconds 600]
import argparse
import errno
import math
import os
import random
import re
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
INTERVAL = 1.0  # watch's default pass interval, which is also its settle time
KINDS = ("whole", "chunks", "empty-then-written", "renamed-in")
FULL_DISK = 60.0


def now():
    return time.monotonic()


class Race:
    """One camera file and every complete version written to it."""

    def __init__(self, number, template):
        self.name = f"R{number:04d}.cl"
        self.template = template
        self.versions = []  # expected result bytes, by version
        self.written = []  # when each version's last byte was in place
        self.lif_name = None
        self.busy = True  # an action on it is under way
        self.last_action = 0.0
        self.touches = []  # [when, lif inode before, lif inode at the next action or the end]


class Poller(threading.Thread):
    """Reads every result file every 5 ms and checks it against the versions."""

    def __init__(self, lif_dir, tree):
        super().__init__(daemon=True)
        self.lif_dir = lif_dir
        self.samples = tree / "incomplete"
        self.lock = threading.Lock()
        self.expected = {}  # lif name -> {bytes: (race, version)}
        self.first_seen = {}  # (race name, version) -> time
        self.stop = threading.Event()
        self.polls = 0
        self.reads = 0
        self.longest_gap = 0.0
        self.long_gaps = 0  # over 20 ms
        self.incomplete = []  # (time, lif name)
        self.older = []  # (time, lif name, version read, newest seen)
        self.needless = []  # (time, lif name, version): new inode, same bytes
        self.keys = {}
        self.state = {}  # lif name -> (inode, bytes, newest version seen)
        self.failure = None

    def expect(self, race, version, data):
        with self.lock:
            self.expected.setdefault(race.lif_name, {})[data] = (race.name, version)

    def seen(self, race, version):
        with self.lock:
            return (race.name, version) in self.first_seen

    def run(self):
        try:
            last = now()
            while not self.stop.is_set():
                started = now()
                self.longest_gap = max(self.longest_gap, started - last)
                self.long_gaps += started - last > 0.020
                last = started
                self.poll()
                time.sleep(max(0.0, 0.005 - (now() - started)))
            self.poll()
        except Exception as e:  # said in the summary, which then fails
            self.failure = e

    def poll(self):
        self.polls += 1
        with os.scandir(self.lif_dir) as entries:
            names = [e.name for e in entries if e.name.endswith(".lif")]
        for name in names:
            path = os.path.join(self.lif_dir, name)
            try:
                st = os.stat(path)
                key = (st.st_ino, st.st_size, st.st_mtime_ns, st.st_ctime_ns)
                # File times are coarse: a file changed within the last tick
                # may change again under the same key, so it is read anyway.
                if self.keys.get(name) == key and time.time_ns() - st.st_mtime_ns > 100_000_000:
                    continue
                with open(path, "rb") as f:
                    data = f.read()
                    st = os.fstat(f.fileno())
            except FileNotFoundError:
                continue
            self.keys[name] = (st.st_ino, st.st_size, st.st_mtime_ns, st.st_ctime_ns)
            self.reads += 1
            self.check(name, st.st_ino, data)

    def check(self, name, inode, data):
        t = now()
        with self.lock:
            match = self.expected.get(name, {}).get(data)
            if match is None:
                self.incomplete.append((t, name))
                if len(self.incomplete) <= 20:
                    self.samples.mkdir(exist_ok=True)
                    (self.samples / f"{len(self.incomplete):02d}-{name}").write_bytes(data)
                return
            race_name, version = match
            self.first_seen.setdefault(match, t)
            previous = self.state.get(name)
            newest = version
            if previous is not None:
                old_inode, old_data, newest = previous
                if version < newest:
                    self.older.append((t, name, version, newest))
                if inode != old_inode and data == old_data:
                    self.needless.append((t, name, version))
                newest = max(newest, version)
            self.state[name] = (inode, data, newest)


class WatchLog(threading.Thread):
    """Keeps each line of one of watch's streams with the time it came."""

    def __init__(self, stream):
        super().__init__(daemon=True)
        self.stream = stream
        self.lines = []

    def run(self):
        for raw in self.stream:
            self.lines.append((now(), raw.decode("utf-8", "replace").rstrip("\r\n")))


class Soak:
    def __init__(self, cli, seconds, tree):
        self.cli = cli
        self.seconds = seconds
        self.tree = tree
        self.camera = tree / "camera"
        self.backup = tree / "backup"  # left empty: the camera's names are kept
        self.staging = tree / "staging"  # same file system as the camera folder
        self.scratch = tree / "scratch"
        self.lif = tree / "lif"
        for d in (self.camera, self.backup, self.staging, self.scratch, self.lif):
            d.mkdir()
        self.templates = [p.read_bytes() for p in sorted((ROOT / "samples/camera-star").glob("*.cl"))]
        self.random = random.Random()
        self.lock = threading.Lock()
        self.races = []
        self.drops = {("new", k): 0 for k in KINDS} | {("rewrite", k): 0 for k in KINDS}
        self.drops[("touch", "")] = 0
        self.actions = []
        self.errors = []
        self.poller = Poller(str(self.lif), tree)
        self.fill = {}

    # -- camera files -------------------------------------------------------

    def content(self, race, version):
        """The template with a title of the race's own (line 10) and, from the
        second version on, another time for rank 1."""
        lines = race.template.splitlines(keepends=True)
        title = lines[9]
        body = title.rstrip(b"\r\n")
        lines[9] = body + b" N" + race.name[1:5].encode() + title[len(body):]
        if version:
            for i, line in enumerate(lines):
                m = re.match(rb"^  1 .*?(\d)(\d)(\*?)(\r?\n)$", line)
                if m:
                    hundredths = (int(m.group(1) + m.group(2)) + version) % 100
                    lines[i] = line[: m.start(1)] + b"%02d" % hundredths + line[m.start(3) :]
                    break
            else:
                raise RuntimeError(f"no rank 1 line in the template of {race.name}")
        return b"".join(lines)

    def convert_aside(self, race, version, data):
        """The result file `convert` makes of this version, on a copy."""
        work = Path(tempfile.mkdtemp(dir=self.scratch))
        try:
            (work / race.name).write_bytes(data)
            (work / "lif").mkdir()
            run = subprocess.run(
                [self.cli, "convert", str(work / race.name), "--lif-dir", str(work / "lif"),
                 "--backup-dir", str(self.backup), "--camera", "star"],
                capture_output=True)
            made = list((work / "lif").iterdir())
            if run.returncode != 0 or len(made) != 1:
                raise RuntimeError(f"convert {race.name} v{version}: {run.stderr.decode(errors='replace')}")
            if race.lif_name not in (None, made[0].name):
                raise RuntimeError(f"{race.name} v{version} gives {made[0].name}, not {race.lif_name}")
            race.lif_name = made[0].name
            return made[0].read_bytes()
        finally:
            shutil.rmtree(work)

    def write(self, race, data, kind):
        """Writes the camera file as `kind` says; returns when its last byte is in place."""
        target = self.camera / race.name
        if kind == "whole":
            target.write_bytes(data)
        elif kind == "chunks":
            cuts = sorted(self.random.sample(range(1, len(data)), self.random.randint(1, 3)))
            with open(target, "wb") as f:
                start = 0
                for cut in cuts + [len(data)]:
                    if start:
                        time.sleep(self.random.uniform(0.1, 0.6))  # shorter than the settle time
                    f.write(data[start:cut])
                    f.flush()
                    start = cut
        elif kind == "empty-then-written":
            target.write_bytes(b"")
            time.sleep(0.3)
            target.write_bytes(data)
        else:
            (self.staging / race.name).write_bytes(data)
            os.rename(self.staging / race.name, target)
        return now()

    # -- actions ------------------------------------------------------------

    def drop(self, race, kind):
        version = len(race.versions)
        data = self.content(race, version)
        expected = self.convert_aside(race, version, data)
        if expected in race.versions:
            raise RuntimeError(f"{race.name} v{version} gives the result of an earlier version")
        race.versions.append(expected)
        self.poller.expect(race, version, expected)
        race.written.append(self.write(race, data, kind))

    def touch(self, race):
        inode = os.stat(self.lif / race.lif_name).st_ino
        os.utime(self.camera / race.name)
        race.touches.append([now(), inode, None])

    def note_touched_inode(self, race):
        if race.touches and race.touches[-1][2] is None:
            race.touches[-1][2] = os.stat(self.lif / race.lif_name).st_ino

    def act(self, what, race, kind):
        try:
            self.note_touched_inode(race)
            if what == "touch":
                self.touch(race)
            else:
                self.drop(race, kind)
        except Exception as e:  # reported in the summary, the run goes on
            self.errors.append(f"{race.name} {what} {kind}: {e}")
        finally:
            with self.lock:
                race.last_action = now()
                race.busy = False

    def ready(self, race):
        """Converted, and left alone long enough for watch to have seen its last action."""
        return (not race.busy and now() - race.last_action > INTERVAL * 3.5
                and self.poller.seen(race, len(race.versions) - 1))

    def start_action(self):
        with self.lock:
            done = [r for r in self.races if self.ready(r)]
            roll = self.random.random()
            if done and roll >= 0.55:
                race = self.random.choice(done)
                what = "rewrite" if roll < 0.8 else "touch"
            else:
                race = Race(len(self.races) + 1, self.random.choice(self.templates))
                self.races.append(race)
                what = "new"
            race.busy = True
            kind = "" if what == "touch" else self.random.choice(KINDS)
            self.drops[(what, kind)] += 1
        thread = threading.Thread(target=self.act, args=(what, race, kind), daemon=True)
        thread.start()
        self.actions.append(thread)

    # -- the full disk --------------------------------------------------------

    def fill_disk(self, start, end):
        time.sleep(max(0.0, start - now()))
        filler = self.lif / "filler"
        self.fill["start"] = now()
        with open(filler, "wb", buffering=0) as f:
            self.fill["bytes"] = fill_up(f)
            self.fill["free after"] = free_bytes(self.lif)
            topped = 0
            while now() < end:
                time.sleep(min(1.0, max(0.0, end - now())))
                topped += fill_up(f)  # whatever a removed file gave back
            self.fill["topped up"] = topped
        os.remove(filler)
        self.fill["end"] = now()

    # -- the run --------------------------------------------------------------

    def run(self):
        watch = subprocess.Popen(
            [self.cli, "watch", str(self.camera), "--lif-dir", str(self.lif),
             "--backup-dir", str(self.backup), "--camera", "star"],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            return self.drive(watch)
        finally:
            if watch.poll() is None:
                watch.kill()
                watch.wait()

    def drive(self, watch):
        out, err = WatchLog(watch.stdout), WatchLog(watch.stderr)
        out.start()
        err.start()
        self.poller.start()
        self.t0 = now()
        end = self.t0 + self.seconds
        full = min(FULL_DISK, self.seconds / 3)
        filler = threading.Thread(
            target=self.fill_disk,
            args=(self.t0 + (self.seconds - full) / 2, self.t0 + (self.seconds + full) / 2),
            daemon=True)
        filler.start()
        next_report = self.t0 + 60
        while now() < end:
            self.start_action()
            time.sleep(self.random.uniform(0.3, 1.2))  # under two files a second
            if now() >= next_report:
                next_report += 60
                print(f"{now() - self.t0:5.0f} s: {len(self.races)} camera files, "
                      f"{sum(len(r.versions) for r in self.races)} versions, "
                      f"{len(self.poller.incomplete)} incomplete reads", flush=True)
        for thread in self.actions:
            thread.join()
        filler.join()
        last_write = max(w for r in self.races for w in r.written)
        time.sleep(max(0.0, last_write + 2 * INTERVAL + 3 - now()))  # settle, a pass, a few seconds
        died = watch.poll()
        for race in self.races:
            self.note_touched_inode(race)
        stopped = now()
        watch.send_signal(signal.SIGTERM)
        try:
            status = watch.wait(timeout=10)
        except subprocess.TimeoutExpired:
            status = None
        took = now() - stopped
        self.poller.stop.set()
        self.poller.join()
        out.join(timeout=5)
        err.join(timeout=5)
        return self.report(out.lines, err.lines, died, status, took)

    def report(self, out, err, died, status, took):
        p = self.poller
        t0 = self.t0
        print()
        print(f"run: {self.seconds:.0f} s, tree {self.tree}")
        news = sum(v for (w, _), v in self.drops.items() if w == "new")
        rewrites = sum(v for (w, _), v in self.drops.items() if w == "rewrite")
        print(f"camera files: {news}; versions written: {news + rewrites}; "
              f"touches: {self.drops[('touch', '')]}")
        for kind in KINDS:
            print(f"  {kind:20} new {self.drops[('new', kind)]:4}  rewritten {self.drops[('rewrite', kind)]:4}")
        for e in self.errors:
            print(f"  soak error: {e}")

        races = [r for r in self.races if r.versions and len(r.written) == len(r.versions)]
        missing = []
        for race in races:
            try:
                final = (self.lif / race.lif_name).read_bytes()
            except OSError:
                final = None
            if final != race.versions[-1]:
                missing.append(race.name)

        # watch's lines: "HH:MM:SS NAME -> PATH" or "HH:MM:SS NAME : aucun fichier lif écrit : WHY"
        written, failed = [], []
        other = []
        for t, line in out:
            m = re.match(r"^\d\d:\d\d:\d\d (\S+) (-> |: aucun fichier lif écrit : )(.*)$", line)
            if not m:
                other.append(line)
            elif m.group(2) == "-> ":
                written.append((t, m.group(1)))
            else:
                failed.append((t, m.group(1), m.group(3)))
        retryable = [f for f in failed if f[2].endswith("nouvel essai à chaque passage")]
        refused = [f for f in failed if f not in retryable]

        latencies, clear = [], []
        for race in races:
            version = len(race.versions) - 1
            seen = p.first_seen.get((race.name, version))
            if seen is None:
                continue
            latency = seen - race.written[-1]
            latencies.append(latency)
            if not any(n == race.name and t >= race.written[-1] for t, n, _ in retryable):
                clear.append(latency)

        touches = [t for r in self.races for t in r.touches]
        touch_rewrites = sum(1 for _, before, after in touches if before != after)
        touched_names = {r.name: r.touches for r in self.races if r.touches}
        reconverted = sum(
            1 for name, ts in touched_names.items() for touch in ts
            if any(n == name and t > touch[0] and (t - touch[0]) < INTERVAL * 3.5 for t, n in written))

        if p.failure:
            print(f"the poller stopped: {p.failure!r}")
        print(f"poller: {p.polls} polls, {p.reads} reads, longest gap between polls {p.longest_gap * 1000:.0f} ms, "
              f"{p.long_gaps} gaps over 20 ms")
        print(f"incomplete result files seen: {len(p.incomplete)}"
              + (f" (first at {p.incomplete[0][0] - t0:.1f} s: {p.incomplete[0][1]}; copies in {p.samples})"
                 if p.incomplete else ""))
        print(f"older version read after a newer one: {len(p.older)}")
        print(f"results missing at the end: {len(missing)} {' '.join(missing[:10])}")
        print(f"needless rewrites: {touch_rewrites} of {len(touches)} touches gave the lif file a new inode "
              f"({reconverted} touches converted again); "
              f"new inode with the same bytes seen by the poller: {len(p.needless)}")
        print(f"latency from last write to final result seen: {describe(latencies)}")
        print(f"  files the full disk did not hold back ({len(clear)}): {describe(clear)}; "
              f"{sum(1 for x in clear if x > 2 * INTERVAL)} over two passes")
        if self.fill:
            during = [f for f in retryable if self.fill["start"] <= f[0] <= self.fill["end"] + INTERVAL * 2]
            names = {n for _, n, _ in during}
            recovered = {n for n in names
                         if any(wn == n and wt > self.fill["end"] for wt, wn in written)}
            back = [min(wt for wt, wn in written if wn == n and wt > self.fill["end"]) for n in recovered]
            unchanged = [f for f in during if self.result_there(f[1], f[0])]
            print(f"full disk from {self.fill['start'] - t0:.0f} s to {self.fill['end'] - t0:.0f} s: "
                  f"filler {self.fill['bytes']} bytes (free after: {self.fill['free after']}, "
                  f"topped up: {self.fill['topped up']}); {len(during)} conversions failed, "
                  f"{len(names)} files, {len(recovered)} written on a later pass"
                  + (f" (the last {(max(back) - self.fill['end']) * 1000:.0f} ms after the filler went)"
                     if back else "")
                  + f"; {len(unchanged)} of the failures were touched files whose result was there already")
            if during:
                print(f"  e.g. {during[0][1]} : {during[0][2]}")
        outside = [f for f in retryable if self.fill and not (
            self.fill["start"] <= f[0] <= self.fill["end"] + INTERVAL * 2)]
        print(f"watch: {len(written)} conversions written, {len(retryable)} failures on the output side "
              f"({len(outside)} outside the full-disk minute), {len(refused)} camera files refused")
        for t, n, why in (refused + outside)[:10]:
            print(f"  {t - t0:7.1f} s {n} : {why}")
        warnings = [line for _, line in err if "pas de fichier de sauvegarde" in line]
        print(f"watch's standard error: {len(warnings)} warnings about the missing backup file, "
              f"{len(err) - len(warnings)} other lines")
        for _, line in [e for e in err if "pas de fichier de sauvegarde" not in e[1]][:10] + \
                [(0, o) for o in other[:10]]:
            print(f"  {line}")
        if died is not None:
            print(f"watch ended by itself before the end, status {died}")
        else:
            print(f"watch after SIGTERM: status {status}, ended in {took * 1000:.0f} ms")
        return 1 if p.incomplete or missing or died is not None or self.errors or p.failure else 0


    def result_there(self, name, t):
        """Whether at `t` the file had only been touched since its result was seen."""
        race = next((r for r in self.races if r.name == name), None)
        if race is None:
            return False
        version = sum(1 for w in race.written if w < t) - 1
        seen = self.poller.first_seen.get((name, version))
        return seen is not None and any(seen < touch[0] < t for touch in race.touches)


def describe(values):
    if not values:
        return "none"
    s = sorted(values)
    p95 = s[max(0, math.ceil(0.95 * len(s)) - 1)]
    return (f"median {statistics.median(s) * 1000:.0f} ms, p95 {p95 * 1000:.0f} ms, "
            f"worst {s[-1] * 1000:.0f} ms")


def fill_up(f):
    """Writes into the open file until the disk is full; returns the bytes written."""
    written = 0
    for size in (1 << 20, 1 << 16, 1 << 12, 1):
        block = bytes(size)
        while True:
            try:
                n = f.write(block)
            except OSError as e:
                if e.errno != errno.ENOSPC:
                    raise
                break
            written += n
            if n < size:
                break
    return written


def free_bytes(folder):
    st = os.statvfs(folder)
    return st.f_bavail * st.f_frsize


def main():
    parser = argparse.ArgumentParser(description="Soak test of sibratarvel-cli watch")
    parser.add_argument("--cli", default=str(ROOT / "build/release/src/cli/sibratarvel-cli"))
    parser.add_argument("--seconds", type=float, default=600)
    args = parser.parse_args()
    cli = os.path.abspath(args.cli)
    if not os.access(cli, os.X_OK):
        sys.exit(f"{cli}: no such program; build it with cmake --preset release && "
                 "cmake --build --preset release --target sibratarvel-cli")
    if os.geteuid() != 0:
        sys.exit("run as root: the lif folder is a tmpfs mounted for the run")
    # A SIGTERM to the soak unwinds like Ctrl+C, so the tmpfs is unmounted.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    tree = Path(tempfile.mkdtemp(prefix="sibratarvel-soak-"))
    soak = Soak(cli, args.seconds, tree)
    # Small, so that it can be filled; room for a page per result file all the same.
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=16m", "tmpfs", str(soak.lif)], check=True)
    status = 1
    try:
        status = soak.run()
    finally:
        subprocess.run(["umount", str(soak.lif)], check=False)
        if status == 0:
            shutil.rmtree(tree)
        else:
            print(f"kept {tree} (the lif folder went with its tmpfs)")
    sys.exit(status)


if __name__ == "__main__":
    main()
