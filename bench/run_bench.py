#!/usr/bin/env python3
"""Start-up time, memory and idle CPU of HaltBox under Xvfb with a tray host.

For each run it starts HaltBox on a desktop of its own (see tests/e2e/harness.py) and reports:
  - the time from the start of the process to its main window being mapped,
  - the time from the start to its tray icon being docked in the tray host,
  - the resident memory a few seconds after the start,
  - the CPU time used over a measuring window while Automatic Termination is activated.
Medians over the runs are printed at the end. Usage:
  bench/run_bench.py [--build build] [--runs 5] [--cpu-seconds 60] [--cpu-runs 3] [--tray-only]
"""

import argparse
import os
import statistics
import subprocess
import sys
import threading
import time
import datetime

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from harness import Desktop, wait_until  # noqa: E402


def build_xwatch(out_dir):
    exe = os.path.join(out_dir, "xwatch")
    src = os.path.join(HERE, "xwatch.c")
    if not os.path.exists(exe) or os.path.getmtime(exe) < os.path.getmtime(src):
        subprocess.run(["cc", "-O2", "-o", exe, src, "-lX11"], check=True)
    return exe


class Watcher:
    """Reads xwatch's lines in the background."""

    def __init__(self, exe, env):
        self.proc = subprocess.Popen([exe], env=env, stdout=subprocess.PIPE, text=True)
        self.events = []
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()
        wait_until(lambda: self.first("ready"), 10, "the X watcher")

    def _read(self):
        for line in self.proc.stdout:
            parts = line.split()
            if len(parts) == 4:
                with self.lock:
                    self.events.append((int(parts[0]), parts[1], parts[2], parts[3]))

    def first(self, kind, instance=None, after=0):
        with self.lock:
            for ns, k, _w, inst in self.events:
                if k == kind and ns >= after and (instance is None or inst == instance):
                    return ns
        return None

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    """CPU time of every thread of the process, in seconds, to the nanosecond (schedstat)."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass  # the thread ended meanwhile
    return total / 1e9


def activation_values(seconds_ahead):
    """Start-up settings for an activation far enough ahead not to fire during the run."""
    moment = datetime.datetime.now() + datetime.timedelta(seconds=seconds_ahead)
    return {"sttexa": 1, "stdusd": 1, "stddda": moment.day, "stddmo": moment.month,
            "stddyr": moment.year, "stthou": moment.hour, "sttmin": moment.minute,
            "sttsec": moment.second, "swmsen": 0, "sctdwn": 1, "conQ": 0}


def one_run(build, xwatch, cpu_window, tray_only):
    with Desktop(build) as desk:
        desk.set_values(activation_values(24 * 3600))
        watcher = Watcher(xwatch, desk.env)
        start = time.monotonic_ns()
        proc = desk.start_haltbox("/ata", "/ns", *(["/m"] if tray_only else []))
        mapped = wait_until(lambda: watcher.first("map", "haltbox", start), 30, "the main window")
        docked = wait_until(lambda: watcher.first("reparent", "haltbox", start), 30,
                            "the tray icon")
        time.sleep(3)
        rss = rss_kib(proc.pid)
        cpu = None
        if cpu_window:
            time.sleep(7)  # let the start-up settle: measure the steady state
            before = cpu_seconds(proc.pid)
            time.sleep(cpu_window)
            cpu = (cpu_seconds(proc.pid) - before) / cpu_window * 100.0
        watcher.stop()
        return (mapped - start) / 1e6, (docked - start) / 1e6, rss / 1024.0, cpu


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--cpu-runs", type=int, default=3)
    ap.add_argument("--cpu-seconds", type=float, default=60.0)
    ap.add_argument("--tray-only", action="store_true",
                    help="start with /m: the window is shown, then hidden to the tray")
    args = ap.parse_args()
    xwatch = build_xwatch(os.path.abspath(args.build))

    maps, docks, rsss, cpus = [], [], [], []
    for i in range(args.runs):
        window = args.cpu_seconds if i < args.cpu_runs else 0
        m, d, r, c = one_run(args.build, xwatch, window, args.tray_only)
        maps.append(m)
        docks.append(d)
        rsss.append(r)
        if c is not None:
            cpus.append(c)
        print(f"run {i + 1}: window mapped {m:.0f} ms, tray icon docked {d:.0f} ms, "
              f"RSS {r:.1f} MiB" + (f", CPU {c:.4f}% of one core" if c is not None else ""),
              flush=True)

    print()
    print(f"median window mapped:   {statistics.median(maps):.0f} ms   (goal: 150 ms)")
    print(f"median tray icon docked: {statistics.median(docks):.0f} ms")
    print(f"median resident memory: {statistics.median(rsss):.1f} MiB (goal: under 40 MiB)")
    if cpus:
        print(f"median CPU while activated: {statistics.median(cpus):.4f}% of one core over "
              f"{args.cpu_seconds:.0f} s (goal: under 0.05%)")


if __name__ == "__main__":
    main()
