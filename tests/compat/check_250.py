#!/usr/bin/python3
"""Older versions never over-act: stores written by this version, read by release 2.50.

Builds the tag v2.50 once into a cache folder (keyed by the tag's commit: only the program, Release),
then, for each store of the table below (one per setting that 2.50 does not know), runs 2.50 and
then this version with start-up activation (/ata) on that store, each on a private session bus with
HALTBOX_REGISTRY, XDG_CONFIG_HOME and the policy folder in a temporary folder, and reads their
--status. Each time, 2.50 either activates nothing, or acts on a moment and type that this version
also acts on. Every moment lies in the future: no session exit is ever reached, and the private buses
carry no session manager and no login manager in any case.

  check_250.py BUILD_DIR        (BUILD_DIR holds this version's haltbox and haltbox-reg)

Skipped, with exit code 0 and a line saying so, when the tag is missing. The cache folder is
$HALTBOX_COMPAT_CACHE, or ~/.cache/haltbox-compat.
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time

import dbus

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TAG = "v2.50"
SESSION_ENDING = {"logoff", "reboot", "shutdown"}


def git(*args):
    return subprocess.run(["git", "-C", REPO] + list(args), capture_output=True, text=True)


def build_250(commit):
    cache = os.environ.get("HALTBOX_COMPAT_CACHE") or os.path.join(
        os.path.expanduser("~"), ".cache", "haltbox-compat")
    folder = os.path.join(cache, commit)
    binary = os.path.join(folder, "build", "haltbox")
    if os.path.exists(binary):
        return binary
    shutil.rmtree(folder, ignore_errors=True)
    source = os.path.join(folder, "source")
    os.makedirs(source)
    archive = subprocess.Popen(["git", "-C", REPO, "archive", commit], stdout=subprocess.PIPE)
    subprocess.run(["tar", "-x", "-C", source], stdin=archive.stdout, check=True)
    if archive.wait() != 0:
        raise SystemExit(f"check_250: git archive {commit} failed")
    launcher = []
    if shutil.which("ccache"):
        launcher = ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"]
    subprocess.run(["cmake", "-S", source, "-B", os.path.join(folder, "build"),
                    "-DCMAKE_BUILD_TYPE=Release", "-DHALTBOX_TEST_HOOKS=ON"] + launcher,
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", os.path.join(folder, "build"), "--target", "haltbox",
                    "-j", str(os.cpu_count() or 2)], check=True, stdout=subprocess.DEVNULL)
    return binary


# ------------------------------------------------------------------------------- the stores
TODAY = datetime.date.today()
TOMORROW = TODAY + datetime.timedelta(days=1)
YESTERDAY = TODAY - datetime.timedelta(days=1)


def weekday_number(day):
    """1 Sunday ... 7 Saturday."""
    return (day.isoweekday() % 7) + 1


def mask_of(*days):
    return sum(1 << (weekday_number(d) - 1) for d in days)


def first_day(mask):
    return next(n for n in range(1, 8) if mask & (1 << (n - 1)))


def startup(**values):
    """A start-up record that start-up activation takes: activation at start-up on, an exact time of
    day at noon, a plain log off, no warning; `values` as stored names and texts."""
    base = {"susuact": "1", "sttexa": "1", "stthou": "12", "sttmin": "0", "sttsec": "0",
            "sttype": "0", "sttypf": "0", "swmsen": "0",
            "stdusd": "1", "stddda": str(TOMORROW.day), "stddmo": str(TOMORROW.month),
            "stddyr": str(TOMORROW.year)}
    base.update(values)
    return base


def on_weekday(mask):
    """A repeating record as this version's OK writes it: the weekday switch, one of the mask's days
    as the weekday, and the mask."""
    return {"stdusd": "0", "stdwkd": str(first_day(mask)), "stdrep": str(mask)}


def past_date():
    return {"stdusd": "1", "stddda": str(YESTERDAY.day), "stddmo": str(YESTERDAY.month),
            "stddyr": str(YESTERDAY.year)}


REPEAT = mask_of(TOMORROW, TOMORROW + datetime.timedelta(days=2))
REPEAT_ONE = mask_of(TOMORROW + datetime.timedelta(days=3))

# name, the store, and whether this version's moment may be a later occurrence of a repetition.
CASES = [
    ("plain start-up record (the control)", startup(), None),
    ("suspend at start-up", startup(stactn="1", sttype="3"), None),
    ("lock at start-up", startup(stactn="5", sttype="3"), None),
    ("hibernate, wait while blocked", startup(stactn="2", sttype="3", stinhm="15"), None),
    ("snooze allowed", startup(ssnzen="1", ssnzmi="10", ssnzcn="3", swmsen="1", swmsmi="5"), None),
    ("staged warning", startup(swmsst="5,1", swmsen="1", swmsmi="10"), None),
    ("weekday repetition, two days", startup(**on_weekday(REPEAT)), REPEAT),
    ("weekday repetition, one day", startup(**on_weekday(REPEAT_ONE)), REPEAT_ONE),
    ("repeating shutdown", startup(sttype="1", **on_weekday(REPEAT)), REPEAT),
    ("program-end trigger, no latest moment", startup(sttrgk="1", sttrgp="firefox", sttrgl="0",
                                                      **past_date()), None),
    ("idle trigger, no latest moment", startup(sttrgk="2", sttrgi="60", sttrgl="0", **past_date()), None),
    ("idle trigger with a latest moment", startup(sttrgk="2", sttrgi="60", sttrgl="1"), None),
    # The Automatic Termination Settings reach an activation only through the window: at start-up
    # 2.50 must activate from the start-up record alone, as this version does.
    ("window's sleep action", startup(atactn="1", attype="3"), None),
    ("window's snooze, stages, repetition", startup(asnzen="1", asnzmi="10", asnzcn="2", awmsst="5,1",
                                                    atdrep="127", atdusd="0", atdwkd="1"), None),
    ("window's trigger, no latest moment", startup(attrgk="1", attrgp="firefox", attrgl="0", atdusd="1",
                                                   atddda=str(YESTERDAY.day), atddmo=str(YESTERDAY.month),
                                                   atddyr=str(YESTERDAY.year)), None),
]


# ------------------------------------------------------------------------------- the runs
def private_bus(tmp, name, procs):
    sock = os.path.join(tmp, f"{name}_bus")
    p = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                          f"--address=unix:path={sock}", "--print-address=1"],
                         stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         text=True, start_new_session=True)
    procs.append(p)
    address = p.stdout.readline().strip()
    if not address:
        raise SystemExit("check_250: a private bus did not start")
    return address


def environment(tmp):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("DBUS_", "XDG_", "QT_", "DISPLAY", "WAYLAND", "HALTBOX_"))}
    os.makedirs(os.path.join(tmp, "runtime"), mode=0o700, exist_ok=True)
    env.update({
        "HOME": os.path.join(tmp, "home"),
        "XDG_CONFIG_HOME": os.path.join(tmp, "config"),
        "XDG_CONFIG_DIRS": os.path.join(tmp, "xdg"),
        "XDG_RUNTIME_DIR": os.path.join(tmp, "runtime"),
        "HALTBOX_TEST_POLICY_DIR": os.path.join(tmp, "xdg", "Morvane", "HaltBox"),
        "HALTBOX_REGISTRY": os.path.join(tmp, "registry", "haltbox.sqlite"),
        "QT_QPA_PLATFORM": "offscreen",
        "LANG": "C.UTF-8",
        # No system bus at all: nothing can reach a login manager.
        "DBUS_SYSTEM_BUS_ADDRESS": "unix:path=" + os.path.join(tmp, "no_system_bus"),
    })
    return env


def owns_name(address):
    bus = dbus.bus.BusConnection(address)
    try:
        return bool(bus.name_has_owner("org.morvane.HaltBox"))
    finally:
        bus.close()


def status_of(binary, env, program, deadline=30):
    """The program's --status once it has taken its bus name (it activates at start-up before it
    answers any call): (activated, {key: value})."""
    end = time.monotonic() + deadline
    while not owns_name(env["DBUS_SESSION_BUS_ADDRESS"]):
        if program.poll() is not None:
            raise SystemExit(f"check_250: {binary} ended at start (exit code {program.returncode})")
        if time.monotonic() > end:
            raise SystemExit(f"check_250: {binary} did not take its bus name")
        time.sleep(0.05)  # a process that starts: waited for with a deadline, nothing timed
    out = subprocess.run([binary, "--status"], env=env, capture_output=True, text=True, timeout=20)
    if out.returncode not in (0, 3):
        raise SystemExit(f"check_250: {binary} --status: {out.returncode} {out.stderr.strip()}")
    values = dict(line.split("=", 1) for line in out.stdout.splitlines() if "=" in line)
    return out.returncode == 0, values


def run_version(binary, env, tmp, name, procs):
    env = dict(env)
    env["DBUS_SESSION_BUS_ADDRESS"] = private_bus(tmp, name, procs)
    log = open(os.path.join(tmp, name + ".log"), "w")
    program = subprocess.Popen([binary, "/ata", "/ns"], env=env, stdin=subprocess.DEVNULL, stdout=log,
                               stderr=subprocess.STDOUT, start_new_session=True)
    procs.append(program)
    try:
        return status_of(binary, env, program)
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()


def moment_of(text):
    return datetime.datetime.fromisoformat(text)


def acts_on_it_too(old, new, repeat_mask):
    """Whether 2.50's activation (old) is one that this version (new) acts on too."""
    old_on, old_values = old
    new_on, new_values = new
    if not old_on:
        return True, "2.50 activates nothing"
    if old_values.get("type") not in SESSION_ENDING:
        return True, f"2.50 activates a type it refuses at the moment ({old_values.get('type')!r})"
    if not new_on:
        return False, "2.50 activates, this version does not"
    if old_values.get("type") != new_values.get("type") or old_values.get("forced") != new_values.get("forced"):
        return False, f"types differ: {old_values} / {new_values}"
    old_moment, new_moment = moment_of(old_values["moment"]), moment_of(new_values["moment"])
    if repeat_mask is None:
        return old_moment == new_moment, f"moments {old_moment} / {new_moment}"
    day = weekday_number(old_moment.date())
    ok = (repeat_mask & (1 << (day - 1))) and old_moment.time() == new_moment.time() and old_moment >= new_moment
    return bool(ok), f"2.50 at {old_moment}, an occurrence of {new_moment}'s repetition"


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    tag = git("rev-parse", "--verify", "--quiet", TAG + "^{commit}")
    if tag.returncode != 0:
        print(f"check_250: skipped: the tag {TAG} is missing from this clone (git fetch --tags)")
        return 0
    commit = tag.stdout.strip()
    old_binary = build_250(commit)
    new_binary = os.path.join(build, "haltbox")
    reg_tool = os.path.join(build, "haltbox-reg")
    failures = 0
    for name, values, repeat_mask in CASES:
        tmp = tempfile.mkdtemp(prefix="haltbox-compat-")
        procs = []
        try:
            env = environment(tmp)
            for key, data in values.items():
                subprocess.run([reg_tool, "add", r"HKCU\Software\Morvane\HaltBox", "/v", key, "/d", data, "/f"],
                               env=env, check=True, capture_output=True, timeout=20)
            old = run_version(old_binary, env, tmp, "old", procs)
            new = run_version(new_binary, env, tmp, "new", procs)
            ok, why = acts_on_it_too(old, new, repeat_mask)
            print(f"{'ok' if ok else 'FAIL'}: {name}: {why}")
            failures += 0 if ok else 1
        finally:
            for p in procs:
                if p.poll() is None:
                    p.terminate()
                    try:
                        p.wait(5)
                    except subprocess.TimeoutExpired:
                        p.kill()
            shutil.rmtree(tmp, ignore_errors=True)
    print(f"check_250: {len(CASES) - failures} of {len(CASES)} stores kept 2.50 from over-acting")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
