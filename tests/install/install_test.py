#!/usr/bin/python3
"""Checks of the desktop installation, each in a temporary folder of its own:

  help BUILD_DIR     the help file built next to the program opens in a CHM reader and covers
                     every window, page and command
  tree BUILD_DIR     `cmake --install` into a temporary DESTDIR: the files in their places, the
                     desktop entry and the metainfo valid, the installed program answers --version
                     and finds its help file
  package BUILD_DIR  the Debian package: built by CPack, checked by lintian (no errors), extracted
                     with dpkg-deb -x (never installed on this machine), where the program answers
                     --version and finds its help file
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = ""
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
APP_ID = "example.morvane.HaltBox"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=900, **kwargs)


def safe_env(temp):
    """The program never sees the user's settings or the machine's buses."""
    env = dict(os.environ)
    env["HALTBOX_REGISTRY"] = os.path.join(temp, "registry.sqlite")
    env["XDG_CONFIG_HOME"] = os.path.join(temp, "config")
    env["DBUS_SYSTEM_BUS_ADDRESS"] = "unix:path=" + os.path.join(temp, "no-system-bus")
    env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(temp, "no-session-bus")
    env["QT_QPA_PLATFORM"] = "offscreen"
    return env


class Checks(unittest.TestCase):
    def check_program(self, root, temp):
        """The program installed under root answers --version and finds its help file."""
        program = os.path.join(root, "usr/bin/haltbox")
        self.assertTrue(os.path.islink(program), "usr/bin/haltbox is a link to the program")
        version = run([program, "--version"], env=safe_env(temp))
        self.assertEqual(version.returncode, 0, version.stderr)
        self.assertEqual(version.stdout.strip(), "HaltBox 2.50")
        found = run([program, "--help-file"], env=safe_env(temp))
        self.assertEqual(found.returncode, 0, found.stdout + found.stderr)
        self.assertEqual(found.stdout.strip(), os.path.join(os.path.realpath(root), "usr/lib/haltbox/HaltBox.chm"))
        reg = run([os.path.join(root, "usr/bin/haltbox-reg"), "--help"], env=safe_env(temp))
        self.assertEqual(reg.returncode, 0, reg.stderr)

    def check_files(self, root):
        expected = [
            "usr/lib/haltbox/haltbox",
            "usr/lib/haltbox/HaltBox.chm",
            "usr/bin/haltbox-reg",
            "usr/sbin/haltbox-enforce",
            "usr/lib/systemd/system/haltbox-enforce.service",
            "usr/lib/systemd/system/haltbox-enforce.timer",
            f"usr/share/applications/{APP_ID}.desktop",
            f"usr/share/metainfo/{APP_ID}.metainfo.xml",
            "usr/share/man/man1/haltbox.1.gz",
            "usr/share/man/man1/haltbox-reg.1.gz",
            "usr/share/man/man8/haltbox-enforce.8.gz",
            f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
            "usr/share/doc/haltbox/copyright",
        ] + [f"usr/share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES]
        for path in expected:
            self.assertTrue(os.path.isfile(os.path.join(root, path)), path)
        for s in ICON_SIZES:
            with open(os.path.join(root, f"usr/share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png"), "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual((int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")), (s, s))

    def check_units(self, root):
        """The backstop's timer and service pass systemd's own check, against the installed tree
        (the service's program is looked for there)."""
        folder = os.path.join(root, "usr/lib/systemd/system")
        units = [os.path.join(folder, unit) for unit in ("haltbox-enforce.timer", "haltbox-enforce.service")]
        # The targets that every unit is ordered against, from the machine's systemd.
        for target in glob.glob("/lib/systemd/system/*.target"):
            shutil.copy(target, folder)
        verify = run(["systemd-analyze", "verify", "--man=no", "--root=" + root] + units)
        self.assertEqual(verify.returncode, 0, verify.stdout + verify.stderr)
        self.assertEqual(verify.stderr.strip(), "", "no complaint either")
        with open(units[1]) as f:
            self.assertIn("ExecStart=/usr/sbin/haltbox-enforce\n", f.read())

    def test_help(self):
        chm = os.path.join(BUILD, "HaltBox.chm")
        self.assertTrue(os.path.isfile(chm), "the help file lies next to the program in the build tree")
        with tempfile.TemporaryDirectory() as temp:
            out = os.path.join(temp, "chm")
            extracted = run(["extract_chmLib", chm, out])
            self.assertEqual(extracted.returncode, 0, extracted.stdout + extracted.stderr)
            sources = sorted(f for f in os.listdir(os.path.join(SOURCE, "help")) if f.endswith(".html"))
            self.assertGreaterEqual(len(sources), 10)
            for name in sources + ["toc.hhc", "index.hhk"]:
                self.assertTrue(os.path.isfile(os.path.join(out, name)), name)
            text = ""
            for name in sources:
                with open(os.path.join(out, name), encoding="utf-8") as f:
                    text += f.read()
            text = " ".join(text.split())  # line breaks inside a sentence are blanks
            # Every window, settings page and command of the program.
            for phrase in [
                "The main window", "Settings...", "Activate", "Deactivate", "Cancel",
                "Advanced Settings...", "About HaltBox", "HaltBox Help", "HaltBox Now",
                "Hide HaltBox", "Exit HaltBox", "Show HaltBox", "Double Click Termination",
                "Log off, Shut down and Reboot", "password", "reminder question",
                "HaltBox Automatic Termination Settings", "Welcome", "Countdown", "DCT", "Deactivation",
                "Eject", "Folders", "Name", "Password Protect", "Termination Date", "Termination Time",
                "Termination Type", "Warning Message", "AT Startup Settings", "Confirmation Dialogs",
                "HaltBox - WARNING", "HaltBox - Clearing Folders...", "HaltBox - Ejecting Disks...",
                "About HaltBox", "splash", "/m", "/ns", "/ata", "--version", "haltbox-reg", "kchmviewer",
            ]:
                self.assertTrue(phrase in text, f"the help file does not mention {phrase!r}")
            # Menu captions are written as a user sees them, without the "&" of their access keys.
            self.assertNotIn("&amp;", text)
            # The pages show the windows: every picture they name is in the file, a PNG.
            pictures = sorted(set(re.findall(r'<img src="([^"]+)"', text)))
            self.assertGreaterEqual(len(pictures), 20, pictures)
            for picture in pictures:
                with open(os.path.join(out, picture), "rb") as f:
                    self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", picture)
            for page in ["main-window.html", "settings.html", "advanced-settings.html", "about.html",
                         "folder-clearing.html", "disk-ejection.html", "warning.html", "tray.html"]:
                with open(os.path.join(out, page), encoding="utf-8") as f:
                    self.assertIn("<img ", f.read(), page)

    def test_tree(self):
        with tempfile.TemporaryDirectory() as temp:
            root = os.path.join(temp, "root")
            env = dict(os.environ, DESTDIR=root)
            installed = run(["cmake", "--install", BUILD, "--prefix", "/usr"], env=env)
            self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
            self.check_files(root)
            self.check_units(root)
            desktop = run(["desktop-file-validate", os.path.join(root, f"usr/share/applications/{APP_ID}.desktop")])
            self.assertEqual(desktop.returncode, 0, desktop.stdout + desktop.stderr)
            self.assertEqual(desktop.stdout.strip(), "", "no hints either")
            metainfo = run(["appstreamcli", "validate", "--no-net",
                            os.path.join(root, f"usr/share/metainfo/{APP_ID}.metainfo.xml")])
            self.assertEqual(metainfo.returncode, 0, metainfo.stdout + metainfo.stderr)
            for page in ["man1/haltbox.1", "man1/haltbox-reg.1", "man8/haltbox-enforce.8"]:
                man = run(["man", "--warnings", "-l", os.path.join(root, f"usr/share/man/{page}.gz")],
                          env=dict(os.environ, MANPAGER="cat", MANWIDTH="80"))
                self.assertEqual(man.returncode, 0, man.stderr)
                self.assertEqual(man.stderr.strip(), "", page)
                self.assertIn("NAME", man.stdout)
            self.check_program(root, temp)

    def test_package(self):
        with tempfile.TemporaryDirectory() as temp:
            out = os.path.join(temp, "package")
            packed = run(["cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", out])
            self.assertEqual(packed.returncode, 0, packed.stdout + packed.stderr)
            debs = [f for f in os.listdir(out) if f.endswith(".deb")]
            self.assertEqual(debs, ["haltbox_2.50_amd64.deb"])
            deb = os.path.join(out, debs[0])
            lint = run(["lintian", "--fail-on", "error", "--tag-display-limit", "0", deb])
            self.assertEqual(lint.returncode, 0, lint.stdout + lint.stderr)
            self.assertNotIn("\nE: ", "\n" + lint.stdout)
            depends = run(["dpkg-deb", "-f", deb, "Depends"])
            self.assertIn("libqt6widgets6", depends.stdout)
            root = os.path.join(temp, "root")
            extracted = run(["dpkg-deb", "-x", deb, root])
            self.assertEqual(extracted.returncode, 0, extracted.stderr)
            self.check_files(root)
            self.check_program(root, temp)


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv[2])
    which = {"help": "test_help", "tree": "test_tree", "package": "test_package"}[sys.argv[1]]
    suite = unittest.TestSuite([Checks(which)])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
