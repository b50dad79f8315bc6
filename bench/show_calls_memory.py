#!/usr/bin/python3
"""Memory of HaltBox under bursts of Show calls on the session bus.

Starts HaltBox on a desktop of its own (tests/e2e/harness.py: Xvfb, private buses), then sends
bursts of Show calls to org.morvane.HaltBox as fast as the bus takes them, without waiting for the
answers in between, and after each burst (once the program has answered a last call and its
resident memory has settled) prints the resident and the heap memory. A program that keeps
nothing per call stays level after the first burst or two. Usage:
  bench/show_calls_memory.py [--build build] [--bursts 6] [--calls 10000] [--switches "/m"]
                             [--env NAME=VALUE ...]
"""

import argparse
import os
import sys
import time

import dbus
import dbus.lowlevel

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from harness import Desktop, wait_until  # noqa: E402

NAME = "org.morvane.HaltBox"
PATH = "/org/morvane/HaltBox"


def memory_kib(pid):
    """Resident memory and the anonymous (heap) part of it, in KiB."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "RssAnon"):
                values[key] = int(rest.split()[0])
    return values["VmRSS"], values["RssAnon"]


def settled(pid, seconds=1.0, deadline=30.0):
    """Resident memory once it has stayed the same for `seconds` (or after `deadline`)."""
    end = time.monotonic() + deadline
    last, since = memory_kib(pid), time.monotonic()
    while time.monotonic() < end:
        time.sleep(0.1)
        now = memory_kib(pid)
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= seconds:
            break
    return last


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--bursts", type=int, default=6)
    parser.add_argument("--calls", type=int, default=10000)
    parser.add_argument("--switches", default="/ns")
    parser.add_argument("--env", action="append", default=[], help="NAME=VALUE for the program")
    args = parser.parse_args()

    with Desktop(args.build) as desk:
        for item in args.env:
            key, _, value = item.partition("=")
            desk.env[key] = value
        program = desk.start_haltbox(*args.switches.split())
        bus = dbus.bus.BusConnection(desk.session_bus)
        wait_until(lambda: bus.name_has_owner(NAME), 20, "the program's name on the session bus")
        time.sleep(2)
        rss, anon = settled(program.pid)
        print(f"after start: resident {rss / 1024:.1f} MiB, heap {anon / 1024:.1f} MiB", flush=True)
        for burst in range(1, args.bursts + 1):
            started = time.monotonic()
            for _ in range(args.calls):
                message = dbus.lowlevel.MethodCallMessage(NAME, PATH, NAME, "Show")
                bus.send_message(message)
            # Calls are answered in order: the answer to this one follows every call before it.
            bus.call_blocking(NAME, PATH, NAME, "Show", "", (), timeout=600)
            took = time.monotonic() - started
            rss, anon = settled(program.pid)
            print(f"burst {burst} ({args.calls} calls, {took:.1f} s): resident {rss / 1024:.1f} MiB, "
                  f"heap {anon / 1024:.1f} MiB", flush=True)
            if program.poll() is not None:
                print("the program ended", flush=True)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
