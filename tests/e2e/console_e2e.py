#!/usr/bin/python3
"""A game recorded on the real console window leaves the same game folder as the replay tool.

Starts Xvfb, opens a prepared game with `Tallyhoop --continue`, works the console from outside
as an operator would (keys through the X test extension, mouse clicks at window pixels,
answers to its dialogs), closes it, then replays the same inputs with `tallyhoop-cli replay`
and compares the two game folders file by file. Both sides use one fixed wall-clock time
stamp (`TALLYHOOP_NOW` / `--now`), so the folders must agree byte for byte.

usage: console_e2e.py APP_DIR [--work DIR] [--languages ENG,HUN,HEB] [--shots DIR]
       [--change-one]
Exit status: 0 same folders, 1 a difference or a failure, 77 Xvfb, xdotool or import missing.
--change-one is the test's self check: one input differs on the program's side (a made shot
where the replay has a miss); exit status 0 only when the run went through and the folders
differ.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SKIP = 77
NOW = "20261213190512"
HERE = Path(__file__).resolve().parent
CONSOLE_SIZE = (1000, 687)
TIMEOUT = 20.0  # seconds for any one window to appear or go

# The inputs, the same for both sides. ("key", name, shift) is a key pressed and released;
# ("click", x, y, button) a system-mouse press on the console; ("periodend", key) is a key
# that asks the period-end question, answered Yes; ("settime", text) opens "Set time" (Delete) and enters text;
# ("shot", name) is a screenshot of the console (the replay ignores it); ("keyref", key) opens
# the key reference, which Escape closes; ("change", (x, y), jersey, kind) right-clicks the
# history line at (x, y) and, in "Change event", picks the first entry of the player list (the
# player of that jersey: the list is sorted by name) and a statistic button, then OK.
# Home keys: Q Molnár 5, E Farkas 7, S Balogh 10, X Papp 14, V Szabó 21 (the last keyed slot);
# away: I Lakatos 9, L Oláh 12, K Fekete 13. Shot keys T, Y (near the basket) and U (free-throw strip) have fixed points.
INPUTS = [
    ("key", "F4", False),  # the first tick starts the clock (through the away team)
    ("key", "Q", False),
    ("key", "T", True),  # Molnár scores near the basket
    ("key", "I", False),
    ("key", "U", True),  # Lakatos: a made free throw
    ("key", "U", False),  # and a missed one
    ("key", "E", False),
    ("key", "0", False),  # Farkas: defensive rebound
    ("key", "3", False),  # and an assist
    ("key", "S", False),
    ("key", "Y", False),  # Balogh misses near the basket
    # A home correction without a second pointer: the system mouse selects Farkas's assist on
    # the home history (line 4) and deletes it on the home delete strip.
    ("click", 100, 59, "left"),
    ("shot", "homeselected"),
    ("click", 230, 157, "left"),
    # Szabó wears 21: his key is V. Substitution mode (F2) brings him on for Molnár (Q), then
    # V selects him on court and he gives an assist.
    ("key", "Q", False),
    ("key", "F2", False),
    ("key", "V", False),
    ("key", "V", False),
    ("key", "3", False),
    ("shot", "keys"),
    ("keyref", "F1"),  # the key reference opens over the console and Escape closes it
    ("key", "K", False),
    ("click", 500, 190, "left"),  # Fekete scores on the away half (mouse)
    ("click", 440, 150, "right"),  # and misses
    ("key", "K", False),
    ("key", "5", False),  # Fekete: a personal foul; the foul types show under the table
    ("shot", "foultypes"),
    ("click", 790, 636, "left"),  # the first foul type of the reference list
    ("key", "F3", False),  # next minute
    ("key", "X", False),
    ("key", "1", False),  # Papp: a steal
    ("key", "F7", False),  # home time-out
    ("key", "L", False),
    ("click", 774, 419, "right"),  # Oláh: the away turnover panel
    ("shot", "turnover"),
    ("click", 923, 294, "left"),  # bad pass
    ("settime", "0030"),
    ("key", "F4", False),
    ("key", "F3", False),
    ("key", "F3", False),
    ("key", "F3", False),
    ("key", "F3", False),
    ("key", "F3", False),  # six minutes: the period-end buttons show
    ("periodend", "F4"),  # the question whether the period has ended: Yes
    ("shot", "periodend"),
    ("click", 668, 120, "left"),  # the away exit picture: save and end the program
]

# The same game opened again with --continue: it stands in the interval after the period end.
CONTINUED = [
    ("shot", "continued"),
    ("key", "F4", False),  # the tick ends the interval: the second period starts, no question
    ("click", 800, 498, "left"),  # an away history line recorded before the load
    ("shot", "selected"),
    ("key", "F11", False),  # deletes its event
    # Farkas's defensive rebound (home line 2, recorded before the load) becomes an offensive
    # rebound of Balogh (10), first in the list.
    ("change", (100, 27), 10, 1006),
    ("key", "I", False),
    ("key", "T", True),  # Lakatos scores near the basket
    ("shot", "after"),
    ("click", 429, 525, "left"),  # print all: five reports, no dialog
    ("preview", "F12"),  # the box score at once: this edition previews it
    ("click", 668, 120, "left"),
]

# "Change event": the statistic buttons' centres (kinds 1001-1005 on the upper row, 1006-1009
# on the lower), the first line of the player list and OK, in dialog pixels.
CHANGE_BUTTONS = {kind: (291 + 44 * (i % 5), 244 + 51 * (i // 5))
                  for i, kind in enumerate(range(1001, 1010))}
CHANGE_FIRST_PLAYER = (100, 80)
CHANGE_OK = (392, 368)

# What print all leaves in the print folder: five reports.
PRINTED = 5


INI_VALUES = {
    "INPUT": "INPUT_KEYBOARD",
    "SYSTEM_MOUSE": "SYSTEM_MOUSE_NOTUSE",
    "GAMELENGTH": "6",  # short, but the period-end buttons need 20 ticks
    "AUTO_SAVE": "NO",
    "CHECK_NEW_VERSION": "NO",
    # The dump files for other programs, compared like the game folder.
    "DATA_DUMP": "YES",
    "DATA_DUMP_DIRECTORY": "Dump",
    "DELETE_DATA_DUMP": "NO",
}


class Failure(Exception):
    pass


def replay_lines(inputs):
    """The replay script's console part for the inputs."""
    out = [
        {"op": "settings", "values": {"PERIOD_END_ANSWER": "YES"}},
        {"op": "console", "input": "keyboard"},
    ]
    for step in inputs:
        kind = step[0]
        if kind == "key":
            out.append({"op": "key", "key": step[1], "shift": step[2]})
        elif kind == "click":
            out.append({"op": "mouse", "x": step[1], "y": step[2], "button": step[3]})
        elif kind == "settime":
            out.append({"op": "answer", "dialog": "settime", "text": step[1]})
            out.append({"op": "key", "key": "Delete"})
        elif kind == "change":
            out.append({"op": "answer", "dialog": "changeevent", "player": step[2],
                        "kind": step[3]})
            out.append({"op": "mouse", "x": step[1][0], "y": step[1][1], "button": "right"})
        elif kind in ("periodend", "preview", "keyref"):  # answered or shown; no window
            out.append({"op": "key", "key": step[1]})
    return out


def write_ini(template, target, language):
    """The installation's settings file with the values this test needs."""
    values = dict(INI_VALUES, LANGUAGE=language)
    lines = template.read_bytes().decode("cp1250").splitlines()
    out, section, seen = [], "", set()
    for line in lines:
        stripped = line.strip()
        if stripped.startswith("["):
            section = stripped
        key = stripped.split("=", 1)[0] if "=" in stripped else None
        if key in values and section == "[APPLICATION]":
            line = f"{key}={values[key]}"
            seen.add(key)
        out.append(line)
    missing = [k for k in values if k not in seen]
    if missing:
        at = out.index("[APPLICATION]") + 1
        out[at:at] = [f"{k}={values[k]}" for k in missing]
    target.write_bytes(("\r\n".join(out) + "\r\n").encode("cp1250"))


def run(cmd, **kw):
    r = subprocess.run(cmd, capture_output=True, text=True, timeout=120, **kw)
    if r.returncode != 0:
        raise Failure(f"{' '.join(map(str, cmd))} ended with {r.returncode}:\n{r.stdout}{r.stderr}")
    return r.stdout


class Display:
    """An Xvfb server on a free display number, gone on exit."""

    def __enter__(self):
        # Away from the low numbers other servers take; a lock file marks a number in use.
        first = 100 + os.getpid() % 400
        for number in range(first, first + 50):
            if Path(f"/tmp/.X{number}-lock").exists():
                continue
            self.name = f":{number}"
            self.proc = subprocess.Popen(
                # -noreset: without it the server resets when the readiness probe below
                # disconnects, and a client connecting then is refused.
                ["Xvfb", self.name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            env = dict(os.environ, DISPLAY=self.name)
            deadline = time.monotonic() + TIMEOUT
            while self.proc.poll() is None and time.monotonic() < deadline:
                if subprocess.run(["xdotool", "getdisplaygeometry"], env=env,
                                  capture_output=True, timeout=TIMEOUT).returncode == 0:
                    return self
                time.sleep(0.05)
            self.__exit__()  # taken meanwhile, or too slow: the next number
        raise Failure("Xvfb did not start on any display from :%d" % first)

    def __exit__(self, *exc):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class Operator:
    """Works the program's windows from outside with xdotool."""

    def __init__(self, display, program):
        self.env = dict(os.environ, DISPLAY=display)
        self.program = program

    def xdo(self, *args, check=True):
        r = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True,
                           env=self.env, timeout=TIMEOUT)
        if r.returncode != 0 and check:
            raise Failure(f"xdotool {' '.join(map(str, args))}: {r.stderr.strip()}")
        return r.stdout

    def visible(self):
        """Visible top-level windows of the program: {id: (width, height)}."""
        found = {}
        for wid in self.xdo("search", "--onlyvisible", "--pid", self.program.pid,
                            check=False).split():
            # A window may go between the search and this (the splash).
            shell = self.xdo("getwindowgeometry", "--shell", wid, check=False)
            geo = dict(line.split("=", 1) for line in shell.split() if "=" in line)
            found[wid] = (int(geo.get("WIDTH", 0)), int(geo.get("HEIGHT", 0)))
        return found

    def wait_for(self, what, test):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            if self.program.poll() is not None:
                raise Failure(f"the program ended (status {self.program.returncode}) "
                              f"while waiting for {what}")
            result = test(self.visible())
            if result:
                return result
            time.sleep(0.05)
        raise Failure(f"timed out after {TIMEOUT:.0f} s waiting for {what}")

    def console(self):
        return self.wait_for("the console window", lambda ws: next(
            (w for w, size in ws.items() if size == CONSOLE_SIZE), None))

    def dialog(self, before):
        """The window that opened since `before` (a modal dialog of the console)."""
        box = self.wait_for("a dialog", lambda ws: next((w for w in ws if w not in before), None))
        if os.environ.get("E2E_VERBOSE"):
            print("dialog", box, self.xdo("getwindowname", box, check=False).strip(),
                  self.visible())
        return box

    def gone(self, wid):
        if self.program.poll() is None:
            try:
                self.wait_for(f"window {wid} to close", lambda ws: wid not in ws)
            except Failure:
                if self.program.poll() is None or self.program.returncode != 0:
                    raise

    def focus(self, wid):
        self.xdo("windowfocus", "--sync", wid)

    def key(self, wid, name, shift=False):
        self.focus(wid)
        # X key names: letters in lower case (Shift is separate), others as they are.
        xname = name.lower() if len(name) == 1 else {"Space": "space"}.get(name, name)
        # Shift goes down in a call of its own: "key shift+t" in one burst reached the program
        # without the modifier.
        if shift:
            self.xdo("keydown", "shift")
        self.xdo("key", xname)
        if shift:
            self.xdo("keyup", "shift")

    def click(self, wid, x, y, button):
        number = {"left": 1, "middle": 2, "right": 3}[button]
        self.xdo("mousemove", "--window", wid, "--sync", x, y)
        self.xdo("click", number)

    def shot(self, wid, path):
        # Nothing tells from outside when a repaint is through; a short settle is enough here.
        time.sleep(0.5)
        subprocess.run(["import", "-window", wid, str(path)], env=self.env, check=True,
                       timeout=TIMEOUT)


def drive(op, inputs, shots, language, actions=None):
    """`actions` maps further step kinds to what they do outside the program (faults)."""
    con = op.console()
    for step in inputs:
        kind = step[0]
        if actions and kind in actions:
            actions[kind](op, step)
        elif kind == "key":
            op.key(con, step[1], step[2])
        elif kind == "click":
            op.click(con, step[1], step[2], step[3])
        elif kind == "periodend":
            before = set(op.visible())
            op.key(con, step[1])
            box = op.dialog(before)
            op.focus(box)
            op.xdo("key", "Return")  # Yes is the default button
            op.gone(box)
        elif kind in ("preview", "keyref"):
            before = set(op.visible())
            op.key(con, step[1])
            box = op.dialog(before)
            if shots:
                op.shot(box, shots / f"{kind}-{language}.png")
            op.focus(box)
            op.xdo("key", "Escape")
            op.gone(box)
        elif kind == "settime":
            before = set(op.visible())
            op.key(con, "Delete")
            box = op.dialog(before)
            op.focus(box)
            # The field holds the game time; the caret is at its end.
            op.xdo("key", "--repeat", "6", "BackSpace")
            op.xdo("type", step[1])
            op.xdo("key", "Return")
            op.gone(box)
        elif kind == "change":
            before = set(op.visible())
            op.click(con, *step[1], "right")
            box = op.dialog(before)
            op.click(box, *CHANGE_FIRST_PLAYER, "left")
            op.click(box, *CHANGE_BUTTONS[step[3]], "left")
            if shots:
                op.shot(box, shots / f"changeevent-{language}.png")
            op.click(box, *CHANGE_OK, "left")
            op.gone(box)
        elif kind == "shot" and shots:
            op.shot(con, shots / f"console-{language}-{step[1]}.png")
    op.gone(con)


def installation(app_dir, folder, language):
    """A data folder of its own with the test's settings."""
    folder.mkdir()
    (folder / "Dump").mkdir()
    write_ini(app_dir / "tallyhoop.ini", folder / "tallyhoop.ini", language)
    shutil.copy(app_dir / "TallyhoopData.xml", folder)
    return folder


def prepare_game(app_dir, work, language):
    """The saved game both sides start from, as the new-game wizard leaves it."""
    data = installation(app_dir, work / f"setup-{language}", language)
    game = work / f"start-{language}"
    run([app_dir / "tallyhoop-cli", "replay", HERE / "setup.jsonl", game, "--program-dir",
         data, "--now", NOW])
    return game


def online_start(app_dir, work, language):
    """The prepared game of this test, but online (the fault and online tests start from it)."""
    data = installation(app_dir, work / f"setup-{language}", language)
    lines = []
    for line in (HERE / "setup.jsonl").read_text(encoding="utf-8").splitlines():
        if line.startswith("{"):
            op = json.loads(line)
            if op.get("op") == "game":
                op["online"] = True
            line = json.dumps(op, ensure_ascii=False)
        lines.append(line)
    script = work / f"setup-online-{language}.jsonl"
    script.write_text("\n".join(lines) + "\n", encoding="utf-8")
    game = work / f"start-{language}"
    run([app_dir / "tallyhoop-cli", "replay", script, game, "--program-dir", data, "--now",
             NOW])
    return game


def set_values(data, values):
    """Sets keys of the installation's settings file."""
    ini = data / "tallyhoop.ini"
    lines = ini.read_bytes().decode("cp1250").split("\r\n")
    seen = set()
    for i, line in enumerate(lines):
        key = line.split("=", 1)[0]
        if "=" in line and key in values:
            lines[i] = f"{key}={values[key]}"
            seen.add(key)
    at = lines.index("[APPLICATION]") + 1
    lines[at:at] = [f"{k}={v}" for k, v in values.items() if k not in seen]
    ini.write_bytes("\r\n".join(lines).encode("cp1250"))


def record_on_window(app_dir, data, target, inputs, shots, language, phase, actions=None,
                     resend="none", extra_env=None):
    """The inputs on the program's console, opened with --continue on the game folder; the
    exit picture at their end must end the program."""
    work = data.parent
    with Display() as display:
        env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb",
                   TALLYHOOP_NOW=NOW, HOME=str(work), XDG_DATA_HOME=str(work / "xdg"),
                   TALLYHOOP_PRINT_TO=str(work / f"printed-{language}"), **(extra_env or {}))
        log = open(work / f"program-{language}-{phase}.log", "w")
        program = subprocess.Popen(
            [app_dir / "Tallyhoop", "--continue", target, "--resend", resend, "--data-dir",
             data, "--splash-wait", "0"], env=env, stdout=log, stderr=subprocess.STDOUT)
        operator = Operator(display.name, program)
        try:
            drive(operator, inputs, shots, f"{language}-{phase}", actions)
            try:
                program.wait(TIMEOUT)
            except subprocess.TimeoutExpired:
                raise Failure("the exit picture did not end the program")
            if program.returncode != 0:
                raise Failure(f"the program ended with status {program.returncode}")
        except Failure:
            # What the screen showed, for the report.
            subprocess.run(["import", "-window", "root",
                            str(work / f"failed-{language}-{phase}.png")],
                           env=operator.env, timeout=TIMEOUT)
            raise
        finally:
            if program.poll() is None:
                program.send_signal(signal.SIGTERM)
                try:
                    program.wait(10)
                except subprocess.TimeoutExpired:
                    program.kill()
                    program.wait()
            log.close()


def record_by_replay(app_dir, data, script, start, inputs, game):
    """The same inputs through the replay tool, from a saved folder."""
    lines = [{"op": "load", "dir": str(start), "resend": "none"}] + replay_lines(inputs)
    text = "".join(json.dumps(line, ensure_ascii=False) + "\n" for line in lines)
    script.write_text(text, encoding="utf-8")
    run([app_dir / "tallyhoop-cli", "replay", script, game, "--program-dir", data, "--now", NOW])


def check_printed(folder):
    """Print all and F12 on the program's console printed the game's reports."""
    pdfs = sorted(folder.glob("*.pdf")) if folder.exists() else []
    if len(pdfs) != PRINTED:
        return [f"{len(pdfs)} reports printed, not {PRINTED}"]
    problems = []
    for pdf in pdfs:
        text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True,
                              timeout=TIMEOUT).stdout
        if "Kiss & Co Kosár" not in text and "Debreceni Sólymok" not in text:
            problems.append(f"{pdf.name}: no team of the game in it")
    return problems


def snapshot(folder, copy):
    shutil.copytree(folder, copy) if folder.exists() else copy.mkdir()
    return copy


def record_both(app_dir, work, language, start, window_inputs, shots):
    """Both phases on the program and by replay; returns pairs of folders to compare."""
    program = installation(app_dir, work / f"program-{language}", language)
    replay = installation(app_dir, work / f"replay-{language}", language)
    target = program / "Save" / start.name
    shutil.copytree(start, target)
    pairs = []
    previous = start
    for phase, (window, replayed) in enumerate([(window_inputs, INPUTS),
                                                (CONTINUED, CONTINUED)], 1):
        record_on_window(app_dir, program, target, window, shots, language, phase)
        game = work / f"replayed-{language}-{phase}"
        record_by_replay(app_dir, replay, work / f"replay-{language}-{phase}.jsonl", previous,
                         replayed, game)
        previous = game
        pairs.append((f"phase {phase} game", snapshot(target, work / f"window-{language}-{phase}"),
                      game))
        pairs.append((f"phase {phase} dumps",
                      snapshot(program / "Dump", work / f"window-dump-{language}-{phase}"),
                      snapshot(replay / "Dump", work / f"replay-dump-{language}-{phase}")))
    return pairs


LOCK_FILE = "tallyhoop.lock"


def compare(a, b):
    """The differences between two game folders, one text each."""
    problems = []
    # The lock file names the program that recorded the folder last, not the game.
    names_a = {p.name for p in a.iterdir() if p.name != LOCK_FILE}
    names_b = {p.name for p in b.iterdir() if p.name != LOCK_FILE}
    for name in sorted(names_a ^ names_b):
        problems.append(f"{name}: only in {'the program' if name in names_a else 'the replay'}")
    for name in sorted(names_a & names_b):
        x, y = (a / name).read_bytes(), (b / name).read_bytes()
        if x != y:
            at = next((i for i in range(min(len(x), len(y))) if x[i] != y[i]), min(len(x), len(y)))
            problems.append(f"{name}: differs ({len(x)} and {len(y)} bytes, first at byte {at})")
    return problems


def arguments(language_option="--languages", more=None):
    """The options every end-to-end script takes (plus `more(parser)`'s); a time-out of ctest
    ends the run with SIGTERM, which then unwinds, so the program and Xvfb go too."""
    parser = argparse.ArgumentParser()
    parser.add_argument("app_dir", type=Path)
    parser.add_argument("--work", type=Path)
    parser.add_argument(language_option, default="ENG")
    parser.add_argument("--shots", type=Path)
    if more:
        more(parser)
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    return args


def missing_tools(*tools, also=()):
    """True, after saying so, when a program the test needs (or a package in `also`, found
    missing by the caller) is not installed."""
    missing = [t for t in ("Xvfb", "xdotool", "import") + tools if not shutil.which(t)]
    missing += also
    if missing:
        print(f"SKIP: {', '.join(missing)} not installed (scripts/install-deps.sh installs them)")
    return bool(missing)


def finish(work, failed):
    """The exit status; a failed run keeps its work folder for a look."""
    if failed:
        print(f"work folder kept: {work}")
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


def main():
    args = arguments(more=lambda p: p.add_argument("--change-one", action="store_true"))
    if missing_tools("pdftotext"):
        return SKIP
    app_dir = args.app_dir.resolve()
    work = Path(tempfile.mkdtemp(prefix="console-e2e-", dir=args.work))
    if args.shots:
        args.shots.mkdir(parents=True, exist_ok=True)
    broken = different = False
    try:
        for language in args.languages.split(","):
            started = time.monotonic()
            window_inputs = list(INPUTS)
            if args.change_one:  # the program's side scores where the replay misses
                at = window_inputs.index(("key", "Y", False))
                window_inputs[at] = ("key", "Y", True)
            start = prepare_game(app_dir, work, language)
            pairs = record_both(app_dir, work, language, start, window_inputs, args.shots)
            files = 0
            problems = []
            for what, recorded, replayed in pairs:
                problems += [f"{what}: {p}" for p in compare(recorded, replayed)]
                files += len(list(recorded.iterdir()))
            # Both phases must have reached the files: dumps written, the reports printed.
            if not any((work / f"window-dump-{language}-1").iterdir()):
                problems.append("no dump file was written")
            problems += check_printed(work / f"printed-{language}")
            took = time.monotonic() - started
            for p in problems:
                print(f"{language}: {p}")
            print(f"{language}: {files} files compared, "
                  f"{'DIFFERENT' if problems else 'same'} ({took:.1f} s)")
            different = different or bool(problems)
    except (Failure, subprocess.SubprocessError, OSError) as e:
        print(f"FAILED: {e}")
        broken = True
    failed = broken or different
    if args.change_one:
        # The self check passes only when the whole run went through and the folders differ.
        print("the changed input was " + ("caught" if different and not broken else "NOT caught"))
        failed = broken or not different
    return finish(work, failed)


if __name__ == "__main__":
    sys.exit(main())
