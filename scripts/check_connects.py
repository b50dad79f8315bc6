#!/usr/bin/env python3
"""Fails when a connect() of the code has no context object, and names each one.

A connection to a functor without a context object outlives whatever the functor uses, and runs on
whichever thread emits. Qt 6.4 does not yet refuse it at build time, so this reads the sources:
a call connect(sender, &Class::signal, functor), or the same with a connection type as a fourth
argument, is refused; connect(sender, &Class::signal, context, functor[, type]) is the form to use.

Usage: check_connects.py [ROOT]   (ROOT: the checkout, by default the one this script is in)
"""

import pathlib
import re
import sys

SOURCE_SUFFIXES = {".cpp", ".h"}
# connect( as a free name, QObject::connect( or a member call; never disconnect(.
CALL = re.compile(r"(?<![\w])connect\s*\(")
OPENERS = {"(": ")", "[": "]", "{": "}"}


def blank_comments_and_strings(text):
    """The text with comments, string and character literals replaced by blanks (newlines kept),
    so that brackets and commas inside them count for nothing."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'":
            raw = re.match(r'R"([^(\s]*)\(', text[i - 1 : i + 20]) if c == '"' and i > 0 and text[i - 1] == "R" else None
            if raw:
                close = ")" + raw.group(1) + '"'
                end = text.find(close, i)
                end = n if end < 0 else end + len(close)
            else:
                end = i + 1
                while end < n and text[end] != c:
                    end += 2 if text[end] == "\\" else 1
                end = min(end + 1, n)
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1 : end - 1]) + (c if end - 1 > i else ""))
            i = end
        else:
            out.append(c)
            i += 1
    return "".join(out)


def arguments_at(text, start):
    """The top-level arguments of the call whose opening parenthesis is at `start`, or None when
    the parentheses do not close."""
    depth = []
    args, current = [], start + 1
    i = start + 1
    while i < len(text):
        c = text[i]
        if c in OPENERS:
            depth.append(OPENERS[c])
        elif depth and c == depth[-1]:
            depth.pop()
        elif not depth and c == ")":
            args.append(text[current:i].strip())
            return [a for a in args if a]
        elif not depth and c == ",":
            args.append(text[current:i].strip())
            current = i + 1
        i += 1
    return None


def is_context_less(args):
    if len(args) < 3 or not args[1].startswith("&"):
        return False  # not a connection to a signal given as a member pointer
    if len(args) == 3:
        return True
    return len(args) == 4 and args[3].startswith("Qt::") and args[3].endswith("Connection")


def problems_of(relative, text):
    clean = blank_comments_and_strings(text)
    found = []
    for match in CALL.finditer(clean):
        args = arguments_at(clean, match.end() - 1)
        if args is not None and is_context_less(args):
            line = clean.count("\n", 0, match.start()) + 1
            found.append(f"{relative}:{line}: connect() without a context object")
    return found


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = []
    for top in ("src", "tools", "bench", "tests"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                relative = path.relative_to(root).as_posix()
                problems += problems_of(relative, path.read_text(encoding="utf-8", errors="replace"))
    if problems:
        print("These connections have no context object (pass the receiver or a context before the functor):")
        for line in problems:
            print("  " + line)
        return 1
    print("Connections: every connect() names a context object.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
