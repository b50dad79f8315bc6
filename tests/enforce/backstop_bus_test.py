#!/usr/bin/python3
"""haltbox-enforce against python3-dbusmock's logind on a system bus of the test's own.

Several sessions of users in different groups, a greeter and root's session: the backstop ends
exactly the sessions past their grace, with the right call, and nothing else; --status says what it
sees. The program is handed no system bus but the test's own, and refuses nothing else: the test
refuses to start it otherwise. The clock is pinned through the test build's hook, TZ too.
"""

import datetime
import json
import os
import subprocess
import sys
import tempfile

import dbus

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import HarnessError, bus_has_name, mock_calls, stop_processes, wait_until  # noqa: E402

# Everyone: shut down at 17:30, warned 5 minutes before, ended by the backstop 2 minutes after the
# warning's grace. Students: log off at 16:00, warned 10 minutes before. Staff: no activation.
POLICY = r"""REGEDIT4
[HKEY_LOCAL_MACHINE\Software\Policies\Morvane\HaltBox]
"susuact"="1"
"sttexa"="1"
"stthou"="17"
"sttmin"="30"
"sttsec"="0"
"stdusd"="0"
"stdwkd"="8"
"sttype"="1"
"swmsmi"="5"
"stbckm"="2"
[HKEY_LOCAL_MACHINE\Software\Policies\Morvane\HaltBox\Groups\students]
"stthou"="16"
"sttmin"="0"
"sttype"="0"
"swmsmi"="10"
[HKEY_LOCAL_MACHINE\Software\Policies\Morvane\HaltBox\Groups\staff]
"susuact"="0"
"""

USERS = "1001 ann ann students\n1002 bob bob staff\n1003 cat cat\n120 lightdm lightdm\n0 root root\n"

ACTS = ("TerminateSession", "PowerOff", "Reboot", "Terminate", "KillSession")


def at(hour, minute):
    return datetime.datetime(2026, 12, 14, hour, minute)


# id, uid, user, class, start, state
ANN = ("c1", 1001, "ann", "user", at(8, 0), "active")
BOB = ("c2", 1002, "bob", "user", at(8, 0), "online")
CAT = ("c3", 1003, "cat", "user", at(8, 0), "online")
GREETER = ("c4", 120, "lightdm", "greeter", at(7, 0), "online")
ROOT = ("c5", 0, "root", "user", at(8, 0), "online")
CAT_CLOSING = ("c3", 1003, "cat", "user", at(8, 0), "closing")

CASES = [
    ("before every grace has run out: nothing", [ANN, BOB, CAT, GREETER, ROOT], at(16, 11), []),
    ("the students' grace has run out", [ANN, BOB, CAT, GREETER, ROOT], at(16, 12),
     ['TerminateSession "c1"']),
    ("everyone's too; staff, the greeter and root are left", [ANN, BOB, CAT, GREETER, ROOT],
     at(17, 37), ['TerminateSession "c1"', 'TerminateSession "c3"']),
    ("the only user session's policy shuts down: the machine goes", [CAT, GREETER], at(17, 40),
     ["PowerOff False"]),
    ("a session already being ended: nothing", [CAT_CLOSING, GREETER], at(17, 40), []),
    ("no session left at all: nothing", [GREETER], at(23, 0), []),
]


class Bus:
    def __init__(self, tmp):
        self.tmp = tmp
        self.procs = []
        sock = os.path.join(tmp, "system_bus_socket")
        p = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              f"--address=unix:path={sock}", "--print-address=1"],
                             stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        self.procs.append(p)
        self.address = p.stdout.readline().strip()
        if not self.address:
            raise HarnessError("the private system bus did not start")
        self.mock = None

    def start_logind(self, name):
        if self.mock is not None:
            stop_processes([self.mock])
            self.procs.remove(self.mock)
        self.log = os.path.join(self.tmp, f"logind-{name}.log")
        env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=self.address)
        self.mock = subprocess.Popen(["/usr/bin/python3", "-m", "dbusmock", "--system", "--template",
                                      "logind", "-l", self.log], env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        self.procs.append(self.mock)
        wait_until(lambda: bus_has_name(self.address, "org.freedesktop.login1"), 20, "the logind mock")

    def add_sessions(self, sessions):
        conn = dbus.bus.BusConnection(self.address)
        try:
            logind = conn.get_object("org.freedesktop.login1", "/org/freedesktop/login1")
            mock = dbus.Interface(logind, "org.freedesktop.DBus.Mock")
            for sid, uid, user, cls, start, state in sessions:
                path = mock.AddSession(sid, "seat0", dbus.UInt32(uid), user, state == "active")
                usec = int(start.timestamp()) * 1000000
                dbus.Interface(conn.get_object("org.freedesktop.login1", path),
                               "org.freedesktop.DBus.Mock").UpdateProperties(
                    "org.freedesktop.login1.Session",
                    {"Class": cls, "State": state, "Timestamp": dbus.UInt64(usec)})
        finally:
            conn.close()

    def acts(self):
        return [c for c in mock_calls(self.log) if c.split(" ", 1)[0] in ACTS]

    def close(self):
        stop_processes(self.procs)


def main():
    build = os.path.abspath(sys.argv[1])
    program = os.path.join(build, "haltbox-enforce")
    failed = passed = 0

    def check(ok, what):
        nonlocal failed, passed
        print(("ok   " if ok else "FAIL ") + what)
        if ok:
            passed += 1
        else:
            failed += 1

    with tempfile.TemporaryDirectory(prefix="haltbox-enforce-") as tmp:
        policy_dir = os.path.join(tmp, "policy")
        os.makedirs(policy_dir, mode=0o755)
        with open(os.path.join(policy_dir, "policies.reg"), "w") as f:
            f.write(POLICY)
        users = os.path.join(tmp, "users")
        with open(users, "w") as f:
            f.write(USERS)
        bus = Bus(tmp)
        try:
            event_log = os.path.join(tmp, "events.log")
            env = {k: v for k, v in os.environ.items()
                   if not k.startswith(("DBUS_", "XDG_", "HALTBOX_"))}
            env.update({
                "DBUS_SYSTEM_BUS_ADDRESS": bus.address,
                "TZ": "Europe/Berlin",
                "LANG": "C.UTF-8",
                "HALTBOX_TEST_POLICY_DIR": policy_dir,
                "HALTBOX_TEST_USERS": users,
                "HALTBOX_TEST_EVENT_LOG": event_log,
                # No user's HaltBox can be reached here.
                "HALTBOX_TEST_USER_BUS": "unix:path=" + os.path.join(tmp, "no-bus-%1"),
                "HALTBOX_SYSTEMD_DIR": os.path.join(tmp, "systemd"),
            })

            def enforce(*args, now):
                if tmp not in env["DBUS_SYSTEM_BUS_ADDRESS"]:
                    raise HarnessError("refusing to start: the system bus is not the test's own")
                run_env = dict(env, HALTBOX_TEST_NOW=now.isoformat())
                return subprocess.run([program] + list(args), env=run_env, capture_output=True,
                                      text=True, timeout=60, stdin=subprocess.DEVNULL)

            for n, (what, sessions, now, expected) in enumerate(CASES):
                bus.start_logind(str(n))
                bus.add_sessions(sessions)
                if os.path.exists(event_log):
                    os.remove(event_log)
                out = enforce(now=now)
                check(out.returncode == 0 and bus.acts() == expected,
                      f"{what}: {bus.acts()} (exit {out.returncode}; {out.stderr.strip()})")
                logged = open(event_log).read().splitlines() if os.path.exists(event_log) else []
                check(len(logged) == len(expected) and all(line.startswith("backstop: ") for line in logged),
                      f"  each act goes to the log: {logged}")

            # --status: every session with its user, policy, HaltBox and the backstop's moment.
            bus.start_logind("status")
            bus.add_sessions([ANN, BOB, GREETER])
            out = enforce("--status", now=at(12, 0))
            blocks = [dict(line.split("=", 1) for line in block.splitlines())
                      for block in out.stdout.split("\n\n")[1:]]
            by_id = {b["session"]: b for b in blocks}
            check(out.returncode == 0 and set(by_id) == {"c1", "c2", "c4"},
                  f"--status lists every session: {sorted(by_id)}")
            check(by_id["c1"]["policy"] == "students" and by_id["c1"]["haltbox"] == "no answer"
                  and by_id["c1"]["backstop"] == "2026-12-14T16:12:00+01:00",
                  f"  ann: {by_id['c1']}")
            check(by_id["c2"]["policy"] == "staff" and by_id["c2"]["backstop"] == "none",
                  f"  bob: {by_id['c2']}")
            check(by_id["c4"]["haltbox"] == "not asked", f"  the greeter: {by_id['c4']}")
            js = enforce("--status", "--json", now=at(12, 0))
            parsed = json.loads(js.stdout)
            check(js.returncode == 0 and [s["session"] for s in parsed["sessions"]]
                  == [b["session"] for b in blocks], "--status --json says the same")
            check(bus.acts() == [], "--status ends nothing")

            # The timer: the policy's moments.
            out = enforce("--install-timer", now=at(12, 0))
            drop_in = os.path.join(tmp, "systemd", "haltbox-enforce.timer.d", "50-policy.conf")
            text = open(drop_in).read() if os.path.exists(drop_in) else ""
            check(out.returncode == 0 and "OnCalendar=*-*-* 17:37:00\n" in text
                  and "OnCalendar=*-*-* 16:12:00\n" in text, f"--install-timer writes the moments: {text!r}")
        finally:
            bus.close()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except HarnessError as e:
        print(f"FAILED {e}")
        print("0 passed, 1 failed")
        sys.exit(1)
