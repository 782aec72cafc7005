#!/usr/bin/env python3
# What the window's automatic mode costs while nothing happens: the window
# (a portable copy of a release build, under Xvfb) watches a camera folder of
# FILES camera files, all converted already, and its share of one core is
# measured over SECONDS. With --arrivals N, N more races then arrive one by
# one, each once the one before is converted, as a meeting's races do: the
# window's processor time per race.
#   cmake --preset release && cmake --build --preset release
#   bench/window_costs.py 50000 --seconds 120
#   bench/window_costs.py 20000 --seconds 30 --arrivals 50
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build/release"


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def count(folder, suffix):
    return sum(1 for name in os.listdir(folder) if name.endswith(suffix))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("files", type=int)
    parser.add_argument("--seconds", type=float, default=120)
    parser.add_argument("--arrivals", type=int, default=0)
    parser.add_argument("--display", default=":91")
    parser.add_argument("--window", default=str(BUILD / "src/gui/sibratarvel"),
                        help="the window program to measure")
    args = parser.parse_args()
    root = Path(tempfile.mkdtemp(prefix="sibratarvel-window-costs-"))
    xvfb = window = None
    try:
        d = root / "d"
        for folder in ("evt", "csv", "cl", "lif", "tmp"):
            (d / folder).mkdir(parents=True)
        total = args.files + args.arrivals
        subprocess.run([str(BUILD / "bench/make-meeting"), str(total), "10",
                        str(d / "evt/meeting.evt"), str(d / "cl")], check=True)
        # The races still to come wait outside the camera folder.
        later = root / "later"
        later.mkdir()
        for name in sorted(os.listdir(d / "cl"))[args.files:]:
            shutil.move(str(d / "cl" / name), later / name)
        # A portable copy keeps its settings beside itself.
        program = root / "prog/sibratarvel"
        program.parent.mkdir()
        shutil.copy(args.window, program)
        (program.parent / "TmpSibra").mkdir()
        (program.parent / "TmpSibra/TempDir.ini").write_bytes(
            b";D:\\evt;D:\\csv;D:\\cl;D:\\lif;D:\\tmp;1;\r\n")
        env = dict(os.environ, DISPLAY=args.display, SIBRATARVEL_DRIVES=f"C=/;D={d}",
                   QT_QPA_PLATFORM="xcb")
        xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1366x768x24"],
                                stderr=subprocess.DEVNULL)
        time.sleep(1)
        window = subprocess.Popen([str(program)], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        time.sleep(3)
        # "Marche", where the window lays it out on a 1366×768 screen without
        # a window manager.
        subprocess.run(["xdotool", "mousemove", "1220", "638", "click", "1"], env=env, check=True)
        started = time.monotonic()
        while count(d / "lif", ".lif") < args.files:
            if window.poll() is not None:
                sys.exit("the window ended")
            if time.monotonic() - started > 3600:
                sys.exit(f"only {count(d / 'lif', '.lif')} result files after an hour")
            time.sleep(1)
        converted_in = time.monotonic() - started
        time.sleep(5)
        before = cpu_seconds(window.pid)
        start = time.monotonic()
        time.sleep(args.seconds)
        used = cpu_seconds(window.pid) - before
        took = time.monotonic() - start
        print(f"window, automatic mode, {args.files} converted files (in {converted_in:.0f} s): "
              f"idle {100 * used / took:.3f} % of one core over {took:.0f} s")
        if args.arrivals:
            # The processor's clock counts in ticks of 10 ms: the races are
            # measured together, less the idle share over the same time.
            before = cpu_seconds(window.pid)
            start = time.monotonic()
            for n, name in enumerate(sorted(os.listdir(later)), start=1):
                shutil.move(str(later / name), d / "cl" / name)
                while count(d / "lif", ".lif") < args.files + n:
                    if window.poll() is not None:
                        sys.exit("the window ended")
                    time.sleep(0.05)
            time.sleep(2)  # the pass that converted the last ends with its lists
            spent = cpu_seconds(window.pid) - before - (time.monotonic() - start) * used / took
            print(f"{args.arrivals} races arriving one by one among {args.files} files: "
                  f"{1000 * spent / args.arrivals:.2f} ms of processor each (mean)")
    finally:
        for process in (window, xvfb):
            if process is not None:
                process.kill()
                process.wait()
        shutil.rmtree(root)


if __name__ == "__main__":
    main()
