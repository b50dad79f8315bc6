#!/usr/bin/python3
"""Opens the built help file HaltBox.chm in a help reader under Xvfb and looks at it.

Usage: help_reader_test.py BUILD_DIR [READER]    (READER: kchmviewer, the one the package recommends)

The reader runs with a home, configuration and runtime folders of its own in a temporary folder and
without any D-Bus bus. The check waits (with a deadline) for the reader's window, then reads
screenshots of it with tesseract until it sees the rendered start page: the heading "HaltBox Help",
its "Topics", and the contents with "The main window". A page shown as its HTML source ("<html",
"<!DOCTYPE", "href=") fails. The last screenshot is kept as BUILD_DIR/help-reader.png.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

WINDOW_DEADLINE = 40
PAGE_DEADLINE = 60
SOURCE_MARKS = ["<html", "doctype", "content-type", "href=", "</h1>", "<li>", "<p>"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(predicate, deadline, interval=0.2):
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    return None


def main():
    build = os.path.abspath(sys.argv[1])
    reader = sys.argv[2] if len(sys.argv) > 2 else "kchmviewer"
    chm = os.path.join(build, "HaltBox.chm")
    if not os.path.isfile(chm):
        fail("no help file at " + chm)
    for program in (reader, "Xvfb", "xdotool", "import", "tesseract"):
        if shutil.which(program) is None:
            fail(f"{program} is not installed (scripts/setup.sh installs it)")

    with tempfile.TemporaryDirectory(prefix="haltbox-help-") as tmp:
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": tmp, "LANG": "C.UTF-8",
               "XDG_CONFIG_HOME": os.path.join(tmp, "config"), "XDG_DATA_HOME": os.path.join(tmp, "data"),
               "XDG_CACHE_HOME": os.path.join(tmp, "cache"), "XDG_RUNTIME_DIR": os.path.join(tmp, "run"),
               # No bus at all: the reader never talks to the machine's buses.
               "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(tmp, "no-bus"),
               "DBUS_SYSTEM_BUS_ADDRESS": "unix:path=" + os.path.join(tmp, "no-bus")}
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp"], pass_fds=[write_end], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        procs = [xvfb]
        try:
            with os.fdopen(read_end) as f:
                number = f.readline().strip()
            if not number:
                fail("Xvfb did not start")
            env["DISPLAY"] = ":" + number
            log = open(os.path.join(tmp, "reader.log"), "w")
            procs.append(subprocess.Popen([reader, chm], env=env, cwd=tmp, stdout=log, stderr=log))

            def window():
                if procs[-1].poll() is not None:
                    fail(f"{reader} ended with {procs[-1].returncode} before showing its window")
                out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "HaltBox"], env=env,
                                     capture_output=True, text=True).stdout.split()
                return out[0] if out else None

            wid = wait_for(window, WINDOW_DEADLINE)
            if wid is None:
                fail(f"{reader} showed no window named HaltBox within {WINDOW_DEADLINE} s")
            shot = os.path.join(build, "help-reader.png")
            seen = {"text": ""}

            def rendered():
                subprocess.run(["import", "-window", "root", shot], env=env, check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                text = subprocess.run(["tesseract", shot, "-"], capture_output=True, text=True).stdout
                seen["text"] = text
                lower = text.lower()
                if any(mark in lower for mark in SOURCE_MARKS):
                    fail("the reader shows the page's HTML source:\n" + text)
                flat = re.sub(r"\s+", " ", text)
                return all(words in flat for words in ("HaltBox Help", "Topics", "The main window"))

            if not wait_for(rendered, PAGE_DEADLINE, interval=1.0):
                fail(f"the start page was not seen rendered within {PAGE_DEADLINE} s; OCR read:\n"
                     + seen["text"])
            print(f"{reader} shows the help file rendered (screenshot {shot})")
        finally:
            for p in reversed(procs):
                if p.poll() is None:
                    p.terminate()
                    try:
                        p.wait(timeout=10)
                    except subprocess.TimeoutExpired:
                        p.kill()
                        p.wait()


if __name__ == "__main__":
    main()
