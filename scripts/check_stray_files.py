#!/usr/bin/env python3
"""Fails when a fuzzer's finding lies in the checkout outside the fuzz corpus, and names each one.

libFuzzer writes the input of a crash, a leak, a time-out or an out-of-memory as crash-*, leak-*,
timeout-* or oom-* into the folder it was started in. Such a file belongs in a seed folder under
fuzz/corpus/ (renamed to say what it holds) and in a test, never loose in the tree. The build
folders (build*/ at the top, where CTest runs the fuzzers) and .git are not looked at.

Usage: check_stray_files.py [ROOT]   (ROOT: the checkout, by default the one this script is in)
"""

import os
import pathlib
import re
import sys

FINDING = re.compile(r"^(crash|leak|timeout|oom)-")
CORPUS = ("fuzz", "corpus")


def strays(root):
    found = []
    for folder, subfolders, files in os.walk(root):
        relative = pathlib.Path(folder).relative_to(root).parts
        if relative == ():
            subfolders[:] = [d for d in subfolders if d != ".git" and not d.startswith("build")]
        if relative[:2] == CORPUS:
            subfolders[:] = []
            continue
        found += [pathlib.Path(*relative, name).as_posix() for name in files if FINDING.match(name)]
    return sorted(found)


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = strays(root)
    if found:
        print("Fuzzer findings outside fuzz/corpus/ (keep one as a named seed there, or remove it):")
        for name in found:
            print("  " + name)
        return 1
    print("Fuzzer findings: none outside fuzz/corpus/.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
