"""A desktop of its own for end-to-end runs of HaltBox.

Starts an X server (Xvfb), a tray host (trayer), a private system bus with a mock of systemd-logind
and a private session bus, all inside one temporary folder. HaltBox is started there with its
settings store and configuration folder in the same temporary folder, so a run can never end the
real session or touch the real settings. The harness refuses to start HaltBox when the system bus
address it would hand over is not its own.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

import dbus


class HarnessError(Exception):
    pass


def bus_has_name(bus, name):
    """Whether a name has an owner on the bus at this address."""
    conn = dbus.bus.BusConnection(bus)
    try:
        return bool(conn.name_has_owner(name))
    finally:
        conn.close()


def mock_calls(log_path):
    """The method calls that a dbusmock mock logged, as 'Method args' lines."""
    try:
        with open(log_path) as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return []
    # dbusmock logs "<timestamp> <Method> <args>"; drop its own Mock interface calls.
    calls = []
    for line in lines:
        parts = line.split(" ", 1)
        if len(parts) == 2 and not parts[1].startswith(("AddObject", "AddMethod")):
            calls.append(parts[1])
    return calls


def stop_processes(procs):
    """Ends each process group, newest first: SIGTERM, then SIGKILL after 5 s."""
    for p in reversed(procs):
        if p.poll() is None:
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    for p in reversed(procs):
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.wait()


class Checks:
    """The checks of one run, each printed as it is made; summary() gives the run's exit code."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        print(("ok     " if ok else "FAILED ") + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok

    def summary(self):
        print(f"{self.passed} passed, {self.failed} failed")
        return 0 if self.failed == 0 else 1


def wait_until(pred, timeout, what, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = pred()
        if value:
            return value
        if time.monotonic() > deadline:
            raise HarnessError(f"timed out waiting for {what}")
        time.sleep(interval)


class Desktop:
    def __init__(self, build_dir, keep=False):
        self.build_dir = os.path.abspath(build_dir)
        self.keep = keep
        self.tmp = tempfile.mkdtemp(prefix="haltbox-e2e-")
        self.procs = []
        self.env = {}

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

    def _spawn(self, args, env=None, **kw):
        p = subprocess.Popen(args, env=env or self.env, stdin=subprocess.DEVNULL,
                             start_new_session=True, **kw)
        self.procs.append(p)
        return p

    def _bus(self, name):
        sock = os.path.join(self.tmp, f"{name}_bus_socket")
        p = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              f"--address=unix:path={sock}", "--print-address=1"],
                             stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        self.procs.append(p)
        address = p.stdout.readline().strip()
        if not address:
            raise HarnessError(f"the private {name} bus did not start")
        return address

    def _start(self):
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("DBUS_", "XDG_", "QT_", "DISPLAY", "WAYLAND", "HALTBOX_"))}
        home = os.path.join(self.tmp, "home")
        runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        base.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(self.tmp, "config"),
            "XDG_CONFIG_DIRS": os.path.join(self.tmp, "xdg"),
            # The test build reads the policy file from here instead of the system's folder.
            "HALTBOX_TEST_POLICY_DIR": os.path.join(self.tmp, "xdg", "Morvane", "HaltBox"),
            "XDG_RUNTIME_DIR": runtime,
            "HALTBOX_REGISTRY": os.path.join(self.tmp, "registry", "haltbox.sqlite"),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
        })
        self.env = base
        self.system_bus = self._bus("system")
        self.session_bus = self._bus("session")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self.system_bus
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus

        # The X server picks a free display and tells us which.
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x800x24",
                                 "-nolisten", "tcp"], pass_fds=(w,), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        self.procs.append(xvfb)
        os.close(w)
        display = b""
        with os.fdopen(r, "rb") as f:
            display = f.readline().strip()
        if not display:
            raise HarnessError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display.decode()

        # logind, mocked on the private system bus.
        self.logind_log = os.path.join(self.tmp, "logind.log")
        self._spawn(["/usr/bin/python3", "-m", "dbusmock", "--system", "--template", "logind",
                     "-l", self.logind_log], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: self._has_name(self.system_bus, "org.freedesktop.login1"), 20,
                   "the logind mock")
        system = dbus.bus.BusConnection(self.system_bus)
        mock = dbus.Interface(system.get_object("org.freedesktop.login1", "/org/freedesktop/login1"),
                              "org.freedesktop.DBus.Mock")
        mock.AddObject("/org/freedesktop/login1/session/auto", "org.freedesktop.login1.Session",
                       dbus.Dictionary({}, signature="sv"),
                       [("Terminate", "", "", "")])
        system.close()

        # The tray host. On a loaded machine it now and then never comes up: start it again.
        for attempt in range(3):
            trayer = self._spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype",
                                  "request", "--height", "32", "--SetDockType", "true",
                                  "--transparent", "false"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                wait_until(lambda: self._tray_owner(), 20, "the tray host")
                break
            except HarnessError:
                if attempt == 2:
                    raise
                trayer.kill()
                trayer.wait()

    def close(self):
        stop_processes(self.procs)
        self.procs = []
        if not self.keep:
            shutil.rmtree(self.tmp, ignore_errors=True)

    # ----------------------------------------------------------------- D-Bus
    def _has_name(self, bus, name):
        return bus_has_name(bus, name)

    def logind_calls(self):
        """The method calls that reached the logind mock, as 'Method args' lines."""
        return mock_calls(self.logind_log)

    # ----------------------------------------------------------------- X
    def x(self, *args, check=True):
        out = subprocess.run(list(args), capture_output=True, text=True, env=self.env, timeout=20)
        if check and out.returncode != 0:
            raise HarnessError(f"{args[0]} failed: {out.stderr.strip()}")
        return out.stdout

    def _tray_owner(self):
        tree = self.x("xwininfo", "-root", "-tree", check=False)
        return '("panel" "trayer")' in tree

    def find_windows(self, name):
        out = self.x("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(name)}$",
                     check=False)
        return [w for w in out.split() if w]

    def tray_icon_window(self):
        """The window of HaltBox's icon docked inside the tray host, or None."""
        tree = self.x("xwininfo", "-root", "-tree", check=False)
        ancestors = []  # (indent, line) of the windows enclosing the current line
        for line in tree.splitlines():
            m = re.match(r"(\s*)(0x[0-9a-f]+) ", line)
            if not m:
                continue
            indent = len(m.group(1))
            while ancestors and ancestors[-1][0] >= indent:
                ancestors.pop()
            in_tray = any('("panel" "trayer")' in a for _, a in ancestors)
            if in_tray and '("haltbox" ' in line:
                return m.group(2)
            ancestors.append((indent, line))
        return None

    def geometry(self, window):
        out = self.x("xdotool", "getwindowgeometry", "--shell", str(int(window, 0)
                                                                   if str(window).startswith("0x")
                                                                   else window))
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self, path, window="root"):
        self.x("import", "-window", str(window), path)

    # ----------------------------------------------------------------- HaltBox
    def reg(self, *args):
        out = subprocess.run([os.path.join(self.build_dir, "haltbox-reg")] + list(args),
                             capture_output=True, text=True, env=self.env, timeout=20)
        if out.returncode != 0:
            raise HarnessError(f"haltbox-reg {' '.join(args)}: {out.stderr.strip()}")
        return out.stdout

    def set_values(self, values):
        for name, data in values.items():
            self.reg("add", r"HKCU\Software\Morvane\HaltBox", "/v", name, "/d", str(data), "/f")

    def new_session_bus(self):
        """Another private session bus, as another user's session would have."""
        return self._bus(f"session{len(self.procs)}")

    def start_haltbox(self, *switches, session_bus=None, log="haltbox.log"):
        env = dict(self.env)
        if session_bus:
            env["DBUS_SESSION_BUS_ADDRESS"] = session_bus
        # Never hand HaltBox a bus that is not ours.
        for key in ("DBUS_SYSTEM_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            if self.tmp not in env.get(key, ""):
                raise HarnessError(f"refusing to start: {key} is not the harness's own bus")
        self.haltbox_log = open(os.path.join(self.tmp, log), "w")
        return self._spawn([os.path.join(self.build_dir, "haltbox")] + list(switches), env=env,
                           stdout=self.haltbox_log, stderr=subprocess.STDOUT)

    def log(self, name):
        with open(os.path.join(self.tmp, name), errors="replace") as f:
            return f.read()
