#!/usr/bin/env python3
"""Time of `haltbox-reg export` and `delete` against the depth of a key path.

Builds, in a temporary folder, a store that holds one chain of keys N levels deep (one value on
each key), then times an export of the whole chain and a delete of it with the built haltbox-reg.
The work should grow with the size of the tree, not with its square.

    bench/export_depth.py build/haltbox-reg [500 2000 10000]
"""
import os
import sqlite3
import subprocess
import sys
import tempfile
import time


def make_store(path, depth):
    db = sqlite3.connect(path)
    db.executescript(
        "PRAGMA application_id=1212305240; PRAGMA user_version=1;"
        "CREATE TABLE keys(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL,"
        " name TEXT NOT NULL, fold TEXT NOT NULL, UNIQUE(parent, fold));"
        "CREATE TABLE vals(key INTEGER NOT NULL, name TEXT NOT NULL,"
        " fold TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL,"
        " PRIMARY KEY(key, fold));")
    db.executemany("INSERT INTO keys(id, parent, name, fold) VALUES(?, ?, 'k', 'k')",
                   ((i, i - 1) for i in range(1, depth + 1)))
    db.executemany("INSERT INTO vals(key, name, fold, type, data) VALUES(?, 'v', 'v', 1, X'31')",
                   ((i,) for i in range(1, depth + 1)))
    db.commit()
    db.close()
    os.chmod(path, 0o600)


def timed(tool, env, args):
    start = time.monotonic()
    done = subprocess.run([tool] + args, env=env, capture_output=True, timeout=600)
    if done.returncode != 0:
        raise SystemExit(f"{args[0]} failed: {done.stderr.decode(errors='replace')}")
    return time.monotonic() - start


def main():
    tool = os.path.abspath(sys.argv[1])
    depths = [int(a) for a in sys.argv[2:]] or [500, 2000, 10000]
    print(f"{'depth':>8} {'export s':>10} {'file MiB':>10} {'delete s':>10}")
    for depth in depths:
        with tempfile.TemporaryDirectory() as folder:
            store = os.path.join(folder, "registry.sqlite")
            make_store(store, depth)
            env = dict(os.environ, HALTBOX_REGISTRY=store, XDG_CONFIG_HOME=folder,
                       DBUS_SYSTEM_BUS_ADDRESS=f"unix:path={folder}/none",
                       DBUS_SESSION_BUS_ADDRESS=f"unix:path={folder}/none")
            out = os.path.join(folder, "out.reg")
            export_s = timed(tool, env, ["export", "HKCU\\k", out])
            size = os.path.getsize(out) / 2**20
            delete_s = timed(tool, env, ["delete", "HKCU\\k", "/f"])
            print(f"{depth:>8} {export_s:>10.2f} {size:>10.1f} {delete_s:>10.2f}")


if __name__ == "__main__":
    main()
