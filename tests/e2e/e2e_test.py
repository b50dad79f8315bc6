#!/usr/bin/env python3
"""End-to-end runs of the real HaltBox under Xvfb with a tray host and a mock logind.

  e2e_test.py BUILD_DIR startup-activation   "ATA": tray tip, warning one minute before, exit call
  e2e_test.py BUILD_DIR double-click         Double Click Termination from the tray icon
  e2e_test.py BUILD_DIR damaged-store        "ATA" with an unreadable store: the notice, no exit
                                             call, and each termination signal ends it in order
  e2e_test.py BUILD_DIR single-instance      a second start shows the first one's window and ends;
                                             the window's class is the desktop entry's
  e2e_test.py BUILD_DIR summer-time-spring   "ATA" at a date and time, under a time zone whose
                                             clocks jump forward between the start and the moment
  e2e_test.py BUILD_DIR summer-time-autumn   "ATA" some minutes after start-up, under a time zone
                                             whose clocks go back in between
  e2e_test.py BUILD_DIR folder-clearing      "ATA" with folder clearing: the window, the files
                                             gone, links and subfolders kept, the exit call, a
                                             clean end
  e2e_test.py BUILD_DIR disk-ejection        "ATA" hidden in the tray ("M") with disk ejection of
                                             a removable drive of a mock UDisks2: unmount, then
                                             eject, the exit call, a clean end
  e2e_test.py BUILD_DIR session-calls        the commands and second starts against a program
                                             that hangs (SIGSTOP), a bus name held by another
                                             program, two commands at once, and system settings
                                             files that are FIFOs
  e2e_test.py BUILD_DIR backstop             the policy's backstop (haltbox-enforce, its clock pinned)
                                             against the same logind: a session whose HaltBox was
                                             killed before the moment is still ended, one that
                                             HaltBox ended is left alone, and --status asks the
                                             session's HaltBox
  e2e_test.py BUILD_DIR snooze               "ATA" with snoozes allowed: "Snooze 1 min" in the
                                             warning window moves the moment (--status), and the
                                             exit call comes at the new moment, not the old one
  e2e_test.py BUILD_DIR dry-run              --dry-run before an activation, beside a running
                                             program: the report, and nothing changed (the store,
                                             the folder's files, the program's state, no exit call)
  e2e_test.py BUILD_DIR screenshots DIR      pictures of the main window in both views

Each prints what it checked and ends with "N passed, N failed".
"""

import datetime
import math
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

import dbus

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import Desktop, HarnessError, mock_calls, wait_until  # noqa: E402

KEY = r"HKCU\Software\Morvane\HaltBox"


class Checks(harness.Checks):
    def program_ended(self, proc):
        try:
            rc = proc.wait(timeout=10)
            return self.check(rc == 0, f"the program ends (exit code {rc})")
        except subprocess.TimeoutExpired:
            return self.check(False, "the program ends")


def moment_values(prefix, moment):
    names = {"s": ("stddda", "stddmo", "stddyr", "stthou", "sttmin", "sttsec"),
             "a": ("atddda", "atddmo", "atddyr", "atthou", "attmin", "attsec")}[prefix]
    parts = (moment.day, moment.month, moment.year, moment.hour, moment.minute, moment.second)
    return dict(zip(names, parts))


def read_tray_tip(desk, icon):
    """Hovers over the tray icon and reads its tip from the screen."""
    x, y, w, h = desk.geometry(icon)
    desk.x("xdotool", "mousemove", str(x + w // 2), str(y + h // 2))
    shot = os.path.join(desk.tmp, "tip.png")

    def tip_window():
        for wid in desk.x("xdotool", "search", "--onlyvisible", "--class", "haltbox",
                          check=False).split():
            gx, gy, gw, gh = desk.geometry(wid)
            if gh < 40 and gw > 60 and gy > y:  # a tooltip below the tray icon
                return gx, gy, gw, gh
        return None

    gx, gy, gw, gh = wait_until(tip_window, 10, "the tray tip")
    time.sleep(0.3)
    desk.x("import", "-window", "root", "-crop", f"{gw}x{gh}+{gx}+{gy}", "+repage",
           "-resize", "300%", "-colorspace", "Gray", shot)
    text = subprocess.run(["tesseract", shot, "-", "--psm", "7"], capture_output=True,
                          text=True).stdout.strip()
    desk.x("xdotool", "mousemove", "600", "600")
    return text


def startup_activation(build):
    c = Checks()
    with Desktop(build) as desk:
        lead = 70
        moment = (datetime.datetime.now() + datetime.timedelta(seconds=lead)).replace(microsecond=0)
        values = {"sttexa": 1, "stdusd": 1, "sctdwn": 1, "sdeaca": 1, "swmsen": 1, "swmsmi": 1,
                  "sttype": 0, "sttypf": 0}
        values.update(moment_values("s", moment))
        desk.set_values(values)
        proc = desk.start_haltbox("/ata", "/ns")

        icon = wait_until(desk.tray_icon_window, 20, "the tray icon to dock")
        c.check(icon is not None, "the tray icon docks in the tray host")
        tip = read_tray_tip(desk, icon)
        c.check(tip == "HaltBox - Automatic Termination Activated",
                f"the tray tip reads {tip!r}")

        warning_at = moment - datetime.timedelta(minutes=1)
        wait_until(lambda: desk.find_windows("HaltBox - WARNING"),
                   (warning_at - datetime.datetime.now()).total_seconds() + 10,
                   "the warning window")
        seen = datetime.datetime.now()
        c.check(abs((seen - warning_at).total_seconds()) < 2.5,
                f"the window \"HaltBox - WARNING\" appears one minute before ({seen:%H:%M:%S} "
                f"for {warning_at:%H:%M:%S})")

        wait_until(lambda: session_acts(desk), (moment - datetime.datetime.now()).total_seconds() + 10,
                   "the exit call")
        called = datetime.datetime.now()
        # The warning asks once which programs hold inhibitors; then the exit itself.
        c.check(desk.logind_calls() == ["ListInhibitors", "Terminate"],
                f"logind lists the inhibitors for the warning, then receives Session.Terminate: "
                f"{desk.logind_calls()}")
        c.check(-0.5 < (called - moment).total_seconds() < 2.5,
                f"at the moment ({called:%H:%M:%S.%f} for {moment:%H:%M:%S})")
        c.program_ended(proc)
    return c.summary()


def status_values(desk):
    rc, out, _ = haltbox_command(desk, "--status")
    return rc, dict(line.split("=", 1) for line in out.splitlines() if "=" in line)


def snooze(build):
    c = Checks()
    with Desktop(build) as desk:
        lead = 65
        moment = (datetime.datetime.now() + datetime.timedelta(seconds=lead)).replace(microsecond=0)
        values = {"sttexa": 1, "stdusd": 1, "sctdwn": 1, "sdeaca": 1, "swmsen": 1, "swmsmi": 1,
                  "sttype": 0, "sttypf": 0, "ssnzen": 1, "ssnzmi": 1, "ssnzcn": 2}
        values.update(moment_values("s", moment))
        desk.set_values(values)
        proc = desk.start_haltbox("/ata", "/ns")
        wait_until(desk.tray_icon_window, 20, "the tray icon to dock")

        warning_at = moment - datetime.timedelta(minutes=1)
        warning = wait_until(lambda: desk.find_windows("HaltBox - WARNING"),
                             (warning_at - datetime.datetime.now()).total_seconds() + 10,
                             "the warning window")
        rc, status = status_values(desk)
        c.check(rc == 0 and status.get("snoozes") == "0", f"--status: no snooze yet ({status})")
        # "Snooze 1 min" lies right of "Close", at the foot of the window.
        x, y, w, h = desk.geometry(warning[0])
        desk.x("xdotool", "mousemove", str(x + w * 4515 // 5175), str(y + h * 3787 // 4095),
               "click", "1")
        gone = wait_until(lambda: not desk.find_windows("HaltBox - WARNING"), 10,
                          "the warning window to close")
        c.check(gone, "the snooze button closes the warning window")
        new_moment = moment + datetime.timedelta(minutes=1)
        rc, status = status_values(desk)
        c.check(rc == 0 and status.get("snoozes") == "1", f"--status counts one snooze ({status})")
        c.check(status.get("moment", "").startswith(new_moment.strftime("%Y-%m-%dT%H:%M:%S")),
                f"--status shows the moment a minute later ({status.get('moment')} for "
                f"{new_moment:%H:%M:%S})")

        # The old moment passes without a request; the warning opens again a minute before the new.
        wait_until(lambda: desk.find_windows("HaltBox - WARNING"),
                   (moment - datetime.datetime.now()).total_seconds() + 10, "the warning again")
        seen = datetime.datetime.now()
        c.check(abs((seen - moment).total_seconds()) < 2.5,
                f"the warning opens again a minute before the new moment ({seen:%H:%M:%S})")
        # Each opening of the warning asks which programs hold inhibitors; nothing ends the session.
        c.check(session_acts(desk) == [], f"no exit call at the old moment: {desk.logind_calls()}")

        wait_until(lambda: session_acts(desk), (new_moment - datetime.datetime.now()).total_seconds() + 10,
                   "the exit call")
        called = datetime.datetime.now()
        c.check(session_acts(desk) == ["Terminate"] and desk.logind_calls()[-1] == "Terminate",
                f"logind receives Session.Terminate: {desk.logind_calls()}")
        c.check(-0.5 < (called - new_moment).total_seconds() < 2.5,
                f"at the new moment ({called:%H:%M:%S.%f} for {new_moment:%H:%M:%S})")
        c.program_ended(proc)
    return c.summary()


def double_click(build):
    c = Checks()
    with Desktop(build) as desk:
        tomorrow = (datetime.datetime.now() + datetime.timedelta(days=1)).replace(hour=12, minute=0,
                                                                                 second=0)
        values = {"adcten": 1, "conDCT": 0, "conATA": 0, "atdusd": 1, "attype": 1, "attypf": 1}
        values.update(moment_values("a", tomorrow))
        desk.set_values(values)
        proc = desk.start_haltbox("/ns")
        window = wait_until(lambda: desk.find_windows("HaltBox"), 20, "the main window")[0]
        icon = wait_until(desk.tray_icon_window, 20, "the tray icon to dock")

        # "&Activate" sits at the left of the button row.
        desk.x("xdotool", "mousemove", "--window", window, "64", "324", "click", "1")
        tip = read_tray_tip(desk, icon)
        c.check(tip == "HaltBox - Automatic Termination Activated",
                f"activated by the button; the tray tip reads {tip!r}")

        x, y, w, h = desk.geometry(icon)
        desk.x("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "--repeat", "2",
               "--delay", "80", "1")
        wait_until(lambda: desk.logind_calls(), 10, "the exit call")
        time.sleep(0.5)
        c.check(desk.logind_calls() == ["PowerOff False"],
                f"a double click on the tray icon powers off, forced, once: {desk.logind_calls()}")
        c.program_ended(proc)
    return c.summary()


def damaged_store(build):
    c = Checks()
    with Desktop(build) as desk:
        # Start-up settings for today at 23:59:59, "On the same day": read as defaults instead, the
        # current second would be the moment and the first tick would log the user off.
        desk.set_values({"sttexa": 1, "stdusd": 0, "stdwkd": 8, "stthou": 23, "sttmin": 59,
                         "sttsec": 59, "swmsen": 0})
        path = desk.env["HALTBOX_REGISTRY"]
        con = sqlite3.connect(path)
        con.execute("pragma user_version=2")  # a store of a later version
        con.commit()
        con.close()
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            name = signal.Signals(sig).name
            proc = desk.start_haltbox("/ata", "/ns")
            # The main window and the notice, both titled "HaltBox".
            wait_until(lambda: len(desk.find_windows("HaltBox")) >= 2, 20, "the notice")
            c.check(True, f"{name} run: the notice about the store is on screen beside the window")
            c.check(proc.poll() is None, f"{name} run: the program is still running")
            c.check(desk.logind_calls() == [], f"{name} run: no session exit was requested")
            proc.send_signal(sig)
            try:
                rc = proc.wait(timeout=5)
                c.check(rc == 0, f"{name} while the notice waits ends the program (exit code {rc})")
            except subprocess.TimeoutExpired:
                c.check(False, f"{name} while the notice waits ends the program")
            c.check(desk.logind_calls() == [], f"{name} run: still no session exit")
    return c.summary()


def single_instance(build):
    c = Checks()
    with Desktop(build) as desk:
        first = desk.start_haltbox("/m", "/ns")
        wait_until(desk.tray_icon_window, 20, "the tray icon to dock")
        c.check(not desk.find_windows("HaltBox"), "started with \"M\": only the tray icon")

        second = desk.start_haltbox("/ata", log="second.log")
        try:
            rc = second.wait(timeout=20)
        except subprocess.TimeoutExpired:
            rc = None
        lines = desk.log("second.log").strip().splitlines()
        c.check(rc == 0 and lines[-1:] == ["HaltBox is already running in this session; its window "
                                           "has been shown."],
                f"a second start ends with one line (exit code {rc}): {lines[-1:]}")
        shown = wait_until(lambda: desk.find_windows("HaltBox"), 10, "the first one's window")
        c.check(len(shown) == 1, "the first program shows its main window")
        # The window's class is what the installed desktop entry names, so that a dock ties the
        # window to its launcher.
        wm_class = desk.x("xprop", "-id", shown[0], "WM_CLASS").strip()
        startup_class = desktop_entry_value(build, "StartupWMClass")
        c.check(startup_class is not None and wm_class.endswith(f', "{startup_class}"'),
                f"the window's {wm_class} has the class StartupWMClass={startup_class} of the "
                "desktop entry")
        c.check(wait_until(desk.tray_icon_window, 5, "the tray icon") is not None,
                "the first program's tray icon stays")

        # Another user's session has its own session bus: a start there is a program of its own.
        other = desk.start_haltbox("/ns", session_bus=desk.new_session_bus(), log="other.log")
        both = wait_until(lambda: len(desk.find_windows("HaltBox")) == 2, 20,
                          "the other session's window")
        c.check(both and other.poll() is None, "a start in another session runs on its own")
        for proc in (other, first):
            proc.terminate()
            c.check(proc.wait(timeout=10) == 0, "ends in order at a termination signal")
    return c.summary()


def desktop_entry_value(build, key):
    """A value of the desktop entry that the build installs, or None."""
    share = os.path.join(build, "share")
    entries = [name for name in os.listdir(share) if name.endswith(".desktop")]
    if len(entries) != 1:
        raise HarnessError(f"not one desktop entry in {share}: {entries}")
    with open(os.path.join(share, entries[0]), encoding="utf-8") as f:
        for line in f:
            if line.startswith(key + "="):
                return line.rstrip("\n")[len(key) + 1:]
    return None


def zone_changing_at(change, forward):
    """A POSIX TZ rule: standard time UTC+1 ("XST"), summer time UTC+2 ("XDT"), with one change at
    the instant `change` (seconds since the epoch): into summer time when forward, out of it
    otherwise; the other change of the year lies half a year away."""
    def when(offset):
        t = time.gmtime(change + offset)  # the clock in force before the change reads this
        return t.tm_yday - 1, f"{t.tm_hour:02d}:{t.tm_min:02d}:{t.tm_sec:02d}"

    day, at = when(3600 if forward else 7200)
    other = (day + 180) % 365 if forward else (day - 180) % 365
    if forward:
        return f"XST-1XDT,{day}/{at},{other}/02:00:00"
    return f"XST-1XDT,{other}/02:00:00,{day}/{at}"


def pin_zone(rule, change, forward):
    """Puts this process in the zone, and checks that the rule changes the clock at `change`."""
    os.environ["TZ"] = rule
    time.tzset()
    before, after = time.localtime(change - 1), time.localtime(change)
    if (before.tm_isdst, after.tm_isdst) != ((0, 1) if forward else (1, 0)):
        raise HarnessError(f"the rule {rule} does not change the clock at {change}")
    jump = (after.tm_hour * 3600 + after.tm_min * 60 + after.tm_sec) - \
           (before.tm_hour * 3600 + before.tm_min * 60 + before.tm_sec)
    print(f"TZ={rule}: {time.strftime('%H:%M:%S', before)} is followed by "
          f"{time.strftime('%H:%M:%S', after)} ({jump - 1:+d} s)", flush=True)


def summer_time(build, forward):
    """The moment and the warning under a pinned zone whose clocks change during the run."""
    c = Checks()
    with Desktop(build) as desk:
        start = math.ceil(time.time())
        change = start + 30
        rule = zone_changing_at(change, forward)
        pin_zone(rule, change, forward)
        desk.env["TZ"] = rule
        values = {"sctdwn": 1, "sdeaca": 1, "sttype": 0, "sttypf": 1}
        if forward:
            # A date and a time of day read after the jump; the warning a minute before, before it.
            moment = start + 75
            warning = moment - 60
            local = time.localtime(moment)
            values.update({"sttexa": 1, "stdusd": 1, "swmsen": 1, "swmsmi": 1,
                           "stddda": local.tm_mday, "stddmo": local.tm_mon, "stddyr": local.tm_year,
                           "stthou": local.tm_hour, "sttmin": local.tm_min, "sttsec": local.tm_sec})
            print(f"the moment reads {time.strftime('%d/%m/%Y %H:%M:%S', local)}, "
                  f"{moment - time.time():.0f} s ahead", flush=True)
        else:
            # One minute after start-up: the moment's clock reading lies in the hour that repeats.
            values.update({"sttexa": 0, "sttaft": 1, "swmsen": 0})
        desk.set_values(values)
        spawned = time.time()
        proc = desk.start_haltbox("/ata", "/m", "/ns")
        if not forward:
            moment = None  # the program takes it from its clock at start-up

        if forward:
            wait_until(lambda: desk.find_windows("HaltBox - WARNING"), warning - time.time() + 10,
                       "the warning window")
            seen = time.time()
            c.check(-0.5 < seen - warning < 2.5,
                    f"the warning appears one minute before, across the change ({seen - warning:+.2f} s)")

        deadline = (moment if forward else spawned + 60) - time.time() + 10
        wait_until(lambda: session_acts(desk), deadline, "the exit call")
        called = time.time()
        # With the warning, it asks once which programs hold inhibitors; then the exit itself.
        expected = ["ListInhibitors", "Terminate"] if forward else ["Terminate"]
        c.check(desk.logind_calls() == expected,
                f"logind receives {expected}: {desk.logind_calls()}")
        if forward:
            c.check(-0.5 < called - moment < 2.5,
                    f"at the moment, not an hour off ({called - moment:+.2f} s)")
        else:
            c.check(58.5 < called - spawned < 63.5,
                    f"one minute after the start, not at once ({called - spawned:.2f} s)")
        c.program_ended(proc)
    return c.summary()


def soon(seconds):
    """Start-up settings that log off `seconds` from now, without the warning."""
    moment = (datetime.datetime.now() + datetime.timedelta(seconds=seconds)).replace(microsecond=0)
    values = {"sttexa": 1, "stdusd": 1, "sctdwn": 1, "sdeaca": 1, "swmsen": 0, "sttype": 0,
              "sttypf": 0}
    values.update(moment_values("s", moment))
    return values


def termination_with_side_window(c, desk, proc, title, at_exit):
    """Waits for the side window, then the exit call (and checks `at_exit()` as it comes), then the
    program's own end."""
    seen = wait_until(lambda: desk.find_windows(title), 30, f"the window \"{title}\"")
    c.check(bool(seen), f"the window \"{title}\" shows")
    wait_until(desk.logind_calls, 60, "the exit call")
    at_exit()
    c.check(desk.logind_calls() == ["Terminate"],
            f"logind receives Session.Terminate: {desk.logind_calls()}")
    c.program_ended(proc)
    log = desk.log("haltbox.log")
    c.check("ERROR: AddressSanitizer" not in log and "ERROR: LeakSanitizer" not in log
            and "runtime error:" not in log, "no sanitizer report")
    if c.failed:
        print(log[-4000:])


def folder_clearing(build):
    c = Checks()
    with Desktop(build) as desk:
        folder = os.path.join(desk.tmp, "clear me")
        outside = os.path.join(desk.tmp, "outside")
        os.makedirs(os.path.join(folder, "sub"))
        os.makedirs(outside)
        for i in range(300):
            with open(os.path.join(folder, f"file{i:03d}.txt"), "w") as f:
                f.write("x")
        for name in (".hidden", "read-only"):
            with open(os.path.join(folder, name), "w") as f:
                f.write("x")
        os.chmod(os.path.join(folder, "read-only"), 0o444)
        with open(os.path.join(folder, "sub", "kept.txt"), "w") as f:
            f.write("x")
        target = os.path.join(outside, "target.txt")
        with open(target, "w") as f:
            f.write("kept")
        os.symlink(target, os.path.join(folder, "link"))
        os.symlink(outside, os.path.join(folder, "folder-link"))

        values = soon(6)
        values.update({"sfolde": 1, "sfoldl": folder})
        desk.set_values(values)
        proc = desk.start_haltbox("/ata", "/ns")
        left = []
        termination_with_side_window(c, desk, proc, "HaltBox - Clearing Folders...",
                                     lambda: left.extend(sorted(os.listdir(folder))))
        c.check(left == ["sub"], "when the exit is requested the files, hidden ones and links are "
                f"gone, the subfolder stays: {left}")
        c.check(os.listdir(os.path.join(folder, "sub")) == ["kept.txt"], "the subfolder's file stays")
        c.check(open(target).read() == "kept" and sorted(os.listdir(outside)) == ["target.txt"],
                "the links' targets outside stay")
    return c.summary()


UDISKS = "org.freedesktop.UDisks2"


def disk_ejection(build):
    c = Checks()
    with Desktop(build) as desk:
        log = os.path.join(desk.tmp, "udisks.log")
        desk._spawn(["/usr/bin/python3", "-m", "dbusmock", "--system", "-m", "-l", log, UDISKS,
                     "/org/freedesktop/UDisks2", UDISKS + ".Manager"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: desk._has_name(desk.system_bus, UDISKS), 20, "the UDisks2 mock")
        system = dbus.bus.BusConnection(desk.system_bus)
        mock = dbus.Interface(system.get_object(UDISKS, "/org/freedesktop/UDisks2"),
                              "org.freedesktop.DBus.Mock")
        drive = "/org/freedesktop/UDisks2/drives/usb_stick"
        mock.AddObject(drive, UDISKS + ".Drive",
                       dbus.Dictionary({"Id": "usb-stick", "SortKey": "03hotplug/sdb",
                                        "Vendor": "SanDisk", "Model": "Cruzer Blade",
                                        "Ejectable": dbus.Boolean(True),
                                        "MediaRemovable": dbus.Boolean(True),
                                        "CanPowerOff": dbus.Boolean(False)}, signature="sv"),
                       [("Eject", "a{sv}", "", ""), ("PowerOff", "a{sv}", "", "")])
        block = "/org/freedesktop/UDisks2/block_devices/sdb1"
        mock.AddObject(block, UDISKS + ".Block",
                       dbus.Dictionary({"Drive": dbus.ObjectPath(drive)}, signature="sv"), [])
        blockmock = dbus.Interface(system.get_object(UDISKS, block), "org.freedesktop.DBus.Mock")
        blockmock.AddProperties(UDISKS + ".Filesystem", dbus.Dictionary(
            {"MountPoints": dbus.Array([dbus.ByteArray(b"/media/stick\0")], signature="ay")},
            signature="sv"))
        blockmock.AddMethods(UDISKS + ".Filesystem", [
            ("Unmount", "a{sv}", "",
             "self.Set('org.freedesktop.UDisks2.Filesystem', 'MountPoints', "
             "dbus.Array([], signature='ay'))")])
        system.close()

        values = soon(6)
        values.update({"sejcte": 1, "sejctd": "A"})
        desk.set_values(values)
        # Hidden in the tray ("M"): the ejection window shows over a main window nobody sees.
        proc = desk.start_haltbox("/ata", "/m", "/ns")
        calls = []
        termination_with_side_window(
            c, desk, proc, "HaltBox - Ejecting Disks...",
            lambda: calls.extend(call.split(" ")[0] for call in mock_calls(log)
                                 if call.split(" ")[0] in ("Unmount", "Eject", "PowerOff")))
        c.check(calls == ["Unmount", "Eject"],
                f"before the exit is requested the drive is unmounted, then ejected: {calls}")

    return c.summary()


def mock_calls(log):
    from harness import mock_calls
    return mock_calls(log)


# A program that holds HaltBox's bus name and answers every call as done, as a stray program could.
SQUATTER = r"""
import sys
import dbus, dbus.service, dbus.mainloop.glib
from gi.repository import GLib
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.morvane.HaltBox", bus, do_not_queue=True)

class Anything(dbus.service.Object):
    @dbus.service.method("org.morvane.HaltBox", in_signature="x", out_signature="")
    def Show(self, deadline):
        pass

Anything(bus, "/org/morvane/HaltBox")
print("ready", flush=True)
GLib.MainLoop().run()
"""


def haltbox_command(desk, *args, timeout=30):
    out = subprocess.run([os.path.join(desk.build_dir, "haltbox")] + list(args), env=desk.env,
                         capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL)
    return out.returncode, out.stdout, out.stderr


def bus_owner_pid(desk):
    conn = dbus.bus.BusConnection(desk.session_bus)
    try:
        return int(conn.call_blocking("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                      "org.freedesktop.DBus", "GetConnectionUnixProcessID", "s",
                                      ["org.morvane.HaltBox"]))
    except dbus.DBusException:
        return None
    finally:
        conn.close()


def haltbox_pids(desk):
    """The HaltBox programs of this run (the harness's own home is in their environment)."""
    pids = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                argv = f.read().split(b"\0")
            with open(f"/proc/{pid}/environ", "rb") as f:
                environ = f.read()
        except OSError:
            continue
        if argv and argv[0].endswith(b"/haltbox") and desk.tmp.encode() in environ:
            pids.append(int(pid))
    return pids


def no_window_appears(desk, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if desk.find_windows("HaltBox"):
            return False
        time.sleep(0.1)
    return True


def session_calls(build):
    c = Checks()
    with Desktop(build) as desk:
        # Another program holds the name and answers Show: a start is not taken for a second one.
        squatter = desk._spawn(["/usr/bin/python3", "-c", SQUATTER], stdout=subprocess.PIPE, text=True)
        c.check(squatter.stdout.readline().strip() == "ready", "a stray program holds the bus name")
        start = desk.start_haltbox("/m", "/ns", log="squatted.log")
        message = wait_until(lambda: desk.find_windows("HaltBox"), 20, "the message of the start")
        lines = desk.log("squatted.log").strip().splitlines()
        c.check(lines[-1:] == ["HaltBox cannot start: another program in this session, which is not "
                               "HaltBox, holds the name that HaltBox uses on the session bus."],
                f"the start says that the name's holder is not HaltBox: {lines[-1:]}")
        c.check(len(message) == 1 and start.poll() is None, "and shows it in a message")
        start.send_signal(signal.SIGTERM)
        try:
            rc = start.wait(timeout=5)
            c.check(rc == 1, f"SIGTERM ends the start with its message (exit code {rc})")
        except subprocess.TimeoutExpired:
            c.check(False, "SIGTERM ends the start with its message")
        squatter.terminate()
        squatter.wait(timeout=10)

        # A program that hangs: second starts say so and end at each termination signal; commands
        # that give up on it leave nothing done once it goes on.
        first = desk.start_haltbox("/m", "/ns", log="first.log")
        wait_until(desk.tray_icon_window, 20, "the tray icon to dock")
        os.kill(first.pid, signal.SIGSTOP)
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            name = signal.Signals(sig).name
            second = desk.start_haltbox("/ns", log=f"second-{name}.log")
            wait_until(lambda: desk.find_windows("HaltBox"), 30, "the message of the second start")
            lines = desk.log(f"second-{name}.log").strip().splitlines()
            c.check(lines[-1:] == ["HaltBox is already running in this session, but did not show its "
                                   "window: it did not answer in time."],
                    f"{name} run: the second start says the first did not answer: {lines[-1:]}")
            second.send_signal(sig)
            try:
                rc = second.wait(timeout=5)
                c.check(rc == 1, f"{name} ends the second start's message (exit code {rc})")
            except subprocess.TimeoutExpired:
                c.check(False, f"{name} ends the second start's message")
        rc, _, err = haltbox_command(desk, "--shutdown", "+30")
        c.check(rc == 1 and err == "haltbox: HaltBox did not answer in time; nothing was done.\n",
                f"an activation that the hung program did not answer reports exit 1 ({rc}, {err.strip()})")
        # A caller that stays on the bus after giving up, its late call still queued.
        late = dbus.bus.BusConnection(desk.session_bus)
        deadline = int(time.clock_gettime(time.CLOCK_MONOTONIC) * 1000) + 800
        try:
            late.call_blocking("org.morvane.HaltBox", "/org/morvane/HaltBox", "org.morvane.HaltBox",
                               "Activate", "sbsx", ["reboot", False, "+30", deadline], timeout=1)
            c.check(False, "the stopped program did not answer")
        except dbus.DBusException:
            pass
        os.kill(first.pid, signal.SIGCONT)
        rc, out, _ = haltbox_command(desk, "--status")
        late.close()
        c.check(rc == 3 and "activated=no" in out,
                f"resumed, the program carried out none of the late calls (--status exit {rc})")
        c.check(no_window_appears(desk, 2), "nor showed its window for the late second starts")
        c.check(desk.logind_calls() == [], "no session exit was requested")
        first.terminate()
        c.check(first.wait(timeout=10) == 0, "the first program ends in order")

        # Two commands at once with no program running: one program, one activation, no window.
        both = [subprocess.Popen([os.path.join(build, "haltbox"), "--logoff", "+30"], env=desk.env,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, text=True) for _ in range(2)]
        codes = sorted(p.wait(timeout=40) for p in both)
        for p in both:
            p.stdout.close()
            p.stderr.close()
        c.check(codes == [0, 4], f"two commands at once: one activates, one is refused ({codes})")
        wait_until(lambda: len(haltbox_pids(desk)) == 1, 20, "the one program of the session")
        c.check(no_window_appears(desk, 2), "the program the commands started shows no window")
        rc, out, _ = haltbox_command(desk, "--status")
        c.check(rc == 0 and "type=logoff" in out, f"and is activated (--status exit {rc})")
        for pid in haltbox_pids(desk):
            os.kill(pid, signal.SIGTERM)
        wait_until(lambda: not haltbox_pids(desk), 20, "the started program to end")

        # System settings files that are FIFOs: refused at once, by the program, a command and
        # haltbox-reg alike.
        folder = os.path.join(desk.env["XDG_CONFIG_DIRS"], "Morvane", "HaltBox")
        os.makedirs(folder, exist_ok=True)
        for name in ("policies.reg", "machine.reg"):
            os.mkfifo(os.path.join(folder, name))
        try:
            rc, out, _ = haltbox_command(desk, "--status", timeout=20)
            c.check(rc == 3, f"--status answers (exit {rc})")
        except subprocess.TimeoutExpired:
            c.check(False, "--status answers")
        for key in (r"HKLM\Software\Policies\Morvane\HaltBox", r"HKLM\Software\Morvane\HaltBox"):
            try:
                out = subprocess.run([os.path.join(build, "haltbox-reg"), "query", key], env=desk.env,
                                     capture_output=True, text=True, timeout=20)
                c.check(out.returncode == 1 and "not a regular file" in out.stderr,
                        f"haltbox-reg query {key} refuses (exit {out.returncode}: {out.stderr.strip()})")
            except subprocess.TimeoutExpired:
                c.check(False, f"haltbox-reg query {key} answers")
        proc = desk.start_haltbox("/m", "/ns", log="fifo.log")
        notices = wait_until(lambda: len(desk.find_windows("HaltBox")) >= 1 and desk.find_windows(
            "HaltBox"), 20, "the notices about the system files")
        c.check(len(notices) >= 1, "the program starts and says it cannot use the system files")
        proc.terminate()
        try:
            rc = proc.wait(timeout=5)
            c.check(rc == 0, f"SIGTERM ends it (exit code {rc})")
        except subprocess.TimeoutExpired:
            c.check(False, "SIGTERM ends it")
    return c.summary()


def screenshots(build, out_dir, lang="C.UTF-8"):
    """The main window, deactivated and activated, in the locale given (C.UTF-8: the Linux
    wording; de_DE.UTF-8: German)."""
    os.makedirs(out_dir, exist_ok=True)
    c = Checks()
    with Desktop(build) as desk:
        desk.env["LANG"] = lang
        moment = (datetime.datetime.now() + datetime.timedelta(hours=2)).replace(microsecond=0)
        values = {"sttexa": 1, "stdusd": 1, "sctdwn": 1, "sdeaca": 1, "spproe": 0, "swmsen": 0,
                  "snamee": 1, "snamen": "Alex", "sttype": 1, "sttypf": 1}
        values.update(moment_values("s", moment))
        desk.set_values(values)
        for view, switches in (("deactivated", ["/ns"]), ("activated", ["/ns", "/ata"])):
            proc = desk.start_haltbox(*switches)
            window = wait_until(lambda: desk.find_windows("HaltBox"), 20, "the main window")[0]
            time.sleep(1.5)
            path = os.path.join(out_dir, f"main-window-{view}.png")
            desk.screenshot(path, window)
            c.check(os.path.exists(path), f"saved {path}")
            proc.terminate()
            proc.wait()
    return c.summary()


# The lab's users: ann in the students' group, bob in staff (whose group key switches the activation
# off), and the greeter's user.
BACKSTOP_USERS = "1001 ann ann students\n1002 bob bob staff\n120 lightdm lightdm\n"


def stage_backstop_policy(desk, moment):
    """A policy that logs off at `moment` without a warning, with the backstop one minute later."""
    values = {"susuact": 1, "sttexa": 1, "stdusd": 1, "swmsen": 0, "swmsmi": 0, "sttype": 0,
              "sttypf": 0, "sdeaca": 0, "stbckm": 1}
    values.update(moment_values("s", moment))
    lines = ["REGEDIT4", r"[HKEY_LOCAL_MACHINE\Software\Policies\Morvane\HaltBox]"]
    lines += ['"%s"="%s"' % item for item in values.items()]
    lines += [r"[HKEY_LOCAL_MACHINE\Software\Policies\Morvane\HaltBox\Groups\staff]", '"susuact"="0"']
    folder = desk.env["HALTBOX_TEST_POLICY_DIR"]
    os.makedirs(folder, mode=0o755, exist_ok=True)
    with open(os.path.join(folder, "policies.reg"), "w") as f:
        f.write("\n".join(lines) + "\n")
    users = os.path.join(desk.tmp, "users")
    with open(users, "w") as f:
        f.write(BACKSTOP_USERS)
    # This session is ann's; bob's session and the greeter's are there too.
    system = dbus.bus.BusConnection(desk.system_bus)
    logind = dbus.Interface(system.get_object("org.freedesktop.login1", "/org/freedesktop/login1"),
                            "org.freedesktop.DBus.Mock")
    started = int((datetime.datetime.now() - datetime.timedelta(minutes=1)).timestamp()) * 1000000
    # The harness's /session/auto (where HaltBox's own exit call goes) is listed among the sessions by
    # the mock: it is given what a listed session has, as logind's own manager session.
    auto = dbus.Interface(system.get_object("org.freedesktop.login1", "/org/freedesktop/login1/session/auto"),
                          "org.freedesktop.DBus.Mock")
    auto.AddProperties("org.freedesktop.login1.Session", dbus.Dictionary({
        "User": dbus.Struct((dbus.UInt32(0), dbus.ObjectPath("/org/freedesktop/login1/user/0"))),
        "Name": "root", "Seat": dbus.Struct(("", dbus.ObjectPath("/"))), "Class": "manager",
        "State": "online", "Timestamp": dbus.UInt64(started)}, signature="sv"))
    for sid, uid, user, cls in (("c1", 1001, "ann", "user"), ("c2", 1002, "bob", "user"),
                                ("c3", 120, "lightdm", "greeter")):
        path = logind.AddSession(sid, "seat0", dbus.UInt32(uid), user, sid == "c1")
        dbus.Interface(system.get_object("org.freedesktop.login1", path),
                       "org.freedesktop.DBus.Mock").UpdateProperties(
            "org.freedesktop.login1.Session",
            {"Class": cls, "Timestamp": dbus.UInt64(started)})
    system.close()
    return users


def enforce(desk, users, *args, now):
    """haltbox-enforce on the harness's own buses, its clock at `now`: (exit code, output)."""
    env = dict(desk.env, HALTBOX_TEST_USERS=users, HALTBOX_TEST_NOW=now.isoformat(),
               HALTBOX_TEST_EVENT_LOG=os.path.join(desk.tmp, "enforce.log"),
               # Every user's session bus is this session's, reached as the test's own user.
               HALTBOX_TEST_USER_BUS=desk.session_bus)
    env.pop("DBUS_SESSION_BUS_ADDRESS")
    if desk.tmp not in env["DBUS_SYSTEM_BUS_ADDRESS"]:
        raise HarnessError("refusing to start haltbox-enforce: the system bus is not the harness's own")
    out = subprocess.run([os.path.join(desk.build_dir, "haltbox-enforce")] + list(args), env=env,
                         capture_output=True, text=True, timeout=60, stdin=subprocess.DEVNULL)
    return out.returncode, out.stdout + out.stderr


def session_acts(desk):
    """The calls that end a session or the machine that reached logind (not the questions)."""
    return [call for call in desk.logind_calls()
            if call.split(" ", 1)[0] in ("Terminate", "TerminateSession", "PowerOff", "Reboot")]


def session_block(output, sid):
    for block in output.split("\n\n"):
        values = dict(line.split("=", 1) for line in block.splitlines() if "=" in line)
        if values.get("session") == sid:
            return values
    return {}


def backstop(build):
    c = Checks()
    # HaltBox killed before its moment: the backstop still ends the session, and only that one.
    with Desktop(build) as desk:
        moment = (datetime.datetime.now() + datetime.timedelta(minutes=10)).replace(microsecond=0)
        users = stage_backstop_policy(desk, moment)
        proc = desk.start_haltbox("/ata", "/ns")
        answered = wait_until(lambda: session_block(enforce(desk, users, "--status", now=datetime.datetime.now())[1],
                                                    "c1").get("status.activated") == "yes", 30,
                              "the session's HaltBox to answer --status")
        status = session_block(enforce(desk, users, "--status", now=datetime.datetime.now())[1], "c1")
        c.check(answered and status.get("haltbox") == "answers" and status.get("policy") == "everyone"
                and status.get("backstop") is not None,
                f"--status asks the session's HaltBox: {status}")
        os.kill(proc.pid, signal.SIGKILL)
        proc.wait(timeout=10)
        status = session_block(enforce(desk, users, "--status", now=datetime.datetime.now())[1], "c1")
        c.check(status.get("haltbox") == "no answer", f"killed, it no longer answers: {status}")
        rc, out = enforce(desk, users, now=moment + datetime.timedelta(seconds=59))
        c.check(rc == 0 and session_acts(desk) == [], f"before the grace has run out, nothing: {out!r}")
        rc, out = enforce(desk, users, now=moment + datetime.timedelta(minutes=1))
        calls = session_acts(desk)
        c.check(rc == 0 and calls == ['TerminateSession "c1"'],
                f"past its grace the backstop ends ann's session alone: {calls}")
        log = open(os.path.join(desk.tmp, "enforce.log")).read()
        c.check("backstop: end session c1 of ann (policy everyone" in log, f"and logs it: {log!r}")

    # HaltBox ends the session at its moment: the backstop then has nothing to do.
    with Desktop(build) as desk:
        moment = (datetime.datetime.now() + datetime.timedelta(seconds=8)).replace(microsecond=0)
        users = stage_backstop_policy(desk, moment)
        proc = desk.start_haltbox("/ata", "/ns")
        wait_until(lambda: session_acts(desk), 40, "HaltBox's exit call")
        c.check(session_acts(desk) == ["Terminate"], f"HaltBox ends the session: {session_acts(desk)}")
        c.program_ended(proc)
        # logind marks the session closing until its processes are gone, then forgets it.
        system = dbus.bus.BusConnection(desk.system_bus)
        session = dbus.Interface(system.get_object("org.freedesktop.login1",
                                                   "/org/freedesktop/login1/session/c1"),
                                 "org.freedesktop.DBus.Mock")
        session.UpdateProperties("org.freedesktop.login1.Session", {"State": "closing"})
        rc, out = enforce(desk, users, now=moment + datetime.timedelta(minutes=5))
        c.check(rc == 0 and session_acts(desk) == ["Terminate"],
                f"while it closes, the backstop does nothing: {session_acts(desk)} {out!r}")
        logind = dbus.Interface(system.get_object("org.freedesktop.login1", "/org/freedesktop/login1"),
                                "org.freedesktop.DBus.Mock")
        logind.RemoveObject("/org/freedesktop/login1/session/c1")
        system.close()
        rc, out = enforce(desk, users, now=moment + datetime.timedelta(minutes=5))
        c.check(rc == 0 and session_acts(desk) == ["Terminate"] and out == "",
                f"once it is gone, nothing either: {session_acts(desk)} {out!r}")
    return c.summary()


def tree_state(folder):
    """Every file below a folder with its size and modification time."""
    state = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            st = os.lstat(path)
            state[os.path.relpath(path, folder)] = (st.st_size, st.st_mtime_ns)
    return state


def dry_run(build):
    c = Checks()
    with Desktop(build) as desk:
        folder = os.path.join(desk.tmp, "clear me")
        os.makedirs(folder)
        for i in range(3):
            with open(os.path.join(folder, f"file{i}.txt"), "w") as f:
                f.write("x")
        desk.set_values({"afolde": 1, "afoldl": folder, "aejcte": 1, "aejctd": "E", "awmsen": 1,
                         "awmsmi": 5})
        store = os.path.dirname(desk.env["HALTBOX_REGISTRY"])
        config = desk.env["XDG_CONFIG_HOME"]
        before = (tree_state(store), tree_state(config), tree_state(folder))

        # No program runs: the dry run starts none.
        rc, out, err = haltbox_command(desk, "--dry-run", "--shutdown", "--force", "+30")
        lines = out.splitlines()
        c.check(rc == 0, f"exit code 0 ({rc}, {err.strip()})")
        c.check("dry_run=yes" in lines and "type=shutdown" in lines and "forced=yes" in lines,
                "the type and its force")
        c.check(any(l.startswith("moment=") and len(l) > len("moment=") for l in lines)
                and any(l.startswith("warning=") and len(l) > len("warning=") for l in lines),
                "the moment and the warning's moment")
        c.check("route=org.freedesktop.login1 PowerOff" in lines, "a forced shutdown's route")
        c.check(f"folder={folder} (3 files)" in lines, "the folder and its file count")
        c.check("drives=1" in lines, "the drive")
        c.check("can_suspend=yes" in lines and "inhibitors=0" in lines,
                f"the login manager's answers: {[l for l in lines if l.startswith(('can_', 'inhib'))]}")
        c.check(not haltbox_pids(desk), "no program was started")
        after = (tree_state(store), tree_state(config), tree_state(folder))
        c.check(after[0] == before[0], "the settings store is unchanged")
        c.check(after[1] == before[1], "the configuration folder is unchanged")
        c.check(after[2] == before[2], "the folder's files are all there, unchanged")

        # Beside a running program: not a call to it.
        proc = desk.start_haltbox("/ns")
        wait_until(lambda: bus_owner_pid(desk), 30, "the program's bus name")
        rc, out, err = haltbox_command(desk, "--dry-run", "--logoff", "+30")
        c.check(rc == 0 and "type=logoff" in out.splitlines(), "a dry run beside a running program")
        rc, out, err = haltbox_command(desk, "--status")
        c.check(rc == 3 and "activated=no" in out.splitlines(), "the running program was not activated")
        c.check(proc.poll() is None, "the running program runs on")
        proc.terminate()
        proc.wait(timeout=10)
        c.check(tree_state(folder) == before[2], "the folder's files are still all there")
        c.check(not [call for call in desk.logind_calls() if "PowerOff" in call or "Terminate" in call],
                "no exit call reached the login manager")
def sleep_and_lock(build):
    """Suspend at a moment of the start-up settings, then lock through the command line: each request
    reaches logind at its moment, once, and the program runs on."""
    c = Checks()
    with Desktop(build) as desk:
        # This session's object answers Lock as a screen locker does: it sets LockedHint.
        system = dbus.bus.BusConnection(desk.system_bus)
        session = dbus.Interface(system.get_object("org.freedesktop.login1",
                                                   "/org/freedesktop/login1/session/auto"),
                                 "org.freedesktop.DBus.Mock")
        session.AddProperty("org.freedesktop.login1.Session", "LockedHint", False)
        session.AddMethod("org.freedesktop.login1.Session", "Lock", "", "",
                          "self.Set('org.freedesktop.login1.Session', 'LockedHint', True)")
        system.close()

        def sleep_calls():
            return [call for call in desk.logind_calls() if call.split(" ")[0] in
                    ("Suspend", "Hibernate", "HybridSleep", "SuspendThenHibernate", "Lock", "Terminate",
                     "PowerOff", "Reboot")]

        values = soon(8)
        values.update({"sttype": 3, "stactn": 1})
        moment = datetime.datetime(values["stddyr"], values["stddmo"], values["stddda"], values["stthou"],
                                   values["sttmin"], values["sttsec"])
        desk.set_values(values)
        proc = desk.start_haltbox("/ata", "/m", "/ns")
        wait_until(sleep_calls, (moment - datetime.datetime.now()).total_seconds() + 10, "the suspend call")
        called = datetime.datetime.now()
        c.check(sleep_calls() == ["Suspend False"], f"logind receives Suspend(false): {sleep_calls()}")
        c.check(-0.5 < (called - moment).total_seconds() < 2.5,
                f"at the moment ({called:%H:%M:%S.%f} for {moment:%H:%M:%S})")
        rc, out, _ = haltbox_command(desk, "--status")
        c.check(rc == 3 and "activated=no" in out, f"deactivated after the request (exit {rc})")
        c.check(proc.poll() is None, "the program still runs after the suspend")

        # The machine wakes: logind says so, and nothing is asked again.
        system = dbus.bus.BusConnection(desk.system_bus)
        manager = dbus.Interface(system.get_object("org.freedesktop.login1", "/org/freedesktop/login1"),
                                 "org.freedesktop.DBus.Mock")
        manager.EmitSignal("org.freedesktop.login1.Manager", "PrepareForSleep", "b", [True])
        manager.EmitSignal("org.freedesktop.login1.Manager", "PrepareForSleep", "b", [False])
        system.close()

        # Lock, from the command line, a few seconds ahead.
        lock_at = (datetime.datetime.now() + datetime.timedelta(seconds=5)).replace(microsecond=0)
        rc, out, err = haltbox_command(desk, "--lock", lock_at.strftime("%H:%M:%S"))
        c.check(rc == 0 and "Locking the screen on" in out, f"--lock is taken (exit {rc}): {out.strip()} {err.strip()}")
        rc, out, _ = haltbox_command(desk, "--status")
        c.check("type=lock" in out, f"--status names the lock: {out.strip()!r}")
        wait_until(lambda: len(sleep_calls()) >= 2, (lock_at - datetime.datetime.now()).total_seconds() + 10,
                   "the lock call")
        called = datetime.datetime.now()
        c.check(sleep_calls() == ["Suspend False", "Lock"], f"then the session's Lock: {sleep_calls()}")
        c.check(-0.5 < (called - lock_at).total_seconds() < 2.5,
                f"at its moment ({called:%H:%M:%S.%f} for {lock_at:%H:%M:%S})")

        # Hibernation that this machine does not offer: the command itself refuses it, exit code 10.
        system = dbus.bus.BusConnection(desk.system_bus)
        manager = dbus.Interface(system.get_object("org.freedesktop.login1", "/org/freedesktop/login1"),
                                 "org.freedesktop.DBus.Mock")
        manager.AddMethod("org.freedesktop.login1.Manager", "CanHibernate", "", "s", "ret = 'na'")
        system.close()
        rc, out, err = haltbox_command(desk, "--hibernate", "+5")
        c.check(rc == 10 and "not available" in err,
                f"--hibernate where the machine offers none: exit {rc}: {err.strip()}")
        rc, out, _ = haltbox_command(desk, "--status")
        c.check(rc == 3, f"nothing was activated (exit {rc})")
        c.check(proc.poll() is None, "the program still runs after the lock")
        proc.terminate()
        proc.wait(timeout=10)
PAST_DATE = {"stdusd": 1, "sttexa": 1, "stddda": 1, "stddmo": 1, "stddyr": 2000, "stthou": 0,
             "sttmin": 0, "sttsec": 0}


def started_job(desk, name):
    """A program of that name (a copy of sleep) that the test starts and may kill."""
    program = os.path.join(desk.tmp, name)
    shutil.copy("/bin/sleep", program)
    return subprocess.Popen([program, "600"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def trigger_process_end(build):
    """A start-up record that waits for a program: nothing while it runs, the warning in the next
    second after it ends, and logind's call at the warning's minute after that."""
    c = Checks()
    with Desktop(build) as desk:
        name = f"hbxjob{os.getpid()}"
        job = started_job(desk, name)
        try:
            values = {"sttrgk": 1, "sttrgp": name, "sttrgl": 0, "sctdwn": 1, "sdeaca": 1, "swmsen": 1,
                      "swmsmi": 1, "sttype": 0, "sttypf": 0}
            values.update(PAST_DATE)
            desk.set_values(values)
            proc = desk.start_haltbox("/ata", "/ns")
            wait_until(desk.tray_icon_window, 20, "the tray icon to dock")
            c.check(not desk.find_windows("HaltBox - WARNING") and not desk.logind_calls(),
                    "nothing while the program runs")
            _, out, _ = haltbox_command(desk, "--status")
            c.check("trigger=process\n" in out and f"waiting_for={name} ({job.pid})\n" in out,
                    f"--status tells what it waits for: {out!r}")
            ended = datetime.datetime.now()
            job.kill()
            job.wait()
            wait_until(lambda: desk.find_windows("HaltBox - WARNING"), 10, "the warning window")
            seen = datetime.datetime.now()
            c.check((seen - ended).total_seconds() < 1.5,
                    f"the warning opens at once ({seen:%H:%M:%S.%f} after the end at {ended:%H:%M:%S.%f})")
            moment = ended.replace(microsecond=0) + datetime.timedelta(seconds=61)
            wait_until(lambda: session_acts(desk), (moment - datetime.datetime.now()).total_seconds() + 10,
                       "the exit call")
            called = datetime.datetime.now()
            # The warning asks once which programs hold inhibitors; then the exit itself.
            c.check(desk.logind_calls() == ["ListInhibitors", "Terminate"],
                    f"logind receives Session.Terminate: {desk.logind_calls()}")
            c.check(-0.5 < (called - moment).total_seconds() < 2.5,
                    f"at the moment ({called:%H:%M:%S.%f} for {moment:%H:%M:%S})")
            c.program_ended(proc)
        finally:
            job.kill()
            job.wait()
    return c.summary()


def trigger_no_lockout(build):
    """A policy's start-up record with a trigger: a program that is not running, or the user away
    for minutes, ends no session at the start."""
    c = Checks()
    for what, values, watch in (
            ("a program that is not running", {"sttrgk": 1, "sttrgp": f"hbxabsent{os.getpid()}"}, 65),
            ("five minutes away", {"sttrgk": 2, "sttrgi": 5}, 20)):
        with Desktop(build) as desk:
            policy = {"susuact": 1, "sdeaca": 0, "swmsen": 1, "swmsmi": 1, "sttype": 0, "sttypf": 1}
            policy.update(PAST_DATE)
            policy.update(values)
            lines = ["REGEDIT4", r"[HKEY_LOCAL_MACHINE\Software\Policies\Morvane\HaltBox]"]
            lines += ['"%s"="%s"' % item for item in policy.items()]
            folder = desk.env["HALTBOX_TEST_POLICY_DIR"]
            os.makedirs(folder, mode=0o755, exist_ok=True)
            with open(os.path.join(folder, "policies.reg"), "w") as f:
                f.write("\n".join(lines) + "\n")
            proc = desk.start_haltbox("/ata", "/ns")
            wait_until(desk.tray_icon_window, 20, "the tray icon to dock")
            _, out, _ = haltbox_command(desk, "--status")
            c.check(out.startswith("activated=yes\n"), f"{what}: activated at the start ({out!r})")
            deadline = time.monotonic() + watch
            while time.monotonic() < deadline and not session_acts(desk):
                time.sleep(0.5)
            c.check(session_acts(desk) == [] and not desk.find_windows("HaltBox - WARNING"),
                    f"{what}: no warning and no session-ending call in {watch} s: {desk.logind_calls()}")
            c.check(proc.poll() is None, f"{what}: the program still runs")
    return c.summary()


def main():
    build, scenario = sys.argv[1], sys.argv[2]
    try:
        if scenario == "startup-activation":
            return startup_activation(build)
        if scenario == "double-click":
            return double_click(build)
        if scenario == "damaged-store":
            return damaged_store(build)
        if scenario == "single-instance":
            return single_instance(build)
        if scenario in ("summer-time-spring", "summer-time-autumn"):
            return summer_time(build, scenario.endswith("spring"))
        if scenario == "folder-clearing":
            return folder_clearing(build)
        if scenario == "disk-ejection":
            return disk_ejection(build)
        if scenario == "session-calls":
            return session_calls(build)
        if scenario == "snooze":
            return snooze(build)
        if scenario == "backstop":
            return backstop(build)
        if scenario == "dry-run":
            return dry_run(build)
        if scenario == "sleep-and-lock":
            return sleep_and_lock(build)
        if scenario == "trigger-process-end":
            return trigger_process_end(build)
        if scenario == "trigger-no-lockout":
            return trigger_no_lockout(build)
        if scenario == "screenshots":
            return screenshots(build, *sys.argv[3:5])
    except HarnessError as e:
        print(f"FAILED {e}")
        print("0 passed, 1 failed")
        return 1
    print(f"unknown scenario {scenario}")
    return 2


if __name__ == "__main__":
    sys.exit(main())
