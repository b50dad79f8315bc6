#!/usr/bin/env python3
"""Fails when a file of the program includes a floor above its own, and names each such include.

The floors, lowest first: src/platform, src/settings, src/engine, src/ui, src/app. A file may include
its own floor and those below it. src/platform/linux, the Linux layer, may be included by
src/platform alone: everything above reaches the system through the interfaces of src/platform and
the services that makeSystemServices() builds. tools/ and bench/ may include every floor but the
Linux layer (they too take their services from the factory); tests/ and fuzz/ may include anything.

Usage: check_includes.py [ROOT]   (ROOT: the checkout, by default the one this script is in)
"""

import pathlib
import re
import sys

FLOORS = ["platform", "settings", "engine", "ui", "app"]
SYSTEM_LAYER = "platform/linux/"
SOURCE_SUFFIXES = {".c", ".cpp", ".h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def floor_of_include(target):
    """The floor a quoted include names, or None for one outside the floors (a generated header,
    a tool's own header)."""
    head = target.split("/", 1)[0]
    return FLOORS.index(head) if head in FLOORS and "/" in target else None


def problems_of(relative, text):
    """The upward includes of one file, as lines to print. `relative` is the file's path in the
    checkout, with forward slashes."""
    parts = relative.split("/")
    found = []
    for target in INCLUDE.findall(text):
        where = floor_of_include(target)
        if where is None:
            continue
        if parts[0] == "src" and len(parts) > 2 and parts[1] in FLOORS:
            own = FLOORS.index(parts[1])
            if where > own:
                found.append(f"{relative}: includes {target}, from {FLOORS[where]} above {parts[1]}")
            elif target.startswith(SYSTEM_LAYER) and parts[1] != "platform":
                found.append(f"{relative}: includes {target}; only src/platform reaches the Linux layer")
        elif parts[0] in ("tools", "bench") and target.startswith(SYSTEM_LAYER):
            found.append(
                f"{relative}: includes {target}; take the service from platform/system_services.h"
            )
    return found


def source_files(root):
    for top in ("src", "tools", "bench"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = []
    for path in source_files(root):
        relative = path.relative_to(root).as_posix()
        problems += problems_of(relative, path.read_text(encoding="utf-8", errors="replace"))
    if problems:
        print("These includes point up (the floors, lowest first: " + ", ".join(FLOORS) + "):")
        for line in problems:
            print("  " + line)
        return 1
    print("Includes: no file includes a floor above its own.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
