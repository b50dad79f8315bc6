#!/usr/bin/env python3
"""The built programs are position-independent executables with full RELRO: the relocation tables
are made read-only after start-up and every symbol is bound at load time (BIND_NOW), so that no
writable table of function pointers is left to overwrite.

Usage: hardening_test.py PROGRAM...
"""

import subprocess
import sys
import unittest

PROGRAMS = sys.argv[1:]
del sys.argv[1:]


def readelf(*args):
    return subprocess.run(["readelf", "-W", *args], check=True, capture_output=True, text=True).stdout


class Hardening(unittest.TestCase):
    def test_each_program(self):
        self.assertTrue(PROGRAMS, "no program given")
        for program in PROGRAMS:
            with self.subTest(program=program):
                self.assertIn("DYN (Position-Independent Executable file)", readelf("-h", program))
                self.assertIn("GNU_RELRO", readelf("-l", program))
                dynamic = readelf("-d", program)
                self.assertRegex(dynamic, r"\(FLAGS\)\s+BIND_NOW|\(FLAGS_1\)\s+Flags:.*\bNOW\b")
                self.assertRegex(dynamic, r"\(FLAGS_1\)\s+Flags:.*\bPIE\b")


if __name__ == "__main__":
    unittest.main()
