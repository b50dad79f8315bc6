#!/usr/bin/env python3
"""The checks of scripts/check-format.sh that are not formatting: upward includes, connections
without a context object, fuzzer findings loose in the tree. Each is run on small texts and trees
of its own, never on the checkout.

Usage: repository_checks_test.py SCRIPTS_DIR
"""

import importlib.util
import pathlib
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2] / "scripts")


def load(name):
    spec = importlib.util.spec_from_file_location(name, SCRIPTS / f"{name}.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


includes = load("check_includes")
connects = load("check_connects")
stray_files = load("check_stray_files")


class UpwardIncludes(unittest.TestCase):
    CASES = [
        # (file, include, refused)
        ("src/platform/clock.h", "platform/registry_backend.h", False),
        ("src/platform/linux/sqlite_registry.cpp", "platform/linux/sqlite_handle.h", False),
        ("src/platform/linux/system_services.cpp", "platform/system_services.h", False),
        ("src/platform/linux/sqlite_registry.cpp", "settings/registry.h", True),
        ("src/platform/drive_list.cpp", "engine/program_state.h", True),
        ("src/settings/settings.cpp", "platform/clock.h", False),
        ("src/settings/settings.cpp", "engine/program_state.h", True),
        ("src/settings/settings.cpp", "platform/linux/sqlite_registry.h", True),
        ("src/engine/countdown.cpp", "settings/dates.h", False),
        ("src/engine/countdown.cpp", "ui/main/main_window.h", True),
        ("src/ui/main/main_window.cpp", "engine/automatic_termination.h", False),
        ("src/ui/main/main_window.cpp", "app/startup_procedure.h", True),
        ("src/ui/main/main_window.cpp", "platform/linux/unix_signals.h", True),
        ("src/app/main.cpp", "ui/main/main_window.h", False),
        ("src/app/main.cpp", "platform/linux/unix_signals.h", True),
        ("src/settings/program_info.cpp", "haltbox_version.h", False),
        ("tools/haltbox-reg/main.cpp", "app/startup_procedure.h", False),
        ("tools/settings-screenshots/main.cpp", "platform/linux/sqlite_registry.h", True),
        ("bench/settings_ok_bench.cpp", "platform/linux/xdg_autostart.h", True),
        ("bench/settings_ok_bench.cpp", "platform/system_services.h", False),
    ]

    def test_each_include_by_the_floors(self):
        for file, target, refused in self.CASES:
            with self.subTest(file=file, include=target):
                found = includes.problems_of(file, f'#include <QString>\n#include "{target}"\n')
                self.assertEqual(bool(found), refused, found)

    def test_a_tree_with_one_upward_include_fails_and_names_it(self):
        with tempfile.TemporaryDirectory() as root:
            tree = pathlib.Path(root)
            for name, text in {
                "src/engine/a.cpp": '#include "engine/a.h"\n#include "settings/b.h"\n',
                "src/settings/b.cpp": '#  include "engine/a.h"\n',
                "src/settings/b.h": "#pragma once\n",
            }.items():
                (tree / name).parent.mkdir(parents=True, exist_ok=True)
                (tree / name).write_text(text)
            self.assertEqual(includes.main(["", root]), 1)
            self.assertEqual(
                includes.problems_of("src/settings/b.cpp", (tree / "src/settings/b.cpp").read_text()),
                ["src/settings/b.cpp: includes engine/a.h, from engine above settings"],
            )
            (tree / "src/settings/b.cpp").write_text('#include "settings/b.h"\n')
            self.assertEqual(includes.main(["", root]), 0)


class ContextLessConnects(unittest.TestCase):
    CASES = [
        # (code, refused)
        ("QObject::connect(&a, &A::changed, [] {});", True),
        ("connect(m_timer, &QTimer::timeout, [this] { tick(); });", True),
        ("QObject::connect(&a, &A::changed, &freeFunction);", True),
        ("QObject::connect(&a, &A::changed, [] { f(1, 2); }, Qt::QueuedConnection);", True),
        ("QObject::connect(&a, &A::changed,\n  [x = std::pair{1, 2}] { use(x); });", True),
        ("QObject::connect(&a, &A::changed, &b, [] {});", False),
        ("QObject::connect(&a, &A::changed, &b, &B::update);", False),
        ("QObject::connect(&a, &A::changed, this, [] {}, Qt::QueuedConnection);", False),
        ("QObject::disconnect(&a, &A::changed, nullptr);", False),
        ('bus.connect(service, path, iface, name, this, SLOT(closed(uint)));', False),
        ("// connect(&a, &A::changed, [] {});", False),
        ('const char* t = "connect(&a, &A::changed, [] {})";', False),
        ("/* connect(&a, &A::changed,\n [] {}); */", False),
    ]

    def test_each_call(self):
        for code, refused in self.CASES:
            with self.subTest(code=code):
                found = connects.problems_of("src/x.cpp", f"void f()\n{{\n    {code}\n}}\n")
                self.assertEqual(bool(found), refused, found)

    def test_the_line_of_the_call_is_named(self):
        text = 'auto s = "a\\"b";\n// (\nQObject::connect(\n    &a, &A::changed, [] {});\n'
        self.assertEqual(connects.problems_of("src/x.cpp", text), ["src/x.cpp:3: connect() without a context object"])


class StrayFuzzerFindings(unittest.TestCase):
    CASES = [
        # (file in the tree, refused)
        ("crash-57218c0e", True),
        ("src/leak-1f2e", True),
        ("tests/timeout-99", True),
        ("oom-abc", True),
        ("fuzz/corpus/fuzz_number/crash-57218c0e", False),
        ("build-fuzz/fuzz/crash-57218c0e", False),
        (".git/crash-0", False),
        ("tests/crash_report.py", False),
        ("docs/a-crash-b.md", False),
    ]

    def test_each_file(self):
        for name, refused in self.CASES:
            with self.subTest(file=name), tempfile.TemporaryDirectory() as root:
                path = pathlib.Path(root, name)
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(b"\x00")
                self.assertEqual(stray_files.strays(root), [name] if refused else [])
                self.assertEqual(stray_files.main(["", root]), 1 if refused else 0)


if __name__ == "__main__":
    unittest.main()
