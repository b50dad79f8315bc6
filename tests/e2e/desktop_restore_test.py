#!/usr/bin/python3
"""HaltBox in real desktop sessions under Xvfb: the session manager's restore, the hidden start, and
a log off that a program of the session cancels.

    desktop_restore_test.py BUILD_DIR xfce-restore|lxqt-hidden|xfce-cancelled-logoff

Each login is a real session manager (xfce4-session, lxqt-session with openbox) on an X server of
its own and a session bus of its own; the system bus is private too and carries only the dbusmock
logind, so that a session manager that ends its session reaches the mock and never the machine.
Home, configuration, cache and HaltBox's store all live in one temporary folder, and the machine's
/etc/xdg is not read: the desktop's defaults are copied there. HaltBox starts as its autostart entry
starts it (`haltbox /ata /m`), written by HaltBox itself from the stored options.
"""

import glob
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import STAND_INS  # noqa: E402
from harness import Checks, HarnessError, stop_processes, wait_until  # noqa: E402

import dbus  # noqa: E402

KEY = r"HKCU\Software\Morvane\HaltBox"
NOTIFYD = "/usr/lib/x86_64-linux-gnu/xfce4/notifyd/xfce4-notifyd"


class Machine:
    """The parts that outlive a login: the folder, the private system bus with the mock logind, and
    the display number (a session's saved state is kept per display)."""

    def __init__(self, build, desktop):
        self.build = os.path.abspath(build)
        self.desktop = desktop
        self.tmp = tempfile.mkdtemp(prefix=f"haltbox-{desktop}-")
        self.procs = []
        self.display = None
        for sub in ("home", "config", "cache", "data", "xdg"):
            os.makedirs(os.path.join(self.tmp, sub))
        os.makedirs(os.path.join(self.tmp, "runtime"), mode=0o700)
        self._copy_defaults()
        # Commands that could reach the real machine are shadowed by stand-ins that log and fail.
        bin_dir = os.path.join(self.tmp, "bin")
        os.makedirs(bin_dir)
        self.stand_in_log = os.path.join(self.tmp, "stand-ins.log")
        for name in STAND_INS:
            path = os.path.join(bin_dir, name)
            with open(path, "w") as f:
                f.write(f'#!/bin/sh\necho "{name} $*" >> "{self.stand_in_log}"\nexit 1\n')
            os.chmod(path, 0o755)
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("DBUS_", "XDG_", "QT_", "DISPLAY", "WAYLAND", "HALTBOX_",
                                     "SESSION_MANAGER", "DESKTOP_SESSION", "TZ", "LANG", "LC_"))}
        base.update({
            "HOME": os.path.join(self.tmp, "home"),
            "XDG_CONFIG_HOME": os.path.join(self.tmp, "config"),
            "XDG_CACHE_HOME": os.path.join(self.tmp, "cache"),
            "XDG_DATA_HOME": os.path.join(self.tmp, "data"),
            "XDG_CONFIG_DIRS": os.path.join(self.tmp, "xdg"),
            "XDG_RUNTIME_DIR": os.path.join(self.tmp, "runtime"),
            "HALTBOX_REGISTRY": os.path.join(self.tmp, "registry", "haltbox.sqlite"),
            "HALTBOX_TEST_POLICY_DIR": os.path.join(self.tmp, "xdg", "Morvane", "HaltBox"),
            "LANG": "C.UTF-8",
            "TZ": "UTC",
            "NO_AT_BRIDGE": "1",
            "PATH": bin_dir + ":" + os.environ.get("PATH", "/usr/bin:/bin"),
        })
        if desktop == "xfce":
            base.update({"XDG_CURRENT_DESKTOP": "XFCE", "XDG_SESSION_DESKTOP": "xfce",
                         "DESKTOP_SESSION": "xfce"})
        else:
            base.update({"XDG_CURRENT_DESKTOP": "LXQt", "XDG_SESSION_DESKTOP": "lxqt",
                         "DESKTOP_SESSION": "lxqt"})
        self.env = base
        self.system_bus = self._bus("system", base)
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self.system_bus
        self.logind_log = os.path.join(self.tmp, "logind.log")
        self._spawn(["/usr/bin/python3", "-m", "dbusmock", "--system", "--template", "logind",
                     "-l", self.logind_log], self.env)
        wait_until(lambda: self._has_name(self.system_bus, "org.freedesktop.login1"), 20,
                   "the logind mock")
        system = dbus.bus.BusConnection(self.system_bus)
        mock = dbus.Interface(system.get_object("org.freedesktop.login1", "/org/freedesktop/login1"),
                              "org.freedesktop.DBus.Mock")
        mock.AddObject("/org/freedesktop/login1/session/auto", "org.freedesktop.login1.Session",
                       dbus.Dictionary({}, signature="sv"), [("Terminate", "", "", "")])
        system.close()

    def _copy_defaults(self):
        """The desktop's own defaults, without the machine's other autostart entries."""
        xdg = os.path.join(self.tmp, "xdg")
        os.makedirs(os.path.join(xdg, "autostart"))
        if self.desktop == "xfce":
            shutil.copytree("/etc/xdg/xfce4", os.path.join(xdg, "xfce4"))
        else:
            for path in ("/etc/xdg/openbox", "/etc/xdg/lxqt"):
                if os.path.isdir(path):
                    shutil.copytree(path, os.path.join(xdg, os.path.basename(path)))
            shutil.copy("/etc/xdg/autostart/lxqt-panel.desktop", os.path.join(xdg, "autostart"))
            lxqt = os.path.join(self.tmp, "config", "lxqt")
            os.makedirs(lxqt)
            with open(os.path.join(lxqt, "session.conf"), "w") as f:
                f.write("[General]\nwindow_manager=openbox\n")

    def _spawn(self, args, env, **kw):
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, start_new_session=True, **kw)
        self.procs.append(p)
        return p

    def _bus(self, name, env):
        sock = os.path.join(self.tmp, f"{name}_bus_socket")
        p = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              f"--address=unix:path={sock}", "--print-address=1"],
                             stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, text=True, start_new_session=True, env=env)
        self.procs.append(p)
        address = p.stdout.readline().strip()
        if not address:
            raise HarnessError(f"the private {name} bus did not start")
        return address

    @staticmethod
    def _has_name(bus, name):
        try:
            conn = dbus.bus.BusConnection(bus)
        except dbus.exceptions.DBusException:
            return False
        try:
            return bool(conn.name_has_owner(name))
        finally:
            conn.close()

    def ending_calls(self):
        """The calls that reached the logind mock and would end a session or the machine, and the
        stand-ins' commands."""
        ending = ("Terminate", "Kill", "PowerOff", "Reboot", "Halt", "Suspend", "Hibernate",
                  "HybridSleep", "SuspendThenHibernate", "Lock")
        calls = [call for call in self.logind_calls() if call.split(" ", 1)[0].startswith(ending)]
        try:
            with open(self.stand_in_log) as f:
                calls += f.read().splitlines()
        except FileNotFoundError:
            pass
        return calls

    def logind_calls(self):
        try:
            with open(self.logind_log) as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return []
        return [line.split(" ", 1)[1] for line in lines
                if " " in line and not line.split(" ", 1)[1].startswith(("AddObject", "AddMethod"))]

    def reg(self, *args):
        out = subprocess.run([os.path.join(self.build, "haltbox-reg")] + list(args),
                             capture_output=True, text=True, env=self.env, timeout=20)
        if out.returncode != 0:
            raise HarnessError(f"haltbox-reg {' '.join(args)}: {out.stderr.strip()}")

    def set_values(self, values):
        for name, data in values.items():
            self.reg("add", KEY, "/v", name, "/d", str(data), "/f")

    def autostart(self, name, command):
        path = os.path.join(self.tmp, "config", "autostart")
        os.makedirs(path, exist_ok=True)
        with open(os.path.join(path, name), "w") as f:
            f.write(f"[Desktop Entry]\nType=Application\nName={name}\nExec={command}\n")

    def login(self):
        return Login(self)

    def close(self):
        stop_processes(self.procs)
        self.procs = []
        if not os.environ.get("HALTBOX_KEEP"):
            shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Login:
    """One desktop session: an X server, a session bus, the session manager."""

    def __init__(self, machine):
        self.m = machine
        self.procs = []
        self.env = dict(machine.env)
        self._start_x()
        self.session_bus = self._session_bus()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus
        # Whatever the session manager starts may reach only our own buses.
        for key in ("DBUS_SYSTEM_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            if self.m.tmp not in self.env[key]:
                raise HarnessError(f"refusing to start: {key} is not the test's own bus")
        if machine.desktop == "xfce":
            args = ["xfce4-session"]
        else:
            args = ["lxqt-session"]
        self.log_path = os.path.join(self.m.tmp, f"session-{time.monotonic_ns()}.log")
        self.log = open(self.log_path, "w")
        self.manager = self._spawn(args, stdout=self.log, stderr=subprocess.STDOUT)

    def _spawn(self, args, **kw):
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, start_new_session=True,
                             **kw)
        self.procs.append(p)
        return p

    def _start_x(self):
        if self.m.display is None:
            r, w = os.pipe()
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x800x24",
                                     "-nolisten", "tcp"], pass_fds=(w,), stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    start_new_session=True)
            os.close(w)
            with os.fdopen(r, "rb") as f:
                number = f.readline().strip().decode()
            if not number:
                raise HarnessError("Xvfb did not start")
            self.m.display = ":" + number
        else:
            # The same display as before: the session manager keeps a saved session per display.
            xvfb = subprocess.Popen(["Xvfb", self.m.display, "-screen", "0", "1280x800x24",
                                     "-nolisten", "tcp"], stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    start_new_session=True)
            sock = f"/tmp/.X11-unix/X{self.m.display[1:]}"
            wait_until(lambda: os.path.exists(sock) and self._x_answers(), 20, "the X server")
        self.procs.append(xvfb)
        self.env["DISPLAY"] = self.m.display

    def _x_answers(self):
        env = dict(self.m.env, DISPLAY=self.m.display)
        return subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode == 0

    def _session_bus(self):
        sock = os.path.join(self.m.tmp, f"session_bus_{time.monotonic_ns()}")
        p = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              f"--address=unix:path={sock}", "--print-address=1"],
                             stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, text=True, start_new_session=True,
                             env=self.env)
        self.procs.append(p)
        address = p.stdout.readline().strip()
        if not address:
            raise HarnessError("the session bus did not start")
        return address

    def has_name(self, name):
        return Machine._has_name(self.session_bus, name)

    def x(self, *args):
        return subprocess.run(list(args), capture_output=True, text=True, env=self.env,
                              timeout=20).stdout

    def haltbox(self, *args, timeout=30):
        return subprocess.run([os.path.join(self.m.build, "haltbox")] + list(args),
                              capture_output=True, text=True, env=self.env, timeout=timeout)

    def status(self):
        out = self.haltbox("--status")
        values = dict(line.split("=", 1) for line in out.stdout.splitlines() if "=" in line)
        return out.returncode, values

    def haltbox_pids(self):
        pids = []
        for d in glob.glob("/proc/[0-9]*"):
            try:
                with open(os.path.join(d, "cmdline"), "rb") as f:
                    argv = f.read().split(b"\0")
                with open(os.path.join(d, "environ"), "rb") as f:
                    environ = f.read()
            except OSError:
                continue
            if argv and argv[0].endswith(b"/haltbox") and \
                    f"DBUS_SESSION_BUS_ADDRESS={self.session_bus}".encode() in environ:
                pids.append((int(os.path.basename(d)), [a.decode(errors="replace") for a in argv if a]))
        return pids

    def _not_splash(self, wid):
        # The splash (a start without "/ns") shares the title and goes by itself.
        return "_NET_WM_WINDOW_TYPE_SPLASH" not in self.x("xprop", "-id", str(wid),
                                                          "_NET_WM_WINDOW_TYPE")

    def client_windows_named(self, title):
        """The windows the window manager manages (_NET_CLIENT_LIST) whose title is `title`, but
        the splash."""
        out = self.x("xprop", "-root", "_NET_CLIENT_LIST")
        found = []
        for wid in re.findall(r"0x[0-9a-f]+", out):
            name = self.x("xprop", "-id", wid, "_NET_WM_NAME", "WM_NAME")
            if f'"{title}"' in name and self._not_splash(wid):
                found.append(wid)
        return found

    def mapped_windows_named(self, title):
        """The viewable windows whose title is `title`, but the splash."""
        out = self.x("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$")
        return [w for w in out.split() if self._not_splash(w)]

    def end(self):
        stop_processes(self.procs)
        self.procs = []


# ---------------------------------------------------------------------------------------- scenarios
def startup_values(minutes_after=60, deactivation=1):
    """Start with the session, into the tray, and activate: a log off some minutes after start."""
    return {"sustart": 1, "suinter": 0, "susuact": 1, "sttexa": 0, "sttaft": minutes_after,
            "stdusd": 0, "stdwkd": 8, "sctdwn": 1, "sdeaca": deactivation, "swmsen": 0,
            "sttype": 0, "sttypf": 0}


def write_haltbox_entry(m):
    # What "start with the desktop session" writes; HaltBox brings it in line at each start.
    m.autostart("haltbox.desktop", f"{os.path.join(m.build, 'haltbox')} /ata /m")


def wait_activated(c, login, what):
    def activated():
        code, values = login.status()
        return values if code == 0 else None
    try:
        values = wait_until(activated, 60, "HaltBox activated", interval=0.5)
        return c.check(values.get("type") == "logoff", f"{what}: HaltBox is activated ({values})")
    except HarnessError:
        code, values = login.status()
        return c.check(False, f"{what}: HaltBox is activated (status {code}, {values}, "
                              f"running {login.haltbox_pids()})")


def xfce_restore(build):
    """Log in, save the session on the way out, log in again: the session is activated."""
    c = Checks()
    with Machine(build, "xfce") as m:
        m.set_values(startup_values())
        write_haltbox_entry(m)
        ways_out = [("xfce4-session-logout --logout", ["xfce4-session-logout", "--logout"]),
                    ("Logout(show dialog: no, save: yes)",
                     ["dbus-send", "--session", "--print-reply", "--dest=org.xfce.SessionManager",
                      "/org/xfce/SessionManager", "org.xfce.Session.Manager.Logout",
                      "boolean:false", "boolean:true"])]
        for round_, (name, command) in enumerate(ways_out, 1):
            login = m.login()
            try:
                wait_activated(c, login, f"login {round_}")
                pids = login.haltbox_pids()
                c.check(len(pids) == 1 and pids[0][1][1:] == ["/ata", "/m"],
                        f"login {round_}: one HaltBox, started by its autostart entry: {pids}")
                c.check(login.client_windows_named("HaltBox") == [],
                        f"login {round_}: no HaltBox window is managed by the window manager")
                # Logged out with the session saved.
                subprocess.run(command, env=login.env, capture_output=True, timeout=30)
                try:
                    login.manager.wait(timeout=60)
                    c.check(True, f"login {round_}: {name} ends the session")
                except subprocess.TimeoutExpired:
                    c.check(False, f"login {round_}: {name} ends the session")
                saved = "".join(open(p, errors="replace").read()
                                for p in glob.glob(os.path.join(m.tmp, "cache", "sessions",
                                                                "xfce4-session-*")))
                programs = re.findall(r"^Client\d+_Program=(.*)$", saved, re.M)
                c.check(programs and not any(p.endswith("/haltbox") or p == "haltbox"
                                             for p in programs),
                        f"login {round_}: the saved session does not hold HaltBox ({programs})")
                c.check(m.ending_calls() == [], f"login {round_}: nothing ended through logind")
            finally:
                login.end()
        # The last login: activated, by the autostart entry's own start.
        login = m.login()
        try:
            wait_activated(c, login, "login after the saved sessions")
            pids = login.haltbox_pids()
            c.check(len(pids) == 1 and pids[0][1][1:] == ["/ata", "/m"],
                    f"one HaltBox, the autostart entry's: {pids}")
            # An old saved session's start of "haltbox -session <id>" ends quietly, and the
            # session's HaltBox stays activated.
            old = login.haltbox("-session", "10c0ffee1234567890000000000000000000000")
            c.check(old.returncode == 0 and old.stdout == "" and old.stderr == "",
                    f"a restored start ends quietly (exit {old.returncode}, {old.stderr.strip()!r})")
            c.check(login.status()[0] == 0, "the session stays activated")
            shown = login.mapped_windows_named("HaltBox") + login.client_windows_named("HaltBox")
            c.check(shown == [], f"no HaltBox window is shown or managed ({shown})")
        finally:
            login.end()
    return c.summary()


def lxqt_hidden(build):
    """Three LXQt logins with "/m": the main window is never mapped, nor managed."""
    c = Checks()
    with Machine(build, "lxqt") as m:
        m.set_values(startup_values())
        write_haltbox_entry(m)
        for round_ in range(1, 4):
            login = m.login()
            try:
                wait_until(lambda: login.has_name("org.lxqt.session"), 60, "lxqt-session")
                wait_activated(c, login, f"login {round_}")
                # The panel and the tray come up in their own time: watch a while after the start.
                deadline = time.monotonic() + 8
                seen = set()
                while time.monotonic() < deadline:
                    seen.update(login.mapped_windows_named("HaltBox"))
                    seen.update(login.client_windows_named("HaltBox"))
                    time.sleep(0.2)
                c.check(not seen, f"login {round_}: no HaltBox window mapped or on the task bar "
                                  f"({sorted(seen)})")
            finally:
                login.end()
    return c.summary()


def notifications_seen(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def xfce_cancelled_logoff(build):
    """A program of the session cancels HaltBox's plain log off: HaltBox stays, says so, and, as
    deactivation is forbidden, activates the same log off again one minute ahead, which then ends
    the session (and HaltBox with it) once the program lets it."""
    c = Checks()
    with Machine(build, "xfce") as m:
        m.set_values(startup_values(minutes_after=1, deactivation=0))
        write_haltbox_entry(m)
        client_log = os.path.join(m.tmp, "client.log")
        client = os.path.join(m.build, "haltbox_cancel_logout_client")
        m.autostart("unsaved-work.desktop", f"{client} {client_log}")
        # Xfce's own notification server, started with the session (the bus could also activate
        # another desktop's for the name).
        m.autostart("xfce4-notifyd.desktop", NOTIFYD)
        login = m.login()
        try:
            monitor_path = os.path.join(m.tmp, "notifications.txt")
            monitor = login._spawn(["dbus-monitor", "--address", login.session_bus,
                                    "interface='org.freedesktop.Notifications',member='Notify'",
                                    "type='signal',interface='org.xfce.Session.Manager'"],
                                   stdout=open(monitor_path, "w"))
            del monitor
            wait_activated(c, login, "at login")
            wait_until(lambda: login.has_name("org.freedesktop.Notifications"), 30,
                       "the notification server")
            wait_until(lambda: "registered" in notifications_seen(client_log), 60,
                       "the program with unsaved work")
            registered = notifications_seen(client_log).split()
            c.check(len(registered) >= 2 and registered[1] != "",
                    f"the program with unsaved work takes part in session management: {registered}")
            start = time.monotonic()
            wait_until(lambda: "cancelled" in notifications_seen(client_log), 120,
                       "the program asked before the log off")
            c.check(True, "HaltBox's log off reaches the program, which cancels it")
            text = "The log off was cancelled, probably by a program with unsaved work"
            try:
                wait_until(lambda: login.mapped_windows_named("HaltBox"), 30, "HaltBox's message")
                c.check(True, "HaltBox shows a message window")
            except HarnessError:
                c.check(False, "HaltBox shows a message window")
            wait_until(lambda: text in notifications_seen(monitor_path), 30, "the notification")
            c.check(True, f"a notification says {text!r}")
            c.check(time.monotonic() - start < 60,
                    "the session manager's own signal told it (before the bounded wait ran out)")
            pids = login.haltbox_pids()
            c.check(len(pids) == 1, f"HaltBox is still running: {pids}")
            code, values = login.status()
            left = int(values.get("seconds_left") or 0)
            c.check(code == 0 and values.get("type") == "logoff" and 50 <= left <= 60,
                    f"the same log off is activated again, one minute ahead ({code}, {values})")
            c.check(login.manager.poll() is None, "the session goes on")
            # The work has been saved meanwhile: a minute on, the same log off ends the session, and
            # HaltBox with it.
            try:
                login.manager.wait(timeout=120)
                c.check(True, "the log off activated again ends the session")
            except subprocess.TimeoutExpired:
                c.check(False, "the log off activated again ends the session")
            c.check("saved" in notifications_seen(client_log).split(),
                    "the program let it end this time")
            try:
                wait_until(lambda: not any(os.path.exists(f"/proc/{pid}") for pid, _ in pids), 30,
                           "HaltBox to end")
                c.check(True, "HaltBox ends with the session")
            except HarnessError:
                c.check(False, f"HaltBox ends with the session ({login.haltbox_pids()})")
            c.check(m.ending_calls() == [], "nothing ended through logind")
        finally:
            login.end()
    return c.summary()


def main():
    build, scenario = sys.argv[1], sys.argv[2]
    for tool in ("xfce4-session", "lxqt-session", "openbox", "Xvfb", "xdotool", "xprop", NOTIFYD):
        if shutil.which(tool) is None:
            print(f"missing {tool}: install the packages of scripts/debian-packages.txt")
            return 1
    try:
        if scenario == "xfce-restore":
            return xfce_restore(build)
        if scenario == "lxqt-hidden":
            return lxqt_hidden(build)
        if scenario == "xfce-cancelled-logoff":
            return xfce_cancelled_logoff(build)
    except HarnessError as e:
        print(f"FAILED {e}")
        return 1
    print(f"unknown scenario {scenario}")
    return 2


if __name__ == "__main__":
    sys.exit(main())
