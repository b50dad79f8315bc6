#!/usr/bin/python3
"""The Ansible role of deploy/ansible, run as an administrator runs it, into a staging folder.

ansible_role_test.py ANSIBLE_DIR HALTBOX_REG HALTBOX [unittest arguments]

The example playbook lab.yml is run with Debian's ansible-core, connection local, with every path
put under a staging folder inside a temporary folder and the package left alone, so nothing outside
the temporary folder is written. The files it writes are checked byte for byte, by their modes and
owner, by desktop-file-validate, and by haltbox-reg, which imports them into a temporary store and
exports them again unchanged. A second run must change nothing.
"""

import grp
import json
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ANSIBLE_DIR, REG_TOOL, PROGRAM = sys.argv[1:4]
del sys.argv[1:4]

RUN_TIMEOUT = 120
SETTINGS_KEY = "Software\\Morvane\\HaltBox"
POLICIES_KEY = "Software\\Policies\\Morvane\\HaltBox"
BOM = b"\xff\xfe"
FOLDER_SEPARATOR = "\u0017"

# What lab.yml writes, spelled out: the registry editor's version 5 header, one key, the values in
# the order of their names, CR LF line ends, UTF-16LE after a byte order mark.
LAB_MACHINE = [
    "Windows Registry Editor Version 5.00",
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
    "sttsec": "0", "sttype": "0", "sttypf": "0", "sustart": "1", "susuact": "1", "swmsen": "1",
}
LAB_POLICIES = (["Windows Registry Editor Version 5.00", "",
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


def reg_file(lines):
    return BOM + "\r\n".join(lines).encode("utf-16-le")


class AnsibleRole(unittest.TestCase):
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
        # Stage "lab": lab.yml twice. Stage "awkward": lab.yml, then again with awkward machine
        # defaults, no policies and no autostart entry, twice.
        cls.lab = cls.play("lab")
        cls.lab_again = cls.play("lab")
        cls.play("awkward")
        cls.awkward = cls.play("awkward", haltbox_machine_defaults=AWKWARD_DEFAULTS,
                               haltbox_policies={}, haltbox_autostart_all_users=False)
        cls.awkward_again = cls.play("awkward", haltbox_machine_defaults=AWKWARD_DEFAULTS,
                                     haltbox_policies={}, haltbox_autostart_all_users=False)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    @classmethod
    def stage(cls, name):
        return os.path.join(cls.tmp, "stage-" + name)

    @classmethod
    def play(cls, stage, **overrides):
        """Runs lab.yml into a staging folder: (exit code, output, changed count or None)."""
        extra = {
            "haltbox_root": cls.stage(stage),
            "haltbox_install_package": False,
            "haltbox_file_owner": cls.user,
            "haltbox_file_group": cls.group,
            "ansible_become": False,
        }
        extra.update(overrides)
        extra_file = os.path.join(cls.tmp, "extra-vars.json")
        with open(extra_file, "w") as f:
            json.dump(extra, f)
        run = subprocess.run(
            ["ansible-playbook", "-c", "local", "-i", cls.inventory, "-e", "@" + extra_file,
             os.path.join(ANSIBLE_DIR, "lab.yml")],
            env=cls.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            timeout=RUN_TIMEOUT)
        recap = re.search(r"^localhost\s*:\s*ok=\d+\s+changed=(\d+)\s+unreachable=0\s+failed=0",
                          run.stdout, re.M)
        return run.returncode, run.stdout, int(recap.group(1)) if recap else None

    def path(self, stage, *parts):
        return os.path.join(self.stage(stage), "etc", "xdg", *parts)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def assert_ran(self, result, changed=None):
        rc, output, count = result
        self.assertEqual(rc, 0, output)
        self.assertIsNotNone(count, output)
        if changed is not None:
            self.assertEqual(count, changed, output)

    def reg(self, store, *args, env=None):
        run_env = dict(env or self.env)
        run_env["HALTBOX_REGISTRY"] = store
        return subprocess.run([REG_TOOL, *args], env=run_env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=60)

    def query(self, store, key, name):
        run = self.reg(store, "query", "HKCU\\" + key, "/v", name)
        self.assertEqual(run.returncode, 0, run.stderr)
        prefix = "\nHKEY_CURRENT_USER\\%s\n    %s    REG_SZ    " % (key, name)
        self.assertTrue(run.stdout.startswith(prefix), repr(run.stdout))
        self.assertTrue(run.stdout.endswith("\n\n"), repr(run.stdout))
        return run.stdout[len(prefix):-2]

    def read_back(self, data, key, tag):
        """Imports a system file, moved to HKEY_CURRENT_USER, into a new temporary store and
        exports it again: haltbox-reg must accept it and write back exactly the same bytes."""
        self.assertTrue(data.startswith(BOM))
        text = data[len(BOM):].decode("utf-16-le")
        system_header = "[HKEY_LOCAL_MACHINE\\%s]\r\n" % key
        self.assertEqual(text.count(system_header), 1, text)
        user_file = reg_file([text.replace(system_header, "[HKEY_CURRENT_USER\\%s]\r\n" % key)])
        folder = os.path.join(self.tmp, "read-back-" + tag)
        os.makedirs(folder)
        store = os.path.join(folder, "registry.sqlite")
        with open(os.path.join(folder, "in.reg"), "wb") as f:
            f.write(user_file)
        run = self.reg(store, "import", os.path.join(folder, "in.reg"))
        self.assertEqual(run.returncode, 0, run.stderr)
        run = self.reg(store, "export", "HKCU\\" + key, os.path.join(folder, "out.reg"))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(self.read(os.path.join(folder, "out.reg")), user_file)
        return store

    def test_lab_files_are_written_as_haltbox_reg_export_writes_them(self):
        self.assert_ran(self.lab)
        self.assertEqual(self.read(self.path("lab", "Morvane", "HaltBox", "machine.reg")),
                         reg_file(LAB_MACHINE))
        self.assertEqual(self.read(self.path("lab", "Morvane", "HaltBox", "policies.reg")),
                         reg_file(LAB_POLICIES))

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
        self.assertIn('\r\n"awmscm"=hex(1):', data[len(BOM):].decode("utf-16-le"))
        store = self.read_back(data, SETTINGS_KEY, "awkward")
        for name, stored in AWKWARD_STORED.items():
            with self.subTest(name=name):
                self.assertEqual(self.query(store, SETTINGS_KEY, name), stored)

    def test_an_empty_dict_or_no_autostart_removes_the_file_of_an_earlier_run(self):
        self.assert_ran(self.awkward)
        self.assertTrue(os.path.exists(self.path("awkward", "Morvane", "HaltBox", "machine.reg")))
        self.assertFalse(os.path.exists(self.path("awkward", "Morvane", "HaltBox", "policies.reg")))
        self.assertFalse(os.path.exists(self.path("awkward", "autostart", "haltbox.desktop")))

    def test_settings_the_files_cannot_hold_are_refused_before_anything_is_written(self):
        self.assert_ran(self.lab)
        policies = self.path("lab", "Morvane", "HaltBox", "policies.reg")
        before = self.read(policies)
        for name, values, message in [
            ("a name twice", {"sdeaca": "0", "SDEACA": "1"}, "names a setting twice"),
            ("a fraction", {"stthou": 17.5}, "stthou must be"),
            ("an empty folder", {"sfoldl": ["/srv", ""]}, "sfoldl must be a list of folder paths"),
            ("a nested dict", {"sttype": {"a": 1}}, "sttype must be"),
        ]:
            with self.subTest(case=name):
                rc, output, _ = self.play("lab", haltbox_policies=values)
                self.assertNotEqual(rc, 0, output)
                self.assertIn(message, output)
                self.assertEqual(self.read(policies), before)

    # --- Once the program reads the system files -------------------------------------------------
    # The program and haltbox-reg are to read machine.reg and policies.reg from the first folder of
    # $XDG_CONFIG_DIRS. Until they do, haltbox-reg refuses HKLM and these checks are skipped with
    # that reason; from then on they run.
    def system_env(self, stage):
        env = dict(self.env)
        env["XDG_CONFIG_DIRS"] = os.path.join(self.stage(stage), "etc", "xdg")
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
        if run.returncode != 0 and "only HKEY_CURRENT_USER" in run.stderr:
            self.skipTest("haltbox-reg does not read the system files yet: " + run.stderr.strip())
        self.assertEqual(run.returncode, 0, run.stderr)
        for name, value in LAB_POLICY_VALUES.items():
            self.assertRegex(run.stdout, r"(?mi)^    %s    REG_SZ    %s$" % (name, value))

    def test_the_program_obeys_the_staged_policy(self):
        # To do once the program reads the system files and has --status: on a private session
        # bus (tests/e2e, tests/desktop_bus) with XDG_CONFIG_DIRS from system_env("lab") and an
        # empty user store, start "haltbox /ata /m" as the autostart entry does; then
        # "haltbox --status" prints activated=1, the moment today (or tomorrow) at 17:30:00 and
        # the type logoff, and "haltbox --cancel" is refused since deactivation is forbidden.
        self.skipTest("the program does not read the system files yet")


if __name__ == "__main__":
    unittest.main(verbosity=2)
