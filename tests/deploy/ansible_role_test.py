#!/usr/bin/python3
"""The Ansible role of deploy/ansible, run as an administrator runs it, into a staging folder.

ansible_role_test.py ANSIBLE_DIR HALTBOX_REG HALTBOX [unittest arguments]

The example playbook lab.yml is run with Debian's ansible-core, connection local, with every path
put under a staging folder inside a temporary folder and the package left alone, so nothing outside
the temporary folder is written. The files it writes are checked byte for byte, by their modes and
owner, by desktop-file-validate, and by haltbox-reg, which imports them into a temporary store and
exports them again unchanged, and reads them through $XDG_CONFIG_DIRS. A second run must change
nothing.

Then the built program runs with $XDG_CONFIG_DIRS at a staging folder, in a session of the test's
own (private session and system buses, home, store and configuration folder in the temporary
folder), and its command line (--status, --cancel, the activations) shows the policy in force.
"""

import collections
import datetime
import grp
import json
import os
import pwd
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

ANSIBLE_DIR, REG_TOOL, PROGRAM = sys.argv[1:4]
del sys.argv[1:4]
# The backstop, built beside the program.
ENFORCE = os.path.join(os.path.dirname(PROGRAM), "haltbox-enforce")

RUN_TIMEOUT = 120
SETTINGS_KEY = "Software\\Morvane\\HaltBox"
POLICIES_KEY = "Software\\Policies\\Morvane\\HaltBox"
FOLDER_SEPARATOR = "\u0017"
# The refusal of --cancel where the policy forbids deactivation.
FORBIDDEN_BY_POLICY = "haltbox: Your administrator does not allow Automatic Termination to be deactivated.\n"

# What lab.yml writes, spelled out: the registry editor's 8-bit header, the mark of a file that
# Ansible manages, one key, the values in the order of their names, UTF-8, LF line ends.
LAB_MACHINE = [
    "REGEDIT4",
    "; Ansible managed",
    "",
    "[HKEY_LOCAL_MACHINE\\Software\\Morvane\\HaltBox]",
    '"awmsmi"="10"',
    '"sfolde"="1"',
    '"sfoldl"="/home/shared/Downloads"',
    '"swmsmi"="10"',
    "",
    "",
]
LAB_POLICY_VALUES = {
    "sdeaca": "0", "stdusd": "0", "stdwkd": "8", "sttexa": "1", "stthou": "17", "sttmin": "30",
    "sttsec": "0", "sttype": "0", "sttypf": "0", "suinter": "0", "sustart": "1", "susuact": "1",
    "swmsen": "1",
}
LAB_POLICIES = (["REGEDIT4", "; Ansible managed", "",
                 "[HKEY_LOCAL_MACHINE\\Software\\Policies\\Morvane\\HaltBox]"] +
                ['"%s"="%s"' % item for item in sorted(LAB_POLICY_VALUES.items())] + ["", ""])

# Values that the file format has to escape or encode: backslashes and double quotes, text beyond
# ASCII (and beyond 16 bits), a line break (hex(1), wrapped over lines), a folder list, a number, a
# switch given as true/false, and a name in capitals.
AWKWARD_DEFAULTS = {
    "anamen": 'C:\\Users\\"lab"\\ \u00e9t\u00e9 \U0001d11e',
    "awmscm": "Save your work now.\nThe lab closes at half past five; the machine logs off.",
    "afoldl": ["/home/shared/Downloads", "/srv/a \\ b", "/tmp/\"quoted\""],
    "ATTYPE": 2,
    "awmscu": True,
    "approe": False,
}
AWKWARD_STORED = {
    "anamen": AWKWARD_DEFAULTS["anamen"],
    "awmscm": AWKWARD_DEFAULTS["awmscm"],
    "afoldl": FOLDER_SEPARATOR.join(AWKWARD_DEFAULTS["afoldl"]),
    "ATTYPE": "2",
    "awmscu": "1",
    "approe": "0",
}

# The lab's policy with the backstop two minutes after the warning's grace, and policies per group:
# students leave at 16:00 after a warning of 10 minutes, staff have no activation at start-up.
BACKSTOP_POLICIES = dict(LAB_POLICY_VALUES, stbckm="2")
BACKSTOP_GROUPS = {"students": {"stthou": "16", "sttmin": "0", "swmsmi": "10"},
                   "staff": {"susuact": False}}
# The timer's drop-in that the policy gives: everyone at 17:30 + 5 + 2, students at 16:00 + 10 + 2.
BACKSTOP_DROP_IN = ("# Written by haltbox-enforce --install-timer from the administrator's policy.\n"
                    "[Timer]\nOnCalendar=\nOnCalendar=*-*-* 17:37:00\nOnCalendar=*-*-* 16:12:00\n")

# A policy for the command line's activations: the type is fixed, a plain log off.
TYPE_POLICY = {"attype": "0", "attypf": False}

NOT_ACTIVATED = "activated=no\nmoment=\ntype=\nforced=\nseconds_left=\nsaves_work=\npolicy=everyone\nsnoozes=\ntrigger=\nwaiting_for=\n"
BUS_NAME = "org.morvane.HaltBox"
COMMAND_TIMEOUT = 60
START_DEADLINE = 30
CROWD = 100


def reg_file(lines):
    return "\n".join(lines).encode("utf-8")


def wait_until(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def zone_with_local_hour(hour):
    """A time zone of a whole number of hours in which the hour of the day is now the given one (or,
    at the turn of an hour, the next): its TZ text and its Python zone. The program runs there, so
    that a moment of the afternoon is hours away whenever the test runs."""
    offset = (hour - datetime.datetime.now(datetime.timezone.utc).hour) % 24
    if offset > 12:
        offset -= 24
    return "<%+03d>%d" % (offset, -offset), datetime.timezone(datetime.timedelta(hours=offset))


def autostart_command(entry):
    """The command of an autostart entry's Exec line, as words."""
    with open(entry, encoding="utf-8") as f:
        execs = [line[len("Exec="):] for line in f.read().splitlines() if line.startswith("Exec=")]
    if len(execs) != 1:
        raise AssertionError("%s has %d Exec lines" % (entry, len(execs)))
    return shlex.split(execs[0])


class PrivateSession:
    """A desktop session of the test's own for the built program: a private session bus, a private
    system bus with nobody on it (so nothing the program asks for reaches the machine's), and the
    home, the configuration folder, the settings store and the runtime folder in a temporary
    folder. The program and its commands run with these and a time zone of the test's choice."""

    def __init__(self, folder, config_dirs, tz):
        self.folder = folder
        self.procs = []
        self.config_home = os.path.join(folder, "config")
        self.store = os.path.join(folder, "store", "registry.sqlite")
        self.log_path = os.path.join(folder, "haltbox.log")
        os.makedirs(os.path.join(folder, "home"))
        os.makedirs(os.path.join(folder, "runtime"), mode=0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("DBUS_", "XDG_", "QT_", "DISPLAY", "WAYLAND", "HALTBOX_",
                                         "LC_", "LANG", "TZ"))}
        self.env.update({
            "HOME": os.path.join(folder, "home"),
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_CONFIG_DIRS": config_dirs,
            # The policy is read from the system's folder alone; the test build reads the staged
            # one instead. The last folder of $XDG_CONFIG_DIRS is the staged etc/xdg.
            "HALTBOX_TEST_POLICY_DIR": os.path.join(config_dirs.split(":")[-1], "Morvane", "HaltBox"),
            "XDG_RUNTIME_DIR": os.path.join(folder, "runtime"),
            "HALTBOX_REGISTRY": self.store,
            "QT_QPA_PLATFORM": "offscreen",
            "LANG": "C.UTF-8",
            "TZ": tz,
        })
        try:
            self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self._bus("system")
            self.env["DBUS_SESSION_BUS_ADDRESS"] = self._bus("session")
        except BaseException:
            self.close()
            raise

    def _bus(self, name):
        socket = os.path.join(self.folder, name + "-bus")
        p = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              "--address=unix:path=" + socket, "--print-address=1"],
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        self.procs.append(p)
        address = p.stdout.readline().strip()
        if not address:
            raise AssertionError("the private %s bus did not start" % name)
        return address

    def _own_env(self, config_dirs=None):
        env = dict(self.env)
        if config_dirs is not None:
            env["XDG_CONFIG_DIRS"] = config_dirs
        # Never hand the program a bus that is not this session's own.
        for key in ("DBUS_SYSTEM_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            if ("unix:path=" + self.folder + "/") not in env.get(key, ""):
                raise AssertionError("refusing to start the program: %s is not the test's bus" % key)
        return env

    def haltbox(self, *args, config_dirs=None):
        """A run of the program's command line, to its end."""
        return subprocess.run([PROGRAM, *args], env=self._own_env(config_dirs),
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=COMMAND_TIMEOUT)

    def start(self, *switches):
        """The program, started to stay, its output in the session's log."""
        with open(self.log_path, "a") as log:
            p = subprocess.Popen([PROGRAM, *switches], env=self._own_env(), stdin=subprocess.DEVNULL,
                                 stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        self.procs.append(p)
        return p

    def log(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def _ask_bus(self, method):
        run = subprocess.run(
            ["dbus-send", "--bus=" + self.env["DBUS_SESSION_BUS_ADDRESS"], "--print-reply",
             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus." + method, "string:" + BUS_NAME],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            timeout=COMMAND_TIMEOUT)
        return run.stdout if run.returncode == 0 else ""

    def program_running(self):
        """Whether a program holds the session's bus name."""
        return "boolean true" in self._ask_bus("NameHasOwner")

    def wait_for_program(self, program):
        wait_until(lambda: program.poll() is not None or self.program_running(), START_DEADLINE,
                   "the program to take its bus name")
        if program.poll() is not None:
            raise AssertionError("the program ended with %d:\n%s" % (program.returncode, self.log()))

    def close(self):
        # A program that a command started on its own is none of ours to wait for: it is found
        # by the bus name and ended first.
        if len(self.procs) >= 2 and self.procs[1].poll() is None:
            owner = re.search(r"uint32 (\d+)", self._ask_bus("GetConnectionUnixProcessID"))
            if owner and int(owner.group(1)) not in [p.pid for p in self.procs]:
                os.kill(int(owner.group(1)), signal.SIGTERM)
                try:
                    wait_until(lambda: not self.program_running(), 10, "a started program to end")
                except AssertionError:
                    os.kill(int(owner.group(1)), signal.SIGKILL)
        for p in reversed(self.procs):
            if p.poll() is None:
                os.killpg(p.pid, signal.SIGTERM)
        for p in reversed(self.procs):
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
            if p.stdout is not None:
                p.stdout.close()
        self.procs = []



class RoleRuns(unittest.TestCase):
    """Runs of the role into staging folders of a temporary folder of the class's own."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="haltbox-ansible-")
        cls.user = pwd.getpwuid(os.getuid()).pw_name
        cls.group = grp.getgrgid(os.getgid()).gr_name
        home = os.path.join(cls.tmp, "home")
        os.makedirs(home)
        config = os.path.join(cls.tmp, "ansible.cfg")
        open(config, "w").close()  # no ansible.cfg of the machine or the working folder
        cls.inventory = os.path.join(cls.tmp, "inventory.ini")
        with open(cls.inventory, "w") as f:
            f.write("[lab]\nlocalhost ansible_connection=local "
                    "ansible_python_interpreter=/usr/bin/python3\n")
        cls.env = dict(os.environ)
        cls.env.update({
            "HOME": home,
            "ANSIBLE_CONFIG": config,
            "ANSIBLE_LOCAL_TEMP": os.path.join(cls.tmp, "ansible-local"),
            "ANSIBLE_REMOTE_TEMP": os.path.join(cls.tmp, "ansible-remote"),
            "ANSIBLE_NOCOLOR": "1",
            "ANSIBLE_RETRY_FILES_ENABLED": "0",
            "PYTHONDONTWRITEBYTECODE": "1",
            "HALTBOX_REGISTRY": os.path.join(cls.tmp, "store", "registry.sqlite"),
            "XDG_CONFIG_HOME": os.path.join(cls.tmp, "config"),
            "QT_QPA_PLATFORM": "offscreen",
        })

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    @classmethod
    def stage(cls, name):
        return os.path.join(cls.tmp, "stage-" + name)

    @classmethod
    def play(cls, stage, *options, **overrides):
        """Runs lab.yml into a staging folder: (exit code, output, changed count or None). The
        package is left alone and the settings are checked with the built haltbox-reg."""
        extra = {
            "haltbox_root": cls.stage(stage),
            "haltbox_install_package": False,
            "haltbox_reg_command": REG_TOOL,
            "haltbox_file_owner": cls.user,
            "haltbox_file_group": cls.group,
            "ansible_become": False,
        }
        extra.update(overrides)
        if extra.get("haltbox_backstop"):
            extra.setdefault("haltbox_enforce_command", ENFORCE)
        extra_file = os.path.join(cls.tmp, "extra-vars-%s.json" % stage)
        with open(extra_file, "w") as f:
            json.dump(extra, f)
        run = subprocess.run(
            ["ansible-playbook", "-c", "local", "-i", cls.inventory, "-e", "@" + extra_file,
             *options, os.path.join(ANSIBLE_DIR, "lab.yml")],
            env=dict(cls.env, HALTBOX_TEST_POLICY_DIR=os.path.join(
                cls.stage(stage), "etc", "xdg", "Morvane", "HaltBox")),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=RUN_TIMEOUT)
        recap = re.search(r"^localhost\s*:\s*ok=\d+\s+changed=(\d+)\s+unreachable=0\s+failed=0",
                          run.stdout, re.M)
        return run.returncode, run.stdout, int(recap.group(1)) if recap else None

    @classmethod
    def drop_in(cls, stage):
        return os.path.join(cls.stage(stage), "etc", "systemd", "system", "haltbox-enforce.timer.d",
                            "50-policy.conf")

    def path(self, stage, *parts):
        return os.path.join(self.stage(stage), "etc", "xdg", *parts)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def files_of(self, stage):
        """Every file and folder below a staging folder, with the bytes of each file."""
        found = {}
        for folder, dirs, files in os.walk(self.stage(stage)):
            for name in dirs:
                found[os.path.join(folder, name)] = None
            for name in files:
                found[os.path.join(folder, name)] = self.read(os.path.join(folder, name))
        return found

    def assert_ran(self, result, changed=None):
        rc, output, count = result
        self.assertEqual(rc, 0, output)
        self.assertIsNotNone(count, output)
        if changed is not None:
            self.assertEqual(count, changed, output)

    def assert_refused(self, result, *messages):
        rc, output, _ = result
        self.assertNotEqual(rc, 0, output)
        for message in messages:
            self.assertIn(message, output)

    def reg(self, store, *args, env=None):
        run_env = dict(env or self.env)
        run_env["HALTBOX_REGISTRY"] = store
        return subprocess.run([REG_TOOL, *args], env=run_env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=60)

    def assert_command(self, run, exit_code, out, err):
        self.assertEqual((run.returncode, run.stdout, run.stderr), (exit_code, out, err))

    def session(self, stage, hour=5):
        """A session of the test's own whose $XDG_CONFIG_DIRS is the staged etc/xdg, where it is
        early morning (or the hour given): (the session, its time zone)."""
        tz, zone = zone_with_local_hour(hour)
        # A short folder name: the buses' socket paths must stay within 108 bytes.
        folder = tempfile.mkdtemp(prefix="session-", dir=self.tmp)
        # A folder of the user's own comes first in $XDG_CONFIG_DIRS (as KDE Plasma puts one there),
        # with a policy file that would set the lab's policy aside: it must change nothing.
        own = os.path.join(folder, "own-xdg")
        os.makedirs(os.path.join(own, "Morvane", "HaltBox"))
        with open(os.path.join(own, "Morvane", "HaltBox", "policies.reg"), "w") as f:
            f.write("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Policies\\Morvane\\HaltBox]\n"
                    "\"sdeaca\"=\"1\"\n\"sustart\"=\"0\"\n\"sttype\"=\"2\"\n")
        session = PrivateSession(folder, own + ":" + os.path.join(self.stage(stage), "etc", "xdg"), tz)
        self.addCleanup(session.close)
        return session, zone


class AnsibleRole(RoleRuns):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # Stage "lab": lab.yml twice. Stage "awkward": lab.yml, then again with awkward machine
        # defaults, no policies and no autostart entry, twice.
        cls.lab = cls.play("lab")
        cls.lab_again = cls.play("lab")
        cls.play("awkward")
        cls.awkward = cls.play("awkward", haltbox_machine_defaults=AWKWARD_DEFAULTS,
                               haltbox_policies={}, haltbox_autostart_all_users=False)
        cls.awkward_again = cls.play("awkward", haltbox_machine_defaults=AWKWARD_DEFAULTS,
                                     haltbox_policies={}, haltbox_autostart_all_users=False)
        # Stage "backstop": lab.yml with policies per group and the backstop, twice, then with the
        # students' moment changed.
        backstop = {"haltbox_policies": BACKSTOP_POLICIES, "haltbox_group_policies": BACKSTOP_GROUPS,
                    "haltbox_backstop": True}
        cls.backstop = cls.play("backstop", **backstop)
        cls.backstop_again = cls.play("backstop", **backstop)
        cls.backstop_drop_in = cls.read(cls, cls.drop_in("backstop"))
        cls.backstop_policies = cls.read(cls, os.path.join(cls.stage("backstop"), "etc", "xdg", "Morvane",
                                                           "HaltBox", "policies.reg"))
        changed = dict(BACKSTOP_GROUPS, students=dict(BACKSTOP_GROUPS["students"], sttmin="30"))
        cls.backstop_changed = cls.play("backstop", **dict(backstop, haltbox_group_policies=changed))
        # Stage "type": lab.yml whose policy fixes the type of a manual activation instead.
        cls.type_fixed = cls.play("type", haltbox_policies=TYPE_POLICY,
                                  haltbox_autostart_all_users=False)

    def query(self, store, key, name):
        run = self.reg(store, "query", "HKCU\\" + key, "/v", name)
        self.assertEqual(run.returncode, 0, run.stderr)
        prefix = "\nHKEY_CURRENT_USER\\%s\n    %s    REG_SZ    " % (key, name)
        self.assertTrue(run.stdout.startswith(prefix), repr(run.stdout))
        self.assertTrue(run.stdout.endswith("\n\n"), repr(run.stdout))
        return run.stdout[len(prefix):-2]

    def read_back(self, data, key, tag):
        """Imports a system file, moved to HKEY_CURRENT_USER, into a new temporary store, which it
        gives back: haltbox-reg must accept it as it stands."""
        self.assertTrue(data.startswith(b"REGEDIT4\n"), data)
        self.assertNotIn(b"\0", data)
        text = data.decode("utf-8")
        system_header = "[HKEY_LOCAL_MACHINE\\%s]\n" % key
        self.assertEqual(text.count(system_header), 1, text)
        folder = os.path.join(self.tmp, "read-back-" + tag)
        os.makedirs(folder)
        store = os.path.join(folder, "registry.sqlite")
        with open(os.path.join(folder, "in.reg"), "wb") as f:
            f.write(text.replace(system_header, "[HKEY_CURRENT_USER\\%s]\n" % key).encode("utf-8"))
        run = self.reg(store, "import", os.path.join(folder, "in.reg"))
        self.assertEqual(run.returncode, 0, run.stderr)
        return store

    def test_lab_files_are_written_as_utf8_registry_files(self):
        self.assert_ran(self.lab)
        self.assertEqual(self.read(self.path("lab", "Morvane", "HaltBox", "machine.reg")),
                         reg_file(LAB_MACHINE))
        self.assertEqual(self.read(self.path("lab", "Morvane", "HaltBox", "policies.reg")),
                         reg_file(LAB_POLICIES))

    def test_group_policies_follow_the_policy_for_everyone_in_the_dictionarys_order(self):
        self.assert_ran(self.backstop)
        text = self.backstop_policies.decode("utf-8")
        key = "[HKEY_LOCAL_MACHINE\\Software\\Policies\\Morvane\\HaltBox"
        students = text.index(key + "\\Groups\\students]\n")
        staff = text.index(key + "\\Groups\\staff]\n")
        self.assertLess(text.index(key + "]\n"), students)
        self.assertLess(students, staff)
        self.assertIn('"stthou"="16"\n"sttmin"="0"\n"swmsmi"="10"\n', text[students:staff])
        self.assertIn('"susuact"="0"\n', text[staff:])

    def test_the_backstop_timer_is_staged_from_the_policy_and_follows_its_changes(self):
        self.assert_ran(self.backstop)
        self.assertEqual(self.backstop_drop_in, BACKSTOP_DROP_IN.encode())
        self.assert_ran(self.backstop_again, changed=0)
        _, output, changed = self.backstop_changed
        self.assert_ran(self.backstop_changed)
        self.assertEqual(changed, 2, output)  # policies.reg and the timer's moments
        self.assertEqual(self.read(self.drop_in("backstop")),
                         BACKSTOP_DROP_IN.replace("16:12", "16:42").encode())

    def test_modes_and_owner(self):
        self.assert_ran(self.lab)
        for parts, mode in [(("Morvane", "HaltBox"), 0o755),
                            (("Morvane", "HaltBox", "machine.reg"), 0o644),
                            (("Morvane", "HaltBox", "policies.reg"), 0o644),
                            (("autostart",), 0o755),
                            (("autostart", "haltbox.desktop"), 0o644)]:
            with self.subTest(path="/".join(parts)):
                st = os.stat(self.path("lab", *parts))
                self.assertEqual(st.st_mode & 0o7777, mode)
                self.assertEqual((st.st_uid, st.st_gid), (os.getuid(), os.getgid()))

    def test_autostart_entry_starts_the_program_for_every_user(self):
        self.assert_ran(self.lab)
        # The name of a user's own entry, so that a user's "start with the session" takes its place
        # and the program is not started twice.
        entry = self.path("lab", "autostart", "haltbox.desktop")
        run = subprocess.run(["desktop-file-validate", entry], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True, timeout=60)
        self.assertEqual((run.returncode, run.stdout), (0, ""))
        with open(entry, encoding="utf-8") as f:
            lines = f.read().splitlines()
        self.assertIn("Exec=haltbox /ata /m", lines)
        self.assertIn("Type=Application", lines)

    def test_a_second_run_changes_nothing(self):
        self.assert_ran(self.lab)
        self.assertGreater(self.lab[2], 0, self.lab[1])
        self.assert_ran(self.lab_again, changed=0)
        self.assert_ran(self.awkward_again, changed=0)

    def test_haltbox_reg_reads_back_the_lab_files(self):
        self.assert_ran(self.lab)
        policies = self.read_back(
            self.read(self.path("lab", "Morvane", "HaltBox", "policies.reg")), POLICIES_KEY,
            "lab-policies")
        self.assertEqual(self.query(policies, POLICIES_KEY, "stthou"), "17")
        machine = self.read_back(
            self.read(self.path("lab", "Morvane", "HaltBox", "machine.reg")), SETTINGS_KEY,
            "lab-machine")
        self.assertEqual(self.query(machine, SETTINGS_KEY, "sfoldl"), "/home/shared/Downloads")

    def test_awkward_values_reach_the_store_unchanged(self):
        self.assert_ran(self.awkward)
        data = self.read(self.path("awkward", "Morvane", "HaltBox", "machine.reg"))
        # The text with a line break is hex(1), over more than one line.
        self.assertIn('\n"awmscm"=hex(1):', data.decode("utf-8"))
        store = self.read_back(data, SETTINGS_KEY, "awkward")
        for name, stored in AWKWARD_STORED.items():
            with self.subTest(name=name):
                self.assertEqual(self.query(store, SETTINGS_KEY, name), stored)

    def test_an_empty_dict_or_no_autostart_removes_the_file_of_an_earlier_run(self):
        self.assert_ran(self.awkward)
        self.assertTrue(os.path.exists(self.path("awkward", "Morvane", "HaltBox", "machine.reg")))
        self.assertFalse(os.path.exists(self.path("awkward", "Morvane", "HaltBox", "policies.reg")))
        self.assertFalse(os.path.exists(self.path("awkward", "autostart", "haltbox.desktop")))

    # --- The staged files, read by haltbox-reg and by the program ----------------------------------
    def system_env(self, stage):
        env = dict(self.env)
        env["XDG_CONFIG_DIRS"] = os.path.join(self.stage(stage), "etc", "xdg")
        env["HALTBOX_TEST_POLICY_DIR"] = os.path.join(env["XDG_CONFIG_DIRS"], "Morvane", "HaltBox")
        return env

    def test_haltbox_reg_reads_the_staged_policy_through_xdg_config_dirs(self):
        self.assert_ran(self.lab)
        store = os.path.join(self.tmp, "system-layer", "registry.sqlite")
        os.makedirs(os.path.dirname(store), exist_ok=True)
        env = self.system_env("lab")
        # The user's own store says otherwise; the policy key shows the policy's values.
        run = self.reg(store, "add", "HKCU\\" + SETTINGS_KEY, "/v", "sdeaca", "/d", "1", "/f", env=env)
        self.assertEqual(run.returncode, 0, run.stderr)
        run = self.reg(store, "query", "HKLM\\" + POLICIES_KEY, env=env)
        self.assertEqual(run.returncode, 0, run.stderr)
        for name, value in LAB_POLICY_VALUES.items():
            self.assertRegex(run.stdout, r"(?mi)^    %s    REG_SZ    %s$" % (name, value))

    def test_the_program_obeys_the_staged_policy(self):
        self.assert_ran(self.lab)
        session, zone = self.session("lab")
        # The user's own store says otherwise on every point the policy fixes.
        for name, data in [("sustart", "0"), ("suinter", "1"), ("susuact", "0"), ("stthou", "9"),
                           ("sttype", "2"), ("sttypf", "1"), ("sdeaca", "1")]:
            run = self.reg(session.store, "add", "HKCU\\" + SETTINGS_KEY, "/v", name, "/d", data,
                           "/f", env=session.env)
            self.assertEqual(run.returncode, 0, run.stderr)
        self.assert_command(session.haltbox("--status"), 3, NOT_ACTIVATED, "")

        # Started as the staged autostart entry starts it in every user's session.
        command = autostart_command(self.path("lab", "autostart", "haltbox.desktop"))
        self.assertEqual(command[0], "haltbox")
        session.wait_for_program(session.start(*command[1:]))

        # Activated at start-up from the policy: log off plainly at 17:30 today.
        before = datetime.datetime.now(zone)
        status = session.haltbox("--status")
        after = datetime.datetime.now(zone)
        moment = datetime.datetime.combine(before.date(), datetime.time(17, 30), zone)
        self.assertEqual((status.returncode, status.stderr), (0, ""), session.log())
        lines = status.stdout.splitlines()
        self.assertEqual(lines[:4], ["activated=yes", "moment=" + moment.isoformat(), "type=logoff",
                                     "forced=no"], status.stdout)
        self.assertEqual(len(lines), 10, status.stdout)
        self.assertRegex(lines[4], r"^seconds_left=\d+$")
        # The staged session has no desktop session manager: a plain log off cannot let programs
        # save there, and the status says so.
        self.assertEqual(lines[5], "saves_work=no", status.stdout)
        self.assertEqual(lines[6], "policy=everyone")
        self.assertEqual(lines[7], "snoozes=0")
        self.assertEqual(lines[8:], ["trigger=moment", "waiting_for="], status.stdout)
        left = int(lines[4].split("=")[1])
        self.assertGreaterEqual(left, int((moment - after).total_seconds()))
        self.assertLessEqual(left, int((moment - before).total_seconds()) + 1)

        # Deactivation is forbidden by the administrator, who is named, and no other moment takes
        # the policy's place.
        self.assert_command(session.haltbox("--cancel"), 6, "", FORBIDDEN_BY_POLICY)
        self.assert_command(session.haltbox("--logoff", "+5"), 4, "",
                            "haltbox: Automatic Termination is already activated.\n")
        status = session.haltbox("--status")
        self.assertEqual((status.returncode, status.stdout.splitlines()[:4]), (0, lines[:4]))

        # The user's own start-up entry follows the policy, not the user's store: it starts the
        # program as the system's entry does, so the one that takes the other's place at log-in
        # changes nothing.
        user_entry = os.path.join(session.config_home, "autostart", "haltbox.desktop")
        self.assertEqual(autostart_command(user_entry)[1:], command[1:])

    def test_a_login_after_the_policys_moment_is_still_logged_off(self):
        # In the evening, after the lab's 17:30: the session ends ten minutes after the login, the
        # warning first, instead of staying unmanaged.
        self.assert_ran(self.lab)
        session, zone = self.session("lab", hour=19)
        command = autostart_command(self.path("lab", "autostart", "haltbox.desktop"))
        before = datetime.datetime.now(zone)
        session.wait_for_program(session.start(*command[1:]))
        status = session.haltbox("--status")
        after = datetime.datetime.now(zone)
        self.assertEqual((status.returncode, status.stderr), (0, ""), session.log())
        lines = status.stdout.splitlines()
        self.assertEqual(lines[2:4], ["type=logoff", "forced=no"], status.stdout)
        moment = datetime.datetime.fromisoformat(lines[1].split("=", 1)[1])
        self.assertGreaterEqual(moment, before.replace(microsecond=0) + datetime.timedelta(minutes=10))
        self.assertLessEqual(moment, after + datetime.timedelta(minutes=10))
        self.assert_command(session.haltbox("--cancel"), 6, "",
                            "haltbox: Your administrator does not allow Automatic Termination to be "
                            "deactivated.\n")

    def test_a_refusal_is_the_one_line_on_standard_error_also_with_many_commands_at_once(self):
        # A refused command ends right after its answer. Many at once, so that a command process
        # ends while its bus connection is still busy with the answer: nothing else may be printed.
        self.assert_ran(self.lab)
        session, _ = self.session("lab")
        session.wait_for_program(session.start("/ata", "/m"))
        self.assertEqual(session.haltbox("--status").returncode, 0, session.log())
        with ThreadPoolExecutor(4) as pool:
            runs = list(pool.map(lambda _: session.haltbox("--cancel"), range(CROWD)))
        answers = collections.Counter((r.returncode, r.stdout, r.stderr) for r in runs)
        self.assertEqual(answers, {
            (6, "", FORBIDDEN_BY_POLICY): CROWD})

    def test_a_policy_of_the_type_refuses_every_activation_from_the_command_line(self):
        self.assert_ran(self.type_fixed)
        session, _ = self.session("type")
        refused = "haltbox: The moment and the type of Automatic Termination are set by your " \
                  "administrator.\n"
        # No program runs: refused before one is started.
        self.assert_command(session.haltbox("--logoff", "+5"), 9, "", refused)
        self.assertFalse(session.program_running())

        # The running program refuses too, also a command that does not see the policy itself.
        session.wait_for_program(session.start("/m", "/ns"))
        empty = os.path.join(self.tmp, "no-system-files")
        os.makedirs(empty, exist_ok=True)
        for command in [("--logoff", "+5"), ("--shutdown", "--force", "2099-01-01", "12:00")]:
            with self.subTest(command=" ".join(command)):
                self.assert_command(session.haltbox(*command, config_dirs=empty), 9, "", refused)
        self.assert_command(session.haltbox("--status"), 3, NOT_ACTIVATED, "")


# The tester's mistakes: a typo in a name, an hour of 25, a type as a word, a type code 9, and a
# password without its hash (in the reversible form, with password protection on).
MISTAKEN_POLICY = dict(LAB_POLICY_VALUES, sdeacaa="0", stthou="25", sttype="shutdown", attype="9",
                       approe=True, approp="AZAZ")
MISTAKE_LINES = [
    "haltbox_policies: sdeacaa: HaltBox has no setting of this name; did you mean sdeaca?",
    'haltbox_policies: stthou: it must be a whole number from 0 to 23, not \\"25\\"',
    'haltbox_policies: sttype: it must be a whole number from 0 to 3 (0 log off, 1 shut down, '
    '2 reboot, 3 the action of atactn/stactn, which keeps the session), not \\"shutdown\\"',
    'haltbox_policies: attype: it must be a whole number from 0 to 3 (0 log off, 1 shut down, '
    '2 reboot, 3 the action of atactn/stactn, which keeps the session), not \\"9\\"',
    "haltbox_policies: approp: a policy does not take a password in this form: a password set by "
    "policy is given as a crypt(3) hash, in approh or spproh",
    "haltbox_policies: approe: password protection is switched on, but the policy gives no "
    "password hash (approh)",
]
# What "mkpasswd -m yescrypt" and password_hash('sha512') make, both of the password "Lab 3 only".
YESCRYPT_HASH = "$y$j9T$F5Jx5fExrKuPp53xLKQ..1$EIb/5X630qlmmwvy/oOQ2E6Drv5axNrxx5S09OOONj1"
SHA512_HASH_OF = ("Lab 3 only", "labsalt1")


class RoleChecks(RoleRuns):
    """What the role refuses before it writes anything, and the form of what it writes."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.lab = cls.play("checks")
        cls.mistakes = cls.play("checks", haltbox_policies=MISTAKEN_POLICY,
                                haltbox_machine_defaults={"sttype": "9", "awmsmi": "10"})
        # A stage that holds nothing yet: a sound machine.reg, a policies.reg that cannot be
        # written, and a sound autostart entry.
        cls.fresh = cls.play("fresh", haltbox_policies={"stthou": 17.5, "sfoldl": ["/srv", ""],
                                                          "sttype": {"a": 1}, "ATTYPE": "1"})
        cls.twice = cls.play("fresh", haltbox_policies={"sdeaca": "0", "SDEACA": "1"})
        cls.hashed = cls.play("hashed", haltbox_autostart_all_users=False, haltbox_machine_defaults={},
                              haltbox_policies={
                                  "approe": True, "approh": YESCRYPT_HASH, "spproe": True,
                                  "spproh": "{{ '%s' | password_hash('sha512', '%s') }}" % SHA512_HASH_OF})
        cls.plain = cls.play("plain", haltbox_policies={"spproe": True, "spproh": "Lab 3 only",
                                                        "spproq": "ABAB"})
        cls.check_diff = cls.play("checks", "--check", "--diff",
                                  haltbox_policies=dict(LAB_POLICY_VALUES, stthou="18"))
        cls.no_package = cls.play("no-package", haltbox_install_package=True,
                                  haltbox_package="haltbox-no-such-package-here",
                                  haltbox_apt_update_cache=False)

    def test_the_mistakes_of_a_policy_are_refused_with_nothing_written(self):
        self.assert_ran(self.lab)
        before = self.files_of("checks")
        self.assert_refused(self.mistakes, "Nothing was written.", *MISTAKE_LINES)
        self.assertIn('haltbox_machine_defaults: sttype: it must be a whole number from 0 to 3',
                      self.mistakes[1])
        self.assertEqual(self.files_of("checks"), before)

    def test_values_of_the_wrong_kind_are_refused_before_anything_is_written(self):
        self.assert_refused(self.fresh, "haltbox_policies: stthou must be",
                            "haltbox_policies: sfoldl must be a list of folder paths",
                            "haltbox_policies: sttype must be")
        self.assert_refused(self.twice, "names a setting twice")
        # Not even machine.reg, which is sound, nor the folders, nor the autostart entry.
        self.assertEqual(self.files_of("fresh"), {})

    def test_the_policys_hashed_password_deactivates_on_a_terminal(self):
        self.assert_ran(self.hashed)
        session, _ = self.session("hashed")
        session.wait_for_program(session.start("/m", "/ns"))
        self.assertEqual(session.haltbox("--logoff", "+30").returncode, 0, session.log())

        def cancel(typed):
            # The password is typed on a terminal of the test's own, never given on the line.
            master, slave = os.openpty()
            try:
                run = subprocess.Popen([PROGRAM, "--cancel"], env=session._own_env(), stdin=slave,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                # Typed once the command has switched the terminal's echo off (which also
                # discards anything typed before).
                wait_until(lambda: not termios.tcgetattr(slave)[3] & termios.ECHO or
                           run.poll() is not None, COMMAND_TIMEOUT, "the password prompt")
                os.write(master, (typed + "\n").encode())
                out, err = run.communicate(timeout=COMMAND_TIMEOUT)
                return run.returncode, err
            finally:
                os.close(master)
                os.close(slave)

        code, err = cancel("lab 3 only")
        self.assertEqual(code, 7, err)
        self.assertEqual(session.haltbox("--status").returncode, 0)
        code, err = cancel("Lab 3 only")
        self.assertEqual(code, 0, err)
        self.assertEqual(session.haltbox("--status").returncode, 3)
        # Nothing a user can read holds the password in a form that gives it back.
        for name in os.listdir(self.path("hashed", "Morvane", "HaltBox")):
            data = self.read(self.path("hashed", "Morvane", "HaltBox", name)).decode("utf-8")
            self.assertNotIn("Lab 3 only", data)
            self.assertNotIn("approp", data)

    def test_a_policy_password_is_taken_as_a_hash_only(self):
        self.assert_ran(self.hashed)
        data = self.read(self.path("hashed", "Morvane", "HaltBox", "policies.reg")).decode("utf-8")
        self.assertIn('\n"approh"="%s"\n' % YESCRYPT_HASH, data)
        spproh = re.search(r'^"spproh"="(\$6\$labsalt1\$[./0-9A-Za-z]+)"$', data, re.M)
        self.assertIsNotNone(spproh, data)
        self.assert_refused(
            self.plain,
            "haltbox_policies: spproh: it must be a crypt(3) password hash beginning with $y$, $gy$, "
            "$7$, $6$, $5$ (mkpasswd -m yescrypt, or Ansible's password_hash filter)",
            "haltbox_policies: spproq: a policy gives no password reminder")
        self.assertEqual(self.files_of("plain"), {})

    def test_the_files_are_utf8_and_check_diff_shows_them(self):
        self.assert_ran(self.lab)
        policies = self.path("checks", "Morvane", "HaltBox", "policies.reg")
        self.assertEqual(self.read(policies), reg_file(LAB_POLICIES))
        rc, output, changed = self.check_diff
        self.assertEqual((rc, changed), (0, 1), output)
        self.assertNotIn("binary", output.lower())
        self.assertIn('\n-"stthou"="17"\n+"stthou"="18"\n', output)
        # --check changes nothing.
        self.assertEqual(self.read(policies), reg_file(LAB_POLICIES))

    def test_without_a_package_source_the_role_fails_early_and_says_why(self):
        self.assert_refused(
            self.no_package,
            "No package matching 'haltbox-no-such-package-here' is available from the package "
            "sources of localhost", "haltbox_deb")
        self.assertEqual(self.files_of("no-package"), {})

    def test_the_program_reports_the_mistakes_of_the_staged_files(self):
        # Files that an administrator wrote by hand, past the role's checks.
        self.assert_ran(self.lab)
        stage = self.stage("checks")
        by_hand = os.path.join(self.tmp, "stage-by-hand")
        shutil.copytree(stage, by_hand)
        folder = os.path.join(by_hand, "etc", "xdg", "Morvane", "HaltBox")
        with open(os.path.join(folder, "policies.reg"), "wb") as f:
            f.write(reg_file(["REGEDIT4", "[HKEY_LOCAL_MACHINE\\" + POLICIES_KEY + "]",
                              '"sdeacaa"="0"', '"stthou"="25"', '"sttype"="shutdown"',
                              '"attype"="9"', '"approe"="1"', '"approp"="AZAZ"', '"adeaca"="0"', ""]))
        session, _ = self.session("by-hand")
        session.wait_for_program(session.start("/m"))
        self.assert_command(session.haltbox("--status"), 3, NOT_ACTIVATED, "")
        policies = os.path.join(folder, "policies.reg")
        lines = [line for line in session.log().splitlines() if line.startswith("haltbox: ")]
        self.assertEqual(lines, [
            "haltbox: %s: approp: the password is in a form that every user can read back; it is "
            "not used, and deactivation is not allowed" % policies,
            "haltbox: %s: sdeacaa: HaltBox has no setting of this name; did you mean sdeaca?"
            % policies,
            'haltbox: %s: stthou: it must be a whole number from 0 to 23, not "25"' % policies,
            'haltbox: %s: sttype: it must be a whole number from 0 to 3, not "shutdown"' % policies,
            'haltbox: %s: attype: it must be a whole number from 0 to 3, not "9"' % policies,
        ], session.log())
        # The sound value of the same file is in force: deactivation is forbidden.
        run = session.haltbox("--logoff", "+5")
        self.assertEqual(run.returncode, 0, run.stderr + session.log())
        self.assert_command(session.haltbox("--cancel"), 6, "",
                            "haltbox: Your administrator does not allow Automatic Termination to be "
                            "deactivated.\n")


class RoleRemoval(RoleRuns):
    """haltbox_state: absent takes away what the role put there, and nothing else."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.lab = cls.play("gone")
        # Something of the administrator's own beside the role's files stays.
        cls.own = os.path.join(cls.stage("gone"), "etc", "xdg", "autostart", "other.desktop")
        with open(cls.own, "w") as f:
            f.write("[Desktop Entry]\n")
        cls.removed = cls.play("gone", haltbox_state="absent")
        cls.removed_again = cls.play("gone", haltbox_state="absent")
        cls.play("kept")
        cls.kept_file = os.path.join(cls.stage("kept"), "etc", "xdg", "Morvane", "HaltBox", "notes")
        with open(cls.kept_file, "w") as f:
            f.write("the administrator's own\n")
        cls.kept = cls.play("kept", haltbox_state="absent")

    def test_absent_removes_the_files_the_entry_and_the_empty_folders(self):
        self.assert_ran(self.lab)
        self.assert_ran(self.removed)
        self.assertEqual(self.files_of("gone"), {
            os.path.join(self.stage("gone"), "etc"): None,
            os.path.join(self.stage("gone"), "etc", "xdg"): None,
            os.path.join(self.stage("gone"), "etc", "xdg", "autostart"): None,
            self.own: b"[Desktop Entry]\n",
        })
        self.assert_ran(self.removed_again, changed=0)

    def test_absent_leaves_a_folder_that_holds_something_else(self):
        self.assert_ran(self.kept)
        self.assertEqual(sorted(os.listdir(os.path.dirname(self.kept_file))), ["notes"])


class AnsibleLint(unittest.TestCase):
    def test_the_role_and_the_playbook_are_lint_clean(self):
        with tempfile.TemporaryDirectory(prefix="haltbox-ansible-lint-") as tmp:
            # A copy: ansible-lint leaves its caches beside what it checks.
            shutil.copytree(ANSIBLE_DIR, os.path.join(tmp, "ansible"))
            env = dict(os.environ, HOME=os.path.join(tmp, "home"), ANSIBLE_NOCOLOR="1",
                       NO_COLOR="1", ANSIBLE_LOCAL_TEMP=os.path.join(tmp, "ansible-local"))
            run = subprocess.run(["ansible-lint", "--offline", "--nocolor"],
                                 cwd=os.path.join(tmp, "ansible"), env=env, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                 timeout=RUN_TIMEOUT)
            self.assertEqual(run.returncode, 0, run.stdout)
            self.assertIn("Passed with production profile", run.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
