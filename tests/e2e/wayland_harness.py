"""A Wayland desktop of its own for end-to-end runs of HaltBox.

Starts, inside one temporary folder: a private system bus with a mock of systemd-logind, a private
session bus with a mock notification server, and a headless sway (wlroots' headless backend, no
input devices, software rendering) whose swaybar hosts the StatusNotifierItem tray and is the
StatusNotifierWatcher. sway refuses to run as root: when the harness runs as root (as CI does), the
compositor, both buses, the mocks and HaltBox run as the unprivileged user `nobody`, in folders
that user owns. HaltBox is started with its settings store and configuration folder in the same
temporary folder. The harness refuses to start HaltBox when a bus address, the Wayland display or
the compositor's socket it would hand over is not its own.
"""

import glob
import json
import os
import pwd
import grp
import shutil
import subprocess
import tempfile

import dbus

from harness import HarnessError, bus_has_name, mock_calls, stop_processes, wait_until

RUN_AS_USER = "nobody"
RUN_AS_GROUP = "nogroup"

SWAY_CONFIG = """\
xwayland disable
output HEADLESS-1 resolution 1280x800 position 0 0 background #3a6ea5 solid_color
default_border normal
focus_on_window_activation focus
bar {
    position top
    font monospace 10
    tray_output *
    tray_padding 2
}
"""


class WaylandDesktop:
    def __init__(self, build_dir, keep=False):
        self.build_dir = os.path.abspath(build_dir)
        self.keep = keep
        self.tmp = tempfile.mkdtemp(prefix="haltbox-wl-e2e-")
        os.chmod(self.tmp, 0o755)
        self.procs = []
        self.env = {}
        self.as_root = os.geteuid() == 0
        if self.as_root:
            self.uid = pwd.getpwnam(RUN_AS_USER).pw_uid
            self.gid = grp.getgrnam(RUN_AS_GROUP).gr_gid
        else:
            self.uid, self.gid = os.geteuid(), os.getegid()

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

    def _user(self, args):
        """The command line that runs `args` as the desktop's user."""
        if not self.as_root:
            return list(args)
        return ["setpriv", f"--reuid={RUN_AS_USER}", f"--regid={RUN_AS_GROUP}", "--clear-groups"] + \
            list(args)

    def _folder(self, name, mode=0o755):
        path = os.path.join(self.tmp, name)
        os.makedirs(path, mode=mode, exist_ok=True)
        os.chmod(path, mode)
        os.chown(path, self.uid, self.gid)
        return path

    def _spawn(self, args, env=None, log=None):
        out = open(os.path.join(self.logs, log), "w") if log else subprocess.DEVNULL
        p = subprocess.Popen(self._user(args), env=env or self.env, stdin=subprocess.DEVNULL,
                             stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        self.procs.append(p)
        return p

    def _bus(self, name):
        sock = os.path.join(self.sockets, f"{name}_bus_socket")
        config = os.path.join(self.tmp, f"{name}_bus.conf")
        with open(config, "w") as f:
            f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={sock}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="root"/>
    <allow user="{RUN_AS_USER if self.as_root else pwd.getpwuid(self.uid).pw_name}"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
        os.chmod(config, 0o644)
        p = subprocess.Popen(self._user(["dbus-daemon", "--nofork", "--nopidfile",
                                         f"--config-file={config}", "--print-address=1"]),
                             env=self.env, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        self.procs.append(p)
        address = p.stdout.readline().strip()
        if not address:
            raise HarnessError(f"the private {name} bus did not start")
        return address

    def _start(self):
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("DBUS_", "XDG_", "QT_", "DISPLAY", "WAYLAND", "HALTBOX_",
                                     "SWAYSOCK", "WLR_", "I3SOCK"))}
        self.home = self._folder("home")
        self.runtime = self._folder("runtime", 0o700)
        self.sockets = self._folder("sockets")
        self.logs = self._folder("logs")
        self.shots = self._folder("shots")
        self._folder("config")
        self._folder("registry", 0o700)
        # The build folder may be closed to the desktop's user (CI builds under root's home): the
        # programs run from a copy of their own.
        self.bin = self._folder("bin")
        for program in ("haltbox", "haltbox-reg"):
            shutil.copy2(os.path.join(self.build_dir, program), os.path.join(self.bin, program))
        base.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.tmp, "config"),
            "XDG_CONFIG_DIRS": os.path.join(self.tmp, "xdg"),
            # The test build reads the policy file from here instead of the system's folder.
            "HALTBOX_TEST_POLICY_DIR": os.path.join(self.tmp, "xdg", "Morvane", "HaltBox"),
            "XDG_RUNTIME_DIR": self.runtime,
            "HALTBOX_REGISTRY": os.path.join(self.tmp, "registry", "haltbox.sqlite"),
            "LANG": "C.UTF-8",
        })
        self.env = base
        self.system_bus = self._bus("system")
        self.session_bus = self._bus("session")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self.system_bus
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus

        # logind, mocked on the private system bus.
        self.logind_log = os.path.join(self.logs, "logind.log")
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

        # A notification server, mocked on the private session bus.
        self._spawn(["/usr/bin/python3", "-m", "dbusmock", "--template", "notification_daemon"],
                    log="notifications.log")
        wait_until(lambda: self._has_name(self.session_bus, "org.freedesktop.Notifications"), 30,
                   "the notification server mock")

        # The compositor, with swaybar as the tray (and the StatusNotifierWatcher).
        config = os.path.join(self.tmp, "sway.conf")
        with open(config, "w") as f:
            f.write(SWAY_CONFIG)
        os.chmod(config, 0o644)
        sway_env = dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                        WLR_RENDERER="pixman")
        self.sway = self._spawn(["sway", "--config", config], env=sway_env, log="sway.log")
        display = wait_until(lambda: self._wayland_display(), 30, "the compositor's display")
        self.env["WAYLAND_DISPLAY"] = display
        self.env["SWAYSOCK"] = wait_until(
            lambda: next(iter(glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))), None), 30,
            "the compositor's socket")
        wait_until(lambda: self._has_name(self.session_bus, "org.kde.StatusNotifierWatcher"), 30,
                   "swaybar's StatusNotifierWatcher")

    def _wayland_display(self):
        if self.sway.poll() is not None:
            raise HarnessError("sway ended: " + self.log("sway.log")[-2000:])
        for path in sorted(glob.glob(os.path.join(self.runtime, "wayland-*"))):
            if not path.endswith(".lock"):
                return os.path.basename(path)
        return None

    def close(self):
        stop_processes(self.procs)
        self.procs = []
        if not self.keep:
            shutil.rmtree(self.tmp, ignore_errors=True)

    def log(self, name):
        try:
            with open(os.path.join(self.logs, name), errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    # ----------------------------------------------------------------- D-Bus
    def _has_name(self, bus, name):
        return bus_has_name(bus, name)

    def logind_calls(self):
        """The method calls that reached the logind mock, as 'Method args' lines."""
        return mock_calls(self.logind_log)

    def notifications(self):
        """The Notify calls that reached the notification server: (replaces_id, summary, body,
        hints) each."""
        conn = dbus.bus.BusConnection(self.session_bus)
        try:
            mock = dbus.Interface(conn.get_object("org.freedesktop.Notifications",
                                                  "/org/freedesktop/Notifications"),
                                  "org.freedesktop.DBus.Mock")
            return [(int(args[1]), str(args[3]), str(args[4]), dict(args[6]))
                    for _, args in mock.GetMethodCalls("Notify")]
        finally:
            conn.close()

    def tray_items(self):
        """The StatusNotifierItems registered with the watcher, each with its ToolTip title."""
        conn = dbus.bus.BusConnection(self.session_bus)
        try:
            watcher = conn.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
            items = watcher.Get("org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems",
                                dbus_interface="org.freedesktop.DBus.Properties")
            out = []
            for item in items:
                service, _, path = str(item).partition("/")
                obj = conn.get_object(service, "/" + path if path else "/StatusNotifierItem")
                props = obj.GetAll("org.kde.StatusNotifierItem",
                                   dbus_interface="org.freedesktop.DBus.Properties")
                tip = props.get("ToolTip")
                out.append({"item": str(item), "id": str(props.get("Id", "")),
                            "tooltip": str(tip[2]) if tip else ""})
            return out
        finally:
            conn.close()

    def activate_item(self, item):
        """Clicks a StatusNotifierItem as the tray does: its Activate method."""
        conn = dbus.bus.BusConnection(self.session_bus)
        try:
            service, _, path = item.partition("/")
            conn.get_object(service, "/" + path).Activate(
                dbus.Int32(0), dbus.Int32(0), dbus_interface="org.kde.StatusNotifierItem")
        finally:
            conn.close()

    # ----------------------------------------------------------------- the compositor
    def swaymsg(self, *args):
        out = subprocess.run(self._user(["swaymsg", "-s", self.env["SWAYSOCK"], "-r"] + list(args)),
                             capture_output=True, text=True, env=self.env, timeout=20)
        if out.returncode != 0:
            raise HarnessError(f"swaymsg {' '.join(args)} failed: {out.stderr.strip()}")
        return json.loads(out.stdout)

    def windows(self):
        """Every window the compositor maps: name, app_id, shell, visible, focused, rect."""
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                found.append({k: node.get(k) for k in ("name", "app_id", "shell", "visible",
                                                       "focused", "rect", "pid")})
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(self.swaymsg("-t", "get_tree"))
        return found

    def find_windows(self, name):
        return [w for w in self.windows() if w["name"] == name and w["visible"]]

    def screenshot(self, path, rect=None, scale=1):
        """Saves the screen, or the part `rect` (x, y, width, height) of it, as a PNG at `path`,
        enlarged `scale` times."""
        shot = os.path.join(self.shots, os.path.basename(path))
        args = ["grim", "-s", str(scale)]
        if rect:
            x, y, w, h = rect
            args += ["-g", f"{x},{y} {w}x{h}"]
        out = subprocess.run(self._user(args + [shot]), capture_output=True, text=True, env=self.env,
                             timeout=30)
        if out.returncode != 0:
            raise HarnessError(f"grim failed: {out.stderr.strip()}")
        shutil.copyfile(shot, path)

    # ----------------------------------------------------------------- HaltBox
    def reg(self, *args):
        out = subprocess.run(self._user([os.path.join(self.bin, "haltbox-reg")] + list(args)),
                             capture_output=True, text=True, env=self.env, timeout=20)
        if out.returncode != 0:
            raise HarnessError(f"haltbox-reg {' '.join(args)}: {out.stderr.strip()}")
        return out.stdout

    def set_values(self, values):
        for name, data in values.items():
            self.reg("add", r"HKCU\Software\Morvane\HaltBox", "/v", name, "/d", str(data), "/f")

    def _refuse_foreign(self):
        own = self.tmp + os.sep
        for key in ("DBUS_SYSTEM_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            if own not in self.env.get(key, ""):
                raise HarnessError(f"refusing to start: {key} is not the harness's own bus")
        display = self.env.get("WAYLAND_DISPLAY", "")
        if not display or os.sep in display or \
                not os.path.exists(os.path.join(self.runtime, display)):
            raise HarnessError("refusing to start: the Wayland display is not the harness's own")
        if not self.env.get("SWAYSOCK", "").startswith(own) or "DISPLAY" in self.env:
            raise HarnessError("refusing to start: the compositor is not the harness's own")

    def start_haltbox(self, *switches, log="haltbox.log"):
        """Starts HaltBox as the desktop's user. Qt chooses its platform by itself."""
        self._refuse_foreign()
        return self._spawn([os.path.join(self.bin, "haltbox")] + list(switches), log=log)
