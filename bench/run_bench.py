#!/usr/bin/env python3
"""Start-up time, memory and idle CPU of HaltBox under Xvfb with a tray host.

For each run it starts HaltBox on a desktop of its own (see tests/e2e/harness.py) and reports:
  - the time from the start of the process to its main window being mapped,
  - the time from the start to its tray icon being docked in the tray host,
  - the resident memory a few seconds after the start,
  - the CPU time used over a measuring window while Automatic Termination is activated.
Medians over the runs are printed at the end. Usage:
  bench/run_bench.py [--build build] [--runs 5] [--cpu-seconds 60] [--cpu-runs 3] [--tray-only]
                     [--lang de_DE.UTF-8] [--floor]
    --lang starts HaltBox in that locale (its catalogues and Qt's own loaded); C.UTF-8 otherwise,
    which loads the Linux English catalogue. --floor also starts a bare Qt window (qt_floor.cpp,
    "idle") as many times, for the floor under any Qt window: its time to mapped and its memory.

  bench/run_bench.py --timing [--runs 20] [--parallel 5] [--busy]
    How late after their moments the warning window is mapped and the exit request reaches the
    mock logind, over --runs start-up activations hidden in the tray ("/ata /m", the warning one
    minute before). Runs overlap, --parallel desktops at a time, their moments 3 s apart, so each
    moment falls while the other programs wait. --busy keeps both cores busy with spinning
    processes throughout. The exit request is timed by the mock's own log (wall clock, to the
    millisecond), the warning by the X server's map event of its window.

  bench/run_bench.py --waiting [--seconds 60] [--runs N] [--beside OTHER_BUILD] [--floor]
    While activated and waiting (once hidden in the tray, once with the window shown), per minute:
    the wake-ups of the main thread (its voluntary context switches), the system calls of the
    whole process (strace -c -f, attached for the window) and the CPU time of the whole process.
    --beside measures another build on a desktop of its own at the same time, so that both see
    the same load; --floor measures bare Qt windows (bench/qt_floor.cpp: one that wakes each second,
    one that sets a label each second, with and without MIT-SHM) shown beside them, for the floor
    under any Qt window that changes each second. With either (or --runs), medians are printed.

  bench/run_bench.py --clearing [--files 20000] [--runs 5]
    Folder clearing of one folder of --files files (from the job's start to its end, without the
    start delay) beside `find DIR -maxdepth 1 ! -type d -delete` on as many files, in temporary
    folders; builds and runs bench/clearing_bench.cpp.
"""

import argparse
import contextlib
import os
import statistics
import subprocess
import sys
import threading
import time
import datetime

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from harness import Desktop, HarnessError, wait_until  # noqa: E402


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


def thread_cpu(pid):
    """Each thread's CPU time so far, in nanoseconds (schedstat)."""
    counts = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        with contextlib.suppress(FileNotFoundError, ProcessLookupError):  # the thread ended meanwhile
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                counts[tid] = int(f.read().split()[0])
    return counts


def grown(before, after):
    """How much the per-thread counts grew: a thread that ended meanwhile drops out (a pool thread
    that expires, idle), one that started counts whole."""
    return sum(n - before.get(t, 0) for t, n in after.items())


def activation_values(seconds_ahead):
    """Start-up settings for an activation far enough ahead not to fire during the run."""
    moment = datetime.datetime.now() + datetime.timedelta(seconds=seconds_ahead)
    return {"sttexa": 1, "stdusd": 1, "stddda": moment.day, "stddmo": moment.month,
            "stddyr": moment.year, "stthou": moment.hour, "sttmin": moment.minute,
            "sttsec": moment.second, "swmsen": 0, "sctdwn": 1, "conQ": 0}


def one_run(build, xwatch, cpu_window, tray_only, lang):
    with started_desktop(build) as desk:
        desk.set_values(activation_values(24 * 3600))
        desk.env["LANG"] = lang
        desk.env.pop("LC_ALL", None)
        desk.env.pop("LC_MESSAGES", None)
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
            before = thread_cpu(proc.pid)
            time.sleep(cpu_window)
            cpu = grown(before, thread_cpu(proc.pid)) / 1e9 / cpu_window * 100.0
        watcher.stop()
        return (mapped - start) / 1e6, (docked - start) / 1e6, rss / 1024.0, cpu


def floor_start_run(build, xwatch, lang):
    """A bare Qt window that does nothing (qt_floor.cpp, "idle"): time to mapped and memory."""
    with started_desktop(build) as desk:
        env = {**desk.env, "LANG": lang}
        watcher = Watcher(xwatch, env)
        start = time.monotonic_ns()
        proc = desk._spawn([os.path.join(os.path.abspath(build), "haltbox_qt_floor"), "idle"],
                           env=env)
        mapped = wait_until(lambda: watcher.first("map", "haltbox_qt_floor", start), 30,
                            "the floor's window")
        time.sleep(3)
        rss = rss_kib(proc.pid)
        watcher.stop()
        return (mapped - start) / 1e6, rss / 1024.0


# ------------------------------------------------------------------ timing of the moments

def spin(stop):
    """Keeps one core busy until stop is set (a child process)."""
    while not stop.is_set():
        pass


@contextlib.contextmanager
def started_desktop(build, tries=3):
    """A desktop that has started; a loaded machine now and then fails to start its tray host in
    time, which is no measurement of HaltBox: try again."""
    for attempt in range(tries):
        desk = Desktop(build)
        try:
            desk.__enter__()
            break
        except HarnessError as e:
            if attempt == tries - 1:
                raise
            print(f"(the desktop did not start: {e}; once more)", flush=True)
    try:
        yield desk
    finally:
        desk.close()


# The logind call that each measured action ends in, and the stored values that choose it.
TIMED_ACTIONS = {"exit": ("Terminate", {"sttype": 0, "sttypf": 1}),
                 "suspend": ("Suspend", {"sttype": 3, "stactn": 1})}


def timing_run(build, xwatch, index, lead, action="exit"):
    """One start-up activation hidden in the tray; returns (warning late s, request late s)."""
    method, type_values = TIMED_ACTIONS[action]
    with started_desktop(build) as desk:
        # The moment on a whole second, `lead` seconds ahead; the warning one minute before it.
        moment = (datetime.datetime.now() + datetime.timedelta(seconds=lead)).replace(microsecond=0)
        warning = moment - datetime.timedelta(minutes=1)
        values = {"sttexa": 1, "stdusd": 1, "sctdwn": 1, "sdeaca": 1, "swmsen": 1, "swmsmi": 1,
                  "conQ": 0}
        values.update(type_values)
        values.update({"stddda": moment.day, "stddmo": moment.month, "stddyr": moment.year,
                       "stthou": moment.hour, "sttmin": moment.minute, "sttsec": moment.second})
        desk.set_values(values)
        watcher = Watcher(xwatch, desk.env)
        proc = desk.start_haltbox("/ata", "/m", "/ns")
        # The monotonic clock of the X watcher against the wall clock of the moments.
        offset = time.time() - time.monotonic()
        warning_ns = (warning.timestamp() - offset) * 1e9
        mapped = wait_until(lambda: watcher.first("map", "haltbox", warning_ns - 5e8),
                            lead + 20, f"run {index}: the warning window")
        # The warning asks logind for its inhibitors first: the request is the call of `method`.
        wait_until(lambda: any(call.split(" ")[0] == method for call in desk.logind_calls()), lead + 20,
                   f"run {index}: the {action} request")
        with open(desk.logind_log) as f:
            stamp = next(float(line.split()[0]) for line in f
                         if line.split()[1:2] == [method])
        if action == "exit":
            proc.wait(timeout=20)
        else:
            # A suspended session goes on: the program still runs, and is ended here.
            if proc.poll() is not None:
                raise RuntimeError(f"run {index}: the program ended after the {action} request")
            proc.terminate()
            proc.wait(timeout=20)
        watcher.stop()
        return (mapped - warning_ns) / 1e9, stamp - moment.timestamp()


def timing(args, xwatch):
    import multiprocessing
    from concurrent.futures import ThreadPoolExecutor

    stop = multiprocessing.Event()
    spinners = []
    if args.busy:
        spinners = [multiprocessing.Process(target=spin, args=(stop,)) for _ in range(os.cpu_count() or 2)]
        for p in spinners:
            p.start()
    try:
        results = []
        with ThreadPoolExecutor(max_workers=args.parallel) as pool:
            futures = []
            for i in range(args.runs):
                # Staggered: run i's moment is 3 s after run i-1's within a batch.
                lead = 75 + 3 * (i % args.parallel)
                futures.append(pool.submit(timing_run, args.build, xwatch, i + 1, lead, args.action))
            for i, f in enumerate(futures):
                w, e = f.result()
                results.append((w, e))
                print(f"run {i + 1}: warning mapped {w * 1000:+.1f} ms, {args.action} request "
                      f"{e * 1000:+.1f} ms after its moment", flush=True)
    finally:
        stop.set()
        for p in spinners:
            p.join()
    warns = [w for w, _ in results]
    exits = [e for _, e in results]
    load = "both cores busy" if args.busy else "idle"
    print()
    print(f"{len(results)} runs, {load}:")
    print(f"  warning mapped after W: median {statistics.median(warns) * 1000:.1f} ms, "
          f"max {max(warns) * 1000:.1f} ms (goal: every run within 50 ms)")
    print(f"  {args.action} request after T: median {statistics.median(exits) * 1000:.1f} ms, "
          f"max {max(exits) * 1000:.1f} ms (goal: every run within 50 ms)")


# ------------------------------------------------------------------ work while waiting

def voluntary_switches(pid, tid):
    with open(f"/proc/{pid}/task/{tid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


def thread_switches(pid):
    """Each thread's voluntary switches so far."""
    counts = {}
    for t in os.listdir(f"/proc/{pid}/task"):
        with contextlib.suppress(FileNotFoundError, ProcessLookupError):
            counts[t] = voluntary_switches(pid, t)
    return counts


def strace_counts(pid, seconds, out):
    """Attaches strace -c -f to every thread for `seconds`; returns the total system calls."""
    tids = os.listdir(f"/proc/{pid}/task")
    args = ["strace", "-c", "-f", "-o", out]
    for t in tids:
        args += ["-p", t]
    tracer = subprocess.Popen(args, stderr=subprocess.DEVNULL)
    time.sleep(seconds)
    tracer.send_signal(2)
    tracer.wait(timeout=30)
    if os.environ.get("HALTBOX_BENCH_KEEP_STRACE"):
        print(open(out).read())
    total = 0
    with open(out) as f:
        for line in f:
            parts = line.split()
            if parts and parts[-1] == "total":
                total = int(parts[3]) if len(parts) >= 5 else int(parts[2])
    return total


def measure_waiting(pid, seconds, tmp):
    # Untraced first: a tracer stops the threads at every system call, which counts as switches.
    v0 = voluntary_switches(pid, pid)
    all0 = thread_switches(pid)
    c0 = thread_cpu(pid)
    time.sleep(seconds)
    v1 = voluntary_switches(pid, pid)
    all1 = thread_switches(pid)
    c1 = thread_cpu(pid)
    calls = strace_counts(pid, seconds, os.path.join(tmp, "strace.txt"))
    per_min = 60.0 / seconds
    return {"main thread wake-ups": (v1 - v0) * per_min,
            "all threads' wake-ups": grown(all0, all1) * per_min,
            "CPU ms": grown(c0, c1) / 1e6 * per_min, "system calls": calls * per_min}


def waiting_run(build, seconds, hidden):
    with started_desktop(build) as desk:
        desk.set_values(activation_values(24 * 3600))
        proc = desk.start_haltbox("/ata", "/ns", *(["/m"] if hidden else []))
        wait_until(desk.tray_icon_window, 30, "the tray icon")
        time.sleep(10)  # past the start-up: the steady state
        return measure_waiting(proc.pid, seconds, desk.tmp)


FLOORS = {"Qt floor: a timer": ("timer", {}), "Qt floor: a label": ("label", {}),
          "Qt floor: a label, no MIT-SHM": ("label", {"QT_XCB_NO_MITSHM": "1"})}


def floor_run(build, seconds, name):
    """A bare Qt window on a desktop of its own (see qt_floor.cpp)."""
    mode, extra = FLOORS[name]
    with started_desktop(build) as desk:
        proc = desk._spawn([os.path.join(os.path.abspath(build), "haltbox_qt_floor"), mode],
                           env={**desk.env, **extra})
        wait_until(lambda: desk.find_windows("Qt floor"), 30, "the floor's window")
        time.sleep(10)
        return measure_waiting(proc.pid, seconds, desk.tmp)


def waiting(args):
    """Each run measures the build (and the one beside it, and the Qt floors, at the same time)
    hidden, then shown."""
    builds = [("this build", args.build)] + ([("beside", args.beside)] if args.beside else [])
    floors = list(FLOORS) if args.floor else []
    if floors:
        subprocess.run(["cmake", "--build", args.build, "--target", "haltbox_qt_floor"], check=True,
                       stdout=subprocess.DEVNULL)
    results = {}
    runs = args.runs if args.beside or args.floor or args.runs != 5 else 1
    for run in range(runs):
        for hidden in (True, False):
            where = "hidden in the tray" if hidden else "window shown"
            jobs = [(name, lambda b=b: waiting_run(b, args.seconds, hidden)) for name, b in builds]
            if not hidden:
                jobs += [(name, lambda n=name: floor_run(args.build, args.seconds, n)) for name in floors]
            out, failures = {}, []

            def measure(name, job):
                try:
                    out[name] = job()
                except Exception as e:  # reported after every one has ended
                    failures.append(f"{name}: {e!r}")

            threads = [threading.Thread(target=measure, args=j) for j in jobs]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            if failures:
                sys.exit("the measurement failed: " + "; ".join(failures))
            for name, _ in jobs:
                results.setdefault((name, where), []).append(out[name])
                print(f"run {run + 1}, {name}, {where}, per minute: "
                      + ", ".join(f"{k} {v:.1f}" for k, v in out[name].items()), flush=True)
    if runs > 1:
        print()
        for (name, where), figures in results.items():
            print(f"median, {name}, {where}, per minute: " + ", ".join(
                f"{k} {statistics.median(f[k] for f in figures):.1f}" for k in figures[0]))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--cpu-runs", type=int, default=3)
    ap.add_argument("--cpu-seconds", type=float, default=60.0)
    ap.add_argument("--tray-only", action="store_true",
                    help="start with /m: the window is shown, then hidden to the tray")
    ap.add_argument("--timing", action="store_true",
                    help="how late the warning and the exit request come after their moments")
    ap.add_argument("--parallel", type=int, default=5, help="with --timing: desktops at a time")
    ap.add_argument("--busy", action="store_true", help="with --timing: keep every core busy")
    ap.add_argument("--action", choices=sorted(TIMED_ACTIONS), default="exit",
                    help="with --timing: the request measured (the session's exit, or a suspend)")
    ap.add_argument("--waiting", action="store_true",
                    help="wake-ups, system calls and CPU per minute while waiting")
    ap.add_argument("--seconds", type=float, default=60.0, help="with --waiting: the window")
    ap.add_argument("--beside", help="with --waiting: another build, measured at the same time")
    ap.add_argument("--floor", action="store_true",
                    help="with --waiting: bare Qt windows too, measured at the same time, shown")
    ap.add_argument("--clearing", action="store_true",
                    help="folder clearing beside find -delete, on --files files")
    ap.add_argument("--files", type=int, default=20000, help="with --clearing: files in the folder")
    ap.add_argument("--lang", default="C.UTF-8", help="the locale HaltBox starts in")
    args = ap.parse_args()
    if args.clearing:
        build = os.path.abspath(args.build)
        subprocess.run(["cmake", "--build", build, "--target", "haltbox_clearing_bench"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run([os.path.join(build, "haltbox_clearing_bench"), str(args.files),
                        str(args.runs)], check=True)
        return
    xwatch = build_xwatch(os.path.abspath(args.build))
    if args.timing:
        timing(args, xwatch)
        return
    if args.waiting:
        waiting(args)
        return

    maps, docks, rsss, cpus = [], [], [], []
    for i in range(args.runs):
        window = args.cpu_seconds if i < args.cpu_runs else 0
        m, d, r, c = one_run(args.build, xwatch, window, args.tray_only, args.lang)
        maps.append(m)
        docks.append(d)
        rsss.append(r)
        if c is not None:
            cpus.append(c)
        print(f"run {i + 1}: window mapped {m:.0f} ms, tray icon docked {d:.0f} ms, "
              f"RSS {r:.1f} MiB" + (f", CPU {c:.4f}% of one core" if c is not None else ""),
              flush=True)

    floor_maps, floor_rsss = [], []
    if args.floor:
        subprocess.run(["cmake", "--build", os.path.abspath(args.build), "--target",
                        "haltbox_qt_floor"], check=True, stdout=subprocess.DEVNULL)
        for i in range(args.runs):
            m, r = floor_start_run(args.build, xwatch, args.lang)
            floor_maps.append(m)
            floor_rsss.append(r)
            print(f"bare Qt window {i + 1}: mapped {m:.0f} ms, RSS {r:.1f} MiB", flush=True)

    print()
    print(f"locale: {args.lang}")
    print(f"median window mapped:   {statistics.median(maps):.0f} ms   (goal: 150 ms)")
    print(f"median tray icon docked: {statistics.median(docks):.0f} ms")
    print(f"median resident memory: {statistics.median(rsss):.1f} MiB (goal: under 40 MiB)")
    if floor_maps:
        print(f"bare Qt window, median: mapped {statistics.median(floor_maps):.0f} ms, "
              f"{statistics.median(floor_rsss):.1f} MiB resident")
    if cpus:
        print(f"median CPU while activated: {statistics.median(cpus):.4f}% of one core over "
              f"{args.cpu_seconds:.0f} s (goal: under 0.05%)")


if __name__ == "__main__":
    main()
