"""A real desktop session under Xvfb for end-to-end runs of HaltBox.

The desktop's own session manager (xfce4-session, lxqt-session, ...) runs on an X server of its
own (Xvfb), on a private session bus, with a private system bus that carries a mock of
systemd-logind (python3-dbusmock). Everything lives in one temporary folder: HOME, the XDG folders,
the settings store (HALTBOX_REGISTRY) and both bus sockets. HaltBox is started by the session
itself, from an autostart entry in the session's XDG_CONFIG_HOME, the way its own autostart entry
starts it.

Safety: the session manager, and everything it starts, gets only the private buses. Before the
session manager starts, the module refuses to go on unless both bus addresses lie in its own
folder; once it runs, its environment is read back from /proc and checked again. Commands that could
end the real machine (systemctl, shutdown, poweroff, reboot, halt, pkexec, loginctl, sudo) are
shadowed on PATH by stand-ins that only log their arguments and fail.

API

    from desktop_session import DesktopSession, DESKTOPS, missing_programs

    missing_programs("xfce")     # [] when the desktop can run here, else what is not installed
    with DesktopSession(build_dir, "xfce") as s:   # starts it, waits until HaltBox runs in it
        s.env                    # the session's environment (DISPLAY, buses, XDG_*, HALTBOX_*)
        s.haltbox_pid            # HaltBox, as the session started it
        s.run_haltbox("--logoff", "+1")   # a second HaltBox in the session; CompletedProcess
        s.set_values({"sctdwn": 0})       # settings store values, before start (see values=)
        s.session_calls()        # method calls seen on the session bus, as Call tuples
        s.system_calls()         # method calls seen on the system bus, as Call tuples
        s.logind_calls()         # what reached the logind mock: "Method args" lines
        s.stand_in_calls()       # what the stand-ins for systemctl etc. were asked: lines
        s.wait_session_ended(t)  # True when the session manager ended within t seconds
        s.manager_running()      # the session manager is still there
        s.haltbox_windows()      # HaltBox's visible windows (X window ids)
        s.tmp                    # the temporary folder (kept with keep=True)
    # leaving the block ends every process of the session and removes the folder

    DesktopSession(build_dir, desktop, values=None, autostart_switches="", keep=False)
        values: settings store values written before the session starts.
        autostart_switches: what the autostart entry passes to HaltBox (e.g. " /ata").

A Call is (program, destination, path, interface, member, args): program is the base name of the
sender's executable ("haltbox", "xfce4-session"; "?" when it was gone before it could be told),
destination the well-known name of the receiver also when the call was sent to its unique name,
args the arguments as dbus-monitor prints them ("boolean false").

Desktops (DESKTOPS): "xfce", "lxqt", "kde", "mate", "cinnamon". Each entry gives its
XDG_CURRENT_DESKTOP, the command that starts its session manager and the bus name that shows the
session is up.
"""

import collections
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import dbus

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import HarnessError, mock_calls, wait_until  # noqa: E402

Call = collections.namedtuple("Call", "program destination path interface member args")

Desktop = collections.namedtuple("Desktop", "current_desktop command ready_name programs")

# The session manager of each desktop, started the way its X session entry starts it, but without
# the wrappers that look for a bus or a display of their own.
DESKTOPS = {
    "xfce": Desktop("XFCE", ["xfce4-session"], "org.xfce.SessionManager",
                    ["xfce4-session", "xfwm4", "xfconfd"]),
    "lxqt": Desktop("LXQt", ["lxqt-session", "-w", "openbox"], "org.lxqt.session",
                    ["lxqt-session", "openbox"]),
    "kde": Desktop("KDE", ["startplasma-x11"], "org.kde.ksmserver",
                   ["startplasma-x11", "ksmserver", "kwin_x11", "plasma-shutdown"]),
    "mate": Desktop("MATE", ["mate-session"], "org.gnome.SessionManager", ["mate-session"]),
    "cinnamon": Desktop("X-Cinnamon", ["cinnamon-session", "--session", "haltbox-test"],
                        "org.cinnamon.SessionManager", ["cinnamon-session", "cinnamon"]),
}

# Commands that could reach the real machine; stand-ins on PATH log and refuse them.
STAND_INS = ("systemctl", "shutdown", "poweroff", "reboot", "halt", "pkexec", "loginctl", "sudo")

_LIBEXEC = ("/usr/libexec", "/usr/lib/x86_64-linux-gnu/libexec",
            "/usr/lib/x86_64-linux-gnu/xfce4/xfconf")


def missing_programs(desktop):
    """What the desktop needs and this machine lacks; empty when it can run here."""
    missing = []
    for program in DESKTOPS[desktop].programs:
        if shutil.which(program) is None and not any(
                os.path.exists(os.path.join(d, program)) for d in _LIBEXEC):
            missing.append(program)
    return missing


def _parse_monitor(text):
    """(sender, destination, path, interface, member, args) for each method call in dbus-monitor's
    output."""
    header = re.compile(r"^method call time=\S+ sender=(\S+) -> destination=(\S+) serial=\d+ "
                        r"path=([^;]*); interface=([^;]*); member=(\S+)$")
    calls = []
    current = None
    for line in text.splitlines():
        if not line:
            continue
        if not line[0].isspace():
            m = header.match(line)
            current = list(m.groups()) + [[]] if m else None
            if current:
                calls.append(current)
        elif current is not None:
            current[5].append(line.strip())
    return calls


class _BusWatch:
    """dbus-monitor on one bus, and the executable behind each connection that it saw."""

    def __init__(self, address, log_path, env):
        self.address = address
        self.log_path = log_path
        self.programs = {}
        self.owners = {}  # unique name -> a well-known name that it owns
        self._lock = threading.Lock()
        self._log = open(log_path, "w")
        self.proc = subprocess.Popen(["dbus-monitor", "--address", address], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, env=env,
                                     text=True, start_new_session=True)
        self._conn = dbus.bus.BusConnection(address)
        self._driver = dbus.Interface(self._conn.get_object("org.freedesktop.DBus",
                                                            "/org/freedesktop/DBus"),
                                      "org.freedesktop.DBus")
        for name in self._driver.ListNames():
            if not name.startswith(":"):
                try:
                    self.owners[str(self._driver.GetNameOwner(name))] = str(name)
                except dbus.exceptions.DBusException:
                    pass
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def _program_of(self, name):
        try:
            pid = int(self._driver.GetConnectionUnixProcessID(name))
            return os.path.basename(os.readlink(f"/proc/{pid}/exe"))
        except (dbus.exceptions.DBusException, OSError, ValueError):
            return "?"

    def _read(self):
        string_arg = re.compile(r'^\s+string "([^"]*)"$')
        owner_change = None  # the arguments of a NameOwnerChanged signal, as they come
        for line in self.proc.stdout:
            self._log.write(line)
            self._log.flush()
            # A connection is told as soon as it appears (NameOwnerChanged for its unique name), so
            # that even a short-lived one is named; and the owner of each well-known name is kept,
            # for calls sent to the owner's unique name.
            if line.startswith("signal ") and "member=NameOwnerChanged" in line:
                owner_change = []
                continue
            if owner_change is not None:
                m = string_arg.match(line)
                if not m:
                    owner_change = None
                else:
                    owner_change.append(m.group(1))
                    if len(owner_change) == 3:
                        name, _, new = owner_change
                        owner_change = None
                        if name.startswith(":") and new and name not in self.programs:
                            program = self._program_of(name)
                            with self._lock:
                                self.programs[name] = program
                        elif not name.startswith(":") and new:
                            with self._lock:
                                self.owners[new] = name
                    continue
            m = re.match(r"^method call .* sender=(:\d+\.\d+) ", line)
            if m and m.group(1) not in self.programs:
                program = self._program_of(m.group(1))
                with self._lock:
                    self.programs.setdefault(m.group(1), program)

    def calls(self):
        with open(self.log_path) as f:
            text = f.read()
        with self._lock:
            programs = dict(self.programs)
            owners = dict(self.owners)
        return [Call(programs.get(sender, "?"), owners.get(dest, dest), path, iface, member,
                     tuple(args))
                for sender, dest, path, iface, member, args in _parse_monitor(text)]

    def close(self):
        try:
            self._conn.close()
        except Exception:
            pass
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait()
        self._thread.join(timeout=5)
        self._log.close()


class DesktopSession:
    def __init__(self, build_dir, desktop, values=None, autostart_switches="", keep=False):
        if desktop not in DESKTOPS:
            raise HarnessError(f"no such desktop: {desktop}")
        self.build_dir = os.path.abspath(build_dir)
        self.desktop = desktop
        self.spec = DESKTOPS[desktop]
        self.values = values or {}
        self.autostart_switches = autostart_switches
        self.keep = keep
        self.tmp = tempfile.mkdtemp(prefix=f"haltbox-desk-{desktop}-")
        self.procs = []
        self.watches = []
        self.env = {}
        self.manager = None
        self.haltbox_pid = None

    # ----------------------------------------------------------------- setup and teardown
    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _spawn(self, args, **kw):
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(args, env=kw.pop("env", self.env), stdin=subprocess.DEVNULL,
                             start_new_session=True, **kw)
        self.procs.append(p)
        return p

    def _bus(self, name):
        sock = os.path.join(self.tmp, f"{name}_bus_socket")
        # The session bus starts services on demand (KDE's org.kde.Shutdown is one), from the
        # system's service files, with its own environment: it is started after the system bus
        # and the display, so that what it starts has both.
        p = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              f"--address=unix:path={sock}", "--print-address=1"],
                             stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, text=True, start_new_session=True,
                             env=self.env)
        self.procs.append(p)
        address = p.stdout.readline().strip()
        if not address:
            raise HarnessError(f"the private {name} bus did not start")
        return address

    def _folders(self):
        home = os.path.join(self.tmp, "home")
        runtime = os.path.join(self.tmp, "runtime")
        config = os.path.join(self.tmp, "config")
        xdg = os.path.join(self.tmp, "xdg")
        bin_dir = os.path.join(self.tmp, "bin")
        for d in (home, config, xdg, bin_dir, os.path.join(config, "autostart")):
            os.makedirs(d)
        os.makedirs(runtime, mode=0o700)
        # The system's desktop settings, without its autostart entries: the session starts only
        # what it needs, and HaltBox.
        for entry in os.listdir("/etc/xdg"):
            if entry != "autostart":
                os.symlink(os.path.join("/etc/xdg", entry), os.path.join(xdg, entry))
        os.makedirs(os.path.join(xdg, "autostart"))
        self.stand_in_log = os.path.join(self.tmp, "stand-ins.log")
        for name in STAND_INS:
            path = os.path.join(bin_dir, name)
            with open(path, "w") as f:
                f.write(f'#!/bin/sh\necho "{name} $*" >> "{self.stand_in_log}"\nexit 1\n')
            os.chmod(path, 0o755)
        return home, runtime, config, xdg, bin_dir

    def _start(self):
        home, runtime, config, xdg, bin_dir = self._folders()
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("DBUS_", "XDG_", "QT_", "DISPLAY", "WAYLAND", "HALTBOX_",
                                     "SESSION_MANAGER", "KDE", "GNOME", "DESKTOP_SESSION"))}
        base.update({
            "HOME": home,
            "PATH": bin_dir + ":" + os.environ.get("PATH", "/usr/bin:/bin"),
            "XDG_CONFIG_HOME": config,
            "XDG_CONFIG_DIRS": xdg,
            "XDG_DATA_HOME": os.path.join(self.tmp, "data"),
            "XDG_CACHE_HOME": os.path.join(self.tmp, "cache"),
            "XDG_STATE_HOME": os.path.join(self.tmp, "state"),
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CURRENT_DESKTOP": self.spec.current_desktop,
            "XDG_SESSION_DESKTOP": self.desktop,
            "DESKTOP_SESSION": self.desktop,
            "XDG_SESSION_TYPE": "x11",
            "HALTBOX_TEST_POLICY_DIR": os.path.join(self.tmp, "policy"),
            "HALTBOX_REGISTRY": os.path.join(self.tmp, "registry", "haltbox.sqlite"),
            "GSETTINGS_BACKEND": "keyfile",
            # No accessibility bus: nothing of the session waits on it.
            "NO_AT_BRIDGE": "1",
            "GTK_A11Y": "none",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "0",
            "LANG": "C.UTF-8",
        })
        self.env = base
        self.system_bus = self._bus("system")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self.system_bus

        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x800x24",
                                 "-nolisten", "tcp"], pass_fds=(w,), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        self.procs.append(xvfb)
        os.close(w)
        with os.fdopen(r, "rb") as f:
            display = f.readline().strip()
        if not display:
            raise HarnessError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display.decode()

        self.session_bus = self._bus("session")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus
        self._check_own_buses(self.env, "the session")

        self.logind_log = os.path.join(self.tmp, "logind.log")
        self._spawn(["/usr/bin/python3", "-m", "dbusmock", "--system", "--template", "logind",
                     "-l", self.logind_log])
        wait_until(lambda: self._has_name(self.system_bus, "org.freedesktop.login1"), 30,
                   "the logind mock")
        system = dbus.bus.BusConnection(self.system_bus)
        mock = dbus.Interface(system.get_object("org.freedesktop.login1", "/org/freedesktop/login1"),
                              "org.freedesktop.DBus.Mock")
        mock.AddObject("/org/freedesktop/login1/session/auto", "org.freedesktop.login1.Session",
                       dbus.Dictionary({}, signature="sv"), [("Terminate", "", "", "")])
        system.close()

        self.watches = [_BusWatch(self.session_bus, os.path.join(self.tmp, "session-bus.log"),
                                  self.env),
                        _BusWatch(self.system_bus, os.path.join(self.tmp, "system-bus.log"),
                                  self.env)]

        self._write_store()
        self._write_autostart()
        self._prepare_desktop()

        self.manager_log = open(os.path.join(self.tmp, "session.log"), "w")
        self.manager = self._spawn(self.spec.command, stdout=self.manager_log,
                                   stderr=subprocess.STDOUT)
        # Read back once the child has become the session manager (before its exec it is a copy
        # of this interpreter, with this interpreter's environment).
        # During the exec itself its environment reads empty for a moment.
        me = os.readlink("/proc/self/exe")
        wait_until(lambda: self.manager.poll() is not None or
                   (self._exe_of(self.manager.pid) not in (me, None) and
                    "PATH" in self._environ_of(self.manager.pid)), 30, "the session manager")
        self._check_own_buses(self._environ_of(self.manager.pid), "the session manager")
        wait_until(lambda: self._has_name(self.session_bus, self.spec.ready_name), float(os.environ.get("DESK_WAIT", 90)),
                   f"{self.spec.ready_name} on the session bus")
        self.haltbox_pid = wait_until(self._find_haltbox, 90, "HaltBox started by the session")
        wait_until(lambda: self._has_name(self.session_bus, "org.morvane.HaltBox"), 30,
                   "HaltBox on the session bus")
        # A session that is still starting can keep HaltBox busy for a while: wait until it answers.
        wait_until(lambda: self.run_haltbox("--status", timeout=60).stdout.startswith("activated="),
                   90, "HaltBox to answer")

    def _check_own_buses(self, env, who):
        for key in ("DBUS_SYSTEM_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            if self.tmp not in env.get(key, ""):
                raise HarnessError(f"refusing to go on: {who} has a {key} that is not the "
                                   f"session's own ({env.get(key)!r})")

    @staticmethod
    def _exe_of(pid):
        try:
            return os.readlink(f"/proc/{pid}/exe")
        except OSError:
            return None

    @staticmethod
    def _environ_of(pid):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                raw = f.read()
        except OSError:
            return {}
        env = {}
        for item in raw.split(b"\0"):
            if b"=" in item:
                k, v = item.split(b"=", 1)
                env[k.decode(errors="replace")] = v.decode(errors="replace")
        return env

    def _write_store(self):
        for name, data in self.values.items():
            self.reg("add", r"HKCU\Software\Morvane\HaltBox", "/v", name, "/d", str(data), "/f")
        if not self.values:
            # An empty store, created now, so that HaltBox starts without the first-run notice.
            self.reg("query", r"HKCU\Software\Morvane\HaltBox", check=False)

    def _write_autostart(self):
        program = os.path.join(self.build_dir, "haltbox")
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "autostart", "haltbox.desktop"),
                  "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=HaltBox\n"
                    f"Exec={program}{self.autostart_switches}\nTerminal=false\n"
                    "X-GNOME-Autostart-enabled=true\n")

    def _prepare_desktop(self):
        if self.desktop == "cinnamon":
            # A session of the manager alone: Cinnamon's shell is not needed to end it.
            sessions = os.path.join(self.env["XDG_CONFIG_HOME"], "cinnamon-session", "sessions")
            os.makedirs(sessions)
            with open(os.path.join(sessions, "haltbox-test.session"), "w") as f:
                f.write("[Cinnamon Session]\nName=HaltBox test\nRequiredComponents=openbox;\n")
        if self.desktop in ("mate", "cinnamon"):
            # Their required components (window manager, panel, file manager) are not installed.
            schema = "org.mate.session" if self.desktop == "mate" else "org.cinnamon.SessionManager"
            key = "required-components-list" if self.desktop == "mate" else None
            if key:
                subprocess.run(["gsettings", "set", schema, key, "[]"], env=self.env,
                               capture_output=True, timeout=30)

    def close(self):
        for watch in self.watches:
            watch.close()
        self.watches = []
        # Everything the session started: the processes whose buses are this session's.
        ours = self._session_pids()
        stop_ids = [p for p in ours if p != os.getpid()]
        for p in reversed(self.procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for pid in stop_ids:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and self._session_pids():
            time.sleep(0.1)
        for pid in self._session_pids():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for p in self.procs:
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
        self.procs = []
        if not self.keep:
            shutil.rmtree(self.tmp, ignore_errors=True)

    def _session_pids(self):
        """Processes of this user whose environment names this session's folder."""
        pids = []
        uid = os.getuid()
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                if os.stat(f"/proc/{entry}").st_uid != uid:
                    continue
                with open(f"/proc/{entry}/environ", "rb") as f:
                    if self.tmp.encode() in f.read():
                        pids.append(int(entry))
            except OSError:
                continue
        return pids

    # ----------------------------------------------------------------- D-Bus
    @staticmethod
    def _has_name(bus, name):
        conn = dbus.bus.BusConnection(bus)
        try:
            return bool(conn.name_has_owner(name))
        finally:
            conn.close()

    def session_calls(self):
        return self.watches[0].calls()

    def system_calls(self):
        return self.watches[1].calls()

    def logind_calls(self):
        return mock_calls(self.logind_log)

    def stand_in_calls(self):
        try:
            with open(self.stand_in_log) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    # ----------------------------------------------------------------- the session
    def _find_haltbox(self):
        program = os.path.join(self.build_dir, "haltbox")
        for pid in self._session_pids():
            try:
                if os.readlink(f"/proc/{pid}/exe") == program:
                    return pid
            except OSError:
                continue
        return None

    def haltbox_windows(self):
        """The visible windows of HaltBox on the session's display."""
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "haltbox"],
                             capture_output=True, text=True, env=self.env, timeout=20)
        return out.stdout.split()

    def manager_running(self):
        return self.manager is not None and self.manager.poll() is None

    def wait_session_ended(self, timeout):
        try:
            self.manager.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def haltbox_running(self):
        return self.haltbox_pid is not None and os.path.exists(f"/proc/{self.haltbox_pid}") and \
            not open(f"/proc/{self.haltbox_pid}/stat").read().split()[2] == "Z"

    # ----------------------------------------------------------------- HaltBox
    def reg(self, *args, check=True):
        out = subprocess.run([os.path.join(self.build_dir, "haltbox-reg")] + list(args),
                             capture_output=True, text=True, env=self.env, timeout=30)
        if check and out.returncode != 0:
            raise HarnessError(f"haltbox-reg {' '.join(args)}: {out.stderr.strip()}")
        return out.stdout

    def set_values(self, values):
        for name, data in values.items():
            self.reg("add", r"HKCU\Software\Morvane\HaltBox", "/v", name, "/d", str(data), "/f")

    def run_haltbox(self, *args, timeout=30):
        self._check_own_buses(self.env, "HaltBox")
        return subprocess.run([os.path.join(self.build_dir, "haltbox")] + list(args),
                              capture_output=True, text=True, env=self.env, timeout=timeout,
                              stdin=subprocess.DEVNULL)

    def log(self, name="session.log"):
        with open(os.path.join(self.tmp, name), errors="replace") as f:
            return f.read()
