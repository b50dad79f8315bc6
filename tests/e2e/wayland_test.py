#!/usr/bin/env python3
"""End-to-end runs of the real HaltBox under a headless Wayland compositor (sway) with swaybar's
StatusNotifierItem tray, a mock logind and a mock notification server.

  wayland_test.py BUILD_DIR startup-activation   "ATA" and "M": tray item and tip, the double click
                                                 on the item, Wayland chosen by itself, one
                                                 program per session, warning dialog and
                                                 notification one minute before, exit call
  wayland_test.py BUILD_DIR screenshots DIR      pictures of the main window, the warning and the
                                                 tray

Each prints what it checked and ends with "N passed, N failed".
"""

import datetime
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import HarnessError, wait_until  # noqa: E402
from wayland_harness import WaylandDesktop  # noqa: E402
from e2e_test import Checks, moment_values  # noqa: E402

ACTIVATED_TIP = "HaltBox - Automatic Termination Activated"
MESSAGE = "Save your work: the session ends in a minute."


def activation_values(moment, lead_type=0):
    values = {"sttexa": 1, "stdusd": 1, "sctdwn": 1, "sdeaca": 1, "swmsen": 1, "swmsmi": 1,
              "swmscu": 1, "swmscm": MESSAGE, "sttype": lead_type, "sttypf": 0}
    values.update(moment_values("s", moment))
    return values


def haltbox_item(desk):
    items = [i for i in desk.tray_items() if i["tooltip"].startswith("HaltBox")]
    return items[0] if items else None


def startup_activation(build):
    c = Checks()
    with WaylandDesktop(build) as desk:
        # The warning comes one minute before the moment, which must leave the start-up time.
        moment = (datetime.datetime.now() + datetime.timedelta(seconds=66)).replace(microsecond=0)
        desk.set_values(activation_values(moment))
        proc = desk.start_haltbox("/ata", "/ns", "/m")

        item = wait_until(lambda: haltbox_item(desk), 20, "the tray item")
        c.check(item is not None, f"the icon is registered with the StatusNotifierWatcher "
                                  f"({item['item']})")
        tip = wait_until(lambda: (haltbox_item(desk) or {}).get("tooltip") == ACTIVATED_TIP
                         and ACTIVATED_TIP, 10, "the activated tip")
        c.check(tip == ACTIVATED_TIP, f"the tray tip reads {tip!r}")
        c.check(not desk.find_windows("HaltBox"), "started with \"M\": no window, only the icon")

        # The tray reports clicks as activations; two in a row are the double click, which brings
        # the window back (Double Click Termination is off after a start-up activation).
        desk.activate_item(item["item"])
        desk.activate_item(item["item"])
        main = wait_until(lambda: desk.find_windows("HaltBox"), 20, "the main window")[0]
        c.check(main["shell"] == "xdg_shell" and main["app_id"] == "example.morvane.HaltBox",
                f"a double click on the item shows the main window, a Wayland window of its own "
                f"(shell {main['shell']}, app_id {main['app_id']})")

        # A second start in the session: it shows the first one's window and ends.
        second = desk.start_haltbox("/ata", log="second.log")
        try:
            rc = second.wait(timeout=20)
        except subprocess.TimeoutExpired:
            rc = None
        lines = desk.log("second.log").strip().splitlines()
        c.check(rc == 0 and lines[-1:] == ["HaltBox is already running in this session; its window "
                                           "has been shown."],
                f"a second start ends at once with one line (exit code {rc}): {lines[-1:]}")
        c.check(len(desk.find_windows("HaltBox")) == 1 and len(desk.tray_items()) == 1,
                "still one main window and one tray item")

        warning_at = moment - datetime.timedelta(minutes=1)
        warning = wait_until(lambda: desk.find_windows("HaltBox - WARNING"),
                             (warning_at - datetime.datetime.now()).total_seconds() + 10,
                             "the warning window")[0]
        seen = datetime.datetime.now()
        c.check(abs((seen - warning_at).total_seconds()) < 2.5,
                f"the window \"HaltBox - WARNING\" is mapped one minute before ({seen:%H:%M:%S} "
                f"for {warning_at:%H:%M:%S})")
        c.check(wait_until(lambda: any(w["focused"] for w in desk.find_windows("HaltBox - WARNING")),
                           5, "the warning to take the focus"),
                "the warning is shown and activated")

        notes = wait_until(desk.notifications, 10, "the notification")
        replaces, summary, body, hints = notes[0]
        c.check(summary == "HaltBox - WARNING" and body.startswith("HaltBox is logging off the desktop session at ")
                and body.endswith("\n" + MESSAGE) and int(hints.get("urgency", -1)) == 2,
                f"the notification server receives the warning: {summary!r}, {body!r}, "
                f"urgency {int(hints.get('urgency', -1))}")

        # The dialog closes itself after its countdown; the notification is replaced, quietly.
        notes = wait_until(lambda: len(desk.notifications()) >= 2 and desk.notifications(), 20,
                           "the notification's replacement")
        c.check(notes[1][0] != 0 and notes[1][1:3] == notes[0][1:3]
                and int(notes[1][3].get("urgency", -1)) == 1,
                f"when the dialog's countdown ends the notification is replaced at normal urgency "
                f"(replaces {notes[1][0]})")
        c.check(not desk.find_windows("HaltBox - WARNING"), "the warning dialog has closed")

        wait_until(lambda: "Terminate" in desk.logind_calls(),
                   (moment - datetime.datetime.now()).total_seconds() + 10, "the exit call")
        called = datetime.datetime.now()
        # The warning asks once which programs hold inhibitors; then the exit itself.
        c.check(desk.logind_calls() == ["ListInhibitors", "Terminate"],
                f"logind lists the inhibitors for the warning, then receives Session.Terminate: "
                f"{desk.logind_calls()}")
        c.check(-0.5 < (called - moment).total_seconds() < 2.5,
                f"at the moment ({called:%H:%M:%S.%f} for {moment:%H:%M:%S})")
        c.program_ended(proc)
    return c.summary()


def screenshots(build, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    c = Checks()
    with WaylandDesktop(build) as desk:
        moment = (datetime.datetime.now() + datetime.timedelta(seconds=70)).replace(microsecond=0)
        values = activation_values(moment, lead_type=1)
        values.update({"snamee": 1, "snamen": "Alex"})
        desk.set_values(values)
        proc = desk.start_haltbox("/ata", "/ns")
        main = wait_until(lambda: desk.find_windows("HaltBox"), 20, "the main window")[0]
        wait_until(lambda: (haltbox_item(desk) or {}).get("tooltip") == ACTIVATED_TIP, 20,
                   "the tray item")
        time.sleep(1.5)  # let the window and the bar draw before the picture
        r = main["rect"]
        path = os.path.join(out_dir, "wayland-main-window.png")
        desk.screenshot(path, (r["x"], r["y"] - 24, r["width"], r["height"] + 24))
        c.check(os.path.exists(path), f"saved {path}")
        path = os.path.join(out_dir, "wayland-tray.png")
        desk.screenshot(path, (1120, 0, 160, 24), scale=3)  # swaybar's tray, at the right
        c.check(os.path.exists(path), f"saved {path}")
        warning = wait_until(lambda: desk.find_windows("HaltBox - WARNING"), 30, "the warning")[0]
        time.sleep(1.5)
        r = warning["rect"]
        path = os.path.join(out_dir, "wayland-warning.png")
        desk.screenshot(path, (r["x"], r["y"] - 24, r["width"], r["height"] + 24))
        c.check(os.path.exists(path), f"saved {path}")
        path = os.path.join(out_dir, "wayland-desktop.png")
        desk.screenshot(path)
        c.check(os.path.exists(path), f"saved {path}")
        proc.terminate()
        proc.wait()
    return c.summary()


def main():
    build, scenario = sys.argv[1], sys.argv[2]
    try:
        if scenario == "startup-activation":
            return startup_activation(build)
        if scenario == "screenshots":
            return screenshots(build, sys.argv[3])
    except HarnessError as e:
        print(f"FAILED {e}")
        print("0 passed, 1 failed")
        return 1
    print(f"unknown scenario {scenario}")
    return 2


if __name__ == "__main__":
    sys.exit(main())
