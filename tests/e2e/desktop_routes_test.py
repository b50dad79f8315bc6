#!/usr/bin/env python3
"""The real HaltBox ends real desktop sessions: each desktop's own session manager under Xvfb, on a
private session bus, with systemd-logind mocked on a private system bus.

  desktop_routes_test.py BUILD_DIR [DESKTOP...]    default: every desktop of DESKTOPS

For each desktop, each plain request (log off, shut down, reboot) is activated in a session of its
own with HaltBox's command line, for a moment a few seconds ahead; at the moment the program's
countdown window is on screen and HaltBox sends its request. The request must reach the desktop's
own session manager, never systemd-logind from HaltBox itself; the session closes its programs,
HaltBox among them; a log off ends the session manager, and for a shut down or a reboot the
session manager itself goes on to logind's PowerOff or Reboot. A forced request of each desktop goes to logind from HaltBox, and to no session manager.

A desktop that is not installed here is reported as skipped. Ends with "N passed, N failed".
"""

import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import DESKTOPS, DesktopSession, missing_programs  # noqa: E402
import harness  # noqa: E402
from harness import HarnessError, wait_until  # noqa: E402

LOGIND = "org.freedesktop.login1"
# The session managers' bus names: what HaltBox sends to any of them is its request.
MANAGERS = {"org.xfce.SessionManager", "org.lxqt.session", "org.kde.Shutdown", "org.kde.ksmserver",
            "org.kde.LogoutPrompt", "org.gnome.SessionManager", "org.cinnamon.SessionManager"}

# The call that each desktop's session manager gets for each plain request, as (member, args).
MANAGER_CALLS = {
    "xfce": {"logoff": ("Logout", ("boolean false", "boolean true")),
             "shutdown": ("Shutdown", ("boolean true",)),
             "reboot": ("Restart", ("boolean true",))},
    "lxqt": {"logoff": ("logout", ()), "shutdown": ("powerOff", ()), "reboot": ("reboot", ())},
    "kde": {"logoff": ("logout", ()), "shutdown": ("logoutAndShutdown", ()),
            "reboot": ("logoutAndReboot", ())},
    "mate": {"logoff": ("Logout", ("uint32 1",)), "shutdown": ("RequestShutdown", ()),
             "reboot": ("RequestReboot", ())},
    "cinnamon": {"logoff": ("Logout", ("uint32 1",)), "shutdown": ("RequestShutdown", ()),
                 "reboot": ("RequestReboot", ())},
}

# What logind hears from HaltBox for a forced request.
FORCED_LOGIND = {"logoff": ("Terminate", ()), "shutdown": ("PowerOff", ("boolean false",)),
                 "reboot": ("Reboot", ("boolean false",))}

# The forced request that each desktop's run checks (one each, so that every kind is covered).
FORCED_CASE = {"xfce": "logoff", "lxqt": "shutdown", "kde": "reboot", "mate": "logoff",
               "cinnamon": "shutdown"}

# Warnings off, the countdown window on: at the moment, the program ends the session at once.
VALUES = {"awmsen": 0, "actdwn": 1}


class Checks(harness.Checks):
    def __init__(self):
        super().__init__()
        self.skipped = 0

    def skip(self, what):
        print("skip   " + what, flush=True)
        self.skipped += 1

    def summary(self):
        print(f"{self.passed} passed, {self.failed} failed, {self.skipped} skipped")
        return 0 if self.failed == 0 else 1


def activate(s, kind, forced):
    """Activates HaltBox in the session for a moment three seconds ahead; returns the moment."""
    moment = (datetime.datetime.now() + datetime.timedelta(seconds=4)).replace(microsecond=0)
    args = [f"--{kind}"] + (["--force"] if forced else []) + [moment.strftime("%Y-%m-%d %H:%M:%S")]
    out = s.run_haltbox(*args)
    if out.returncode != 0:
        raise HarnessError(f"haltbox {' '.join(args)}: exit {out.returncode}: {out.stderr.strip()}")
    return moment


def wait_until_or_none(pred, timeout):
    try:
        return wait_until(pred, timeout, "")
    except HarnessError:
        return None


def from_haltbox(calls, destinations):
    """HaltBox's calls to these bus names."""
    return [c for c in calls if c.program == "haltbox" and c.destination in destinations]


def plain_request(c, build, desktop, kind):
    member, args = MANAGER_CALLS[desktop][kind]
    what = f"{desktop}, plain {kind}"
    with DesktopSession(build, desktop, values=VALUES) as s:
        activate(s, kind, forced=False)
        wait_until(lambda: s.haltbox_windows(), 20, "the countdown window")
        c.check(True, f"{what}: the countdown window is on screen")
        wait_until(lambda: from_haltbox(s.session_calls(), MANAGERS), 30, "HaltBox's request")
        sent = [(x.member, x.args) for x in from_haltbox(s.session_calls(), MANAGERS)]
        c.check(sent == [(member, args)],
                f"{what}: HaltBox asks the session manager {member}{args}: {sent}")
        closed = wait_until_or_none(lambda: not s.haltbox_running(), 60)
        c.check(closed, f"{what}: the session closes its programs, HaltBox among them")
        if kind == "logoff":
            c.check(s.wait_session_ended(60), f"{what}: the session manager ends the session")
        else:
            # The session manager closes the session, then asks logind; the mock does not power
            # off, so a manager that waits for the machine to go down stays (KDE's does).
            expected = "PowerOff" if kind == "shutdown" else "Reboot"

            def by_manager():
                return sorted({(x.program, x.member) for x in s.system_calls()
                               if x.destination == LOGIND and x.program != "haltbox"
                               and x.member in ("PowerOff", "Reboot")})
            wait_until_or_none(by_manager, 60)
            c.check([m for _, m in by_manager()] == [expected],
                    f"{what}: the session manager goes on to logind's {expected}: {by_manager()}")
        to_logind = from_haltbox(s.system_calls(), {LOGIND})
        c.check(to_logind == [],
                f"{what}: HaltBox sends systemd-logind nothing: {[x.member for x in to_logind]}")
        c.check(s.stand_in_calls() == [],
                f"{what}: no command that ends the machine was run: {s.stand_in_calls()}")


def forced_request(c, build, desktop):
    kind = FORCED_CASE[desktop]
    member, args = FORCED_LOGIND[kind]
    what = f"{desktop}, forced {kind}"
    with DesktopSession(build, desktop, values=VALUES) as s:
        activate(s, kind, forced=True)
        wait_until(lambda: from_haltbox(s.system_calls(), {LOGIND}), 30, "HaltBox's request")
        sent = [(x.member, x.args) for x in from_haltbox(s.system_calls(), {LOGIND})]
        c.check(sent == [(member, args)], f"{what}: HaltBox asks systemd-logind {member}{args}: "
                                          f"{sent}")
        managers = [x.member for x in from_haltbox(s.session_calls(), MANAGERS)]
        c.check(managers == [], f"{what}: and no session manager: {managers}")


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    build = argv[1]
    desktops = argv[2:] or list(DESKTOPS)
    c = Checks()
    for desktop in desktops:
        missing = missing_programs(desktop)
        if missing:
            c.skip(f"{desktop}: not installed here ({', '.join(missing)})")
            continue
        for kind in ("logoff", "shutdown", "reboot"):
            try:
                plain_request(c, build, desktop, kind)
            except HarnessError as e:
                c.check(False, f"{desktop}, plain {kind}: {e}")
        try:
            forced_request(c, build, desktop)
        except HarnessError as e:
            c.check(False, f"{desktop}, forced: {e}")
    return c.summary()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
