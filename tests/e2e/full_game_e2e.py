#!/usr/bin/python3
"""A whole realistic game worked on the real console window leaves the replay's game folder.

examples/full-game.jsonl is a game of four quarters written as model-level operations (select,
input, substitute, foultype, timeout, periodend, correct, deletelast ...). This script turns
it into what operators do at the table, with the system mouse working both teams' regions
(serial-pointer mode with "Use system mouse as serial mouse" on): a click on a player's name
selects him, a click on a bench row brings that player on, the statistic buttons, shots
clicked at the court pixel of their position, the free-throw and time-out strips, the turnover
panel, the foul types under the table, the defence-mode arrows, the fast-break toggle, the tick
buttons, the period-end question, and near the end a correction found with the history's event
filter ("Change event") and the delete-last area.

The game is opened with `Tallyhoop --continue` on a start folder made by replaying the game's
header (game, teams, rosters) and driven under Xvfb with xdotool; then the same console inputs
go through `tallyhoop-cli replay`, and the two game folders and dump folders must agree byte
for byte. The final score and event count are printed next to the model-level game's, and
every record of the console game's event log that differs from the script's (ids aside).

What the console cannot give the same way, and so differs from the model-level game:
- the game is played offline (an online game would try to reach the statistics server);
- the game-end message belongs to the closing wizard, not to the console, and is left out;
- a turnover of the team as a whole gets no type (the turnover panel opens for a player only).

It takes about three minutes a language (a quick machine does the window's 1,250 clicks in
about two), so it is run by hand, not by ctest:

usage: full_game_e2e.py APP_DIR [--work DIR] [--languages ENG,HUN] [--shots DIR]
Exit status: 0 same folders, 1 a difference or a failure, 77 Xvfb, xdotool or import missing.
"""

import difflib
import json
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import console_e2e as e2e

HERE = Path(__file__).resolve().parent
GAME = HERE.parent.parent / "examples" / "full-game.jsonl"
MASTER_DATA = GAME.with_name("full-game-master-data.txt")

INI_VALUES = dict(e2e.INI_VALUES, INPUT="INPUT_SERIALMOUSE", SYSTEM_MOUSE="SYSTEM_MOUSE_USE",
                  GAMELENGTH="10", RENDEZES="RENDEZES_MEZSZAM")

# Console pixels: the centres of what the operators click. Side 1 home, 2 away.
BUTTON_CODES = ([1001, 1002, 1003, 1004, 1005, 1014, 1020],
                [1006, 1007, 1008, 1019, 1009, None, None])
BUTTON_LEFTS = {1: [19, 57, 95, 133, 171, 210, 247], 2: [720, 758, 796, 834, 872, 910, 948]}
BUTTON_TOPS = {1: (177, 228), 2: (345, 396)}
FREE_THROW = {1: (396, 480), 2: (599, 86)}
TIMEOUT_STRIP = {1: (591, 480), 2: (399, 86)}
FAST_BREAK = {1: (434, 480), 2: (561, 86)}
POSSESSION = {1: (334, 448), 2: (662, 448)}
DEFENSE_PREVIOUS = {1: (320, 511), 2: (611, 511)}
DEFENSE_EVENT = {1: (356, 511), 2: (646, 511)}
DEFENSE_NEXT = {1: (391, 511), 2: (682, 511)}
TEAM_ROW = {1: (200, 606), 2: (880, 324)}
TURNOVER_PANEL = {1: (50, 278), 2: (715, 240)}
TURNOVER_TYPES = [1, 2, 3, 4, 5, 6, 7, 8, 24]  # in the panel's order
DEFENSE_MODES = 10  # entries of the reference list in TallyhoopData.xml
COURT_LEFT, COURT_TOP = 380, 107  # the vertical court's zone mask
# The home history's areas: seven lines up, the event filter, delete last (right button),
# the first line.
HOME_PAGE_UP = (271, 10)
HOME_EVENT_FILTER = (133, 157)
HOME_DELETE_LAST = (235, 156)
HOME_FIRST_LINE = (100, 12)
EXIT = (668, 120)  # the away exit picture: save and end the program
# "Select event": the first list line and OK, in dialog pixels; "védőlepattanó" is the second
# entry of the event filter's list.
SELECT_FIRST = (100, 32)
SELECT_OK = (118, 328)
DEFENSIVE_REBOUND_ENTRY = 1


def button(side, code):
    for row, codes in enumerate(BUTTON_CODES):
        if code in codes:
            return (BUTTON_LEFTS[side][codes.index(code)] + 16, BUTTON_TOPS[side][row] + 22)
    raise ValueError(f"no button for {code}")


def row_point(side, row):
    """The centre of a row's name label: rows 1-5 on court, 6-15 the bench, 0 the team."""
    if row == 0:
        return TEAM_ROW[side]
    if side == 1:
        top = 288 + 18 * row if row <= 5 else 307 + 18 * row
        return (80, top + 6)
    top = 5 + 18 * row if row <= 5 else 23 + 18 * row
    return (770, top + 6)


def foul_type_point(side, number):
    column, line = (number - 1) % 2, (number - 1) // 2
    if side == 1:
        return ((32, 151)[column] + 40, (631, 647, 663)[line] + 6)
    return ((774, 894)[column] + 40, (634, 650, 666)[line] + 6)


def turnover_point(side, sub):
    i = TURNOVER_TYPES.index(sub)
    left, top = TURNOVER_PANEL[side]
    return (left + 8 + 46 * (i % 5) + 16, top + (31 if i < 5 else 87) + 23)


class Converter:
    """Turns the model-level operations into console steps, keeping what the screen shows:
    the rows of the two tables (court and bench, each ordered by the jersey as text: 11 comes
    before 4), the defence mode (the list's first when the console opens) and whether the
    interval between periods blocks entries."""

    def __init__(self, players):
        self.court = {s: sorted((j for j, on in players[s] if on), key=str) for s in (1, 2)}
        self.bench = {s: sorted((j for j, on in players[s] if not on), key=str) for s in (1, 2)}
        self.defense = {1: 0, 2: 0}
        self.active = {1: None, 2: None}  # the selected jersey, "team" or None
        self.first_home_rebound = None  # who took it, for "Change event"'s list
        self.interval = False
        self.steps = []
        self.unexpressed = []  # ops the console has no input for
        self.approximated = []  # inputs it takes only in part

    def click(self, point, button="left", alt=False):
        self.steps.append(("click", point[0], point[1], button, alt))

    def select(self, side, jersey):
        self.click(row_point(side, self.court[side].index(jersey) + 1))
        self.active[side] = jersey

    def op(self, o):
        kind = o["op"]
        side = o.get("side")
        if kind == "select":
            if o.get("team"):
                self.click(TEAM_ROW[side])
                self.active[side] = "team"
            else:
                self.select(side, o["jersey"])
        elif kind == "input":
            self.input(side, o["kind"], o.get("sub"), o.get("x"), o.get("y"))
        elif kind == "substitute":
            # The player going out, then the bench row of the one coming in.
            self.select(side, o["out"])
            self.click(row_point(side, 6 + self.bench[side].index(o["in"])))
            court, bench = self.court[side], self.bench[side]
            court[court.index(o["out"])] = o["in"]
            bench[bench.index(o["in"])] = o["out"]
            court.sort(key=str)
            bench.sort(key=str)
            self.active[side] = None
        elif kind == "foultype":
            self.click(foul_type_point(side, o["type"]))
        elif kind == "mark" and o["mark"] == "fastbreak":
            self.click(FAST_BREAK[side])
        elif kind == "timeout":
            self.click(TIMEOUT_STRIP[side])
        elif kind == "periodend":
            # The tick button shows the period end now; the question is answered Yes.
            self.steps.append(("periodend",) + button(side, 1014))
            self.interval = True
        elif kind == "correct":
            self.correct(o)
        elif kind == "deletelast":
            self.click(HOME_DELETE_LAST if side == 1 else (939, 570), "right")
        else:
            self.unexpressed.append(kind)

    def input(self, side, kind, sub, x, y):
        if kind == 1001 and side == 1 and self.first_home_rebound is None:
            self.first_home_rebound = self.active[1]
        # In the interval only a held Alt lets an entry through.
        alt = self.interval and kind != 1014
        if kind == 1014:
            self.interval = False
            self.click(button(side, 1014))
        elif kind in (1012, 1013):
            how = "left" if kind == 1012 else "right"
            if sub == 1104:
                self.click(FREE_THROW[side], how, alt)
            else:
                self.click((COURT_LEFT + x, COURT_TOP + y), how, alt)
        elif kind == 1007 and sub and self.active[side] == "team":
            # The panel opens only for a player: a team's turnover is recorded without a type.
            self.approximated.append(f"a team turnover of type {sub} recorded without a type")
            self.click(button(side, 1007), alt=alt)
        elif kind == 1007 and sub:
            self.click(button(side, 1007), "right", alt)  # the turnover panel
            self.click(turnover_point(side, sub))
        elif kind == 1008:
            self.click(button(side, 1008), "right" if sub else "left", alt)
        elif kind == 1050:
            self.click(POSSESSION[side], alt=alt)
        elif kind == 1036:
            # The arrows step through the list (round); the shorter way round.
            forward = (sub - self.defense[side]) % DEFENSE_MODES
            if forward <= DEFENSE_MODES - forward:
                for _ in range(forward):
                    self.click(DEFENSE_NEXT[side])
            else:
                for _ in range(DEFENSE_MODES - forward):
                    self.click(DEFENSE_PREVIOUS[side])
            self.defense[side] = sub
            self.click(DEFENSE_EVENT[side], alt=alt)
        else:
            self.click(button(side, kind), alt=alt)

    def correct(self, o):
        """The home history filtered to defensive rebounds, scrolled to its top: the event on
        the first line is corrected in "Change event"; then the filter goes off again."""
        if o["side"] != 1 or set(o) - {"op", "side", "event", "kind", "player"}:
            self.unexpressed.append("correct")
            return
        self.steps.append(("eventfilter", DEFENSIVE_REBOUND_ENTRY))
        for _ in range(8):
            self.click(HOME_PAGE_UP)
        # The list: the team entry first, then the team's other players by jersey.
        others = sorted(j for j in self.court[1] + self.bench[1] if j != self.first_home_rebound)
        index = 1 + others.index(o["player"])
        self.steps.append(("change", HOME_FIRST_LINE, o["player"], o["kind"], index))
        self.click(HOME_EVENT_FILTER)


def read_game():
    """The header ops (settings, game, teams, players) and the rest of the game."""
    header, body = [], []
    for line in GAME.read_text(encoding="utf-8").splitlines():
        if not line.startswith("{"):
            continue
        o = json.loads(line)
        (header if o["op"] in ("settings", "game", "team", "player") else body).append(o)
    return header, body


def convert(header, body):
    players = {1: [], 2: []}
    for o in header:
        if o["op"] == "player":
            players[o["side"]].append((o["jersey"], o["court"]))
    c = Converter(players)
    for o in body:
        c.op(o)
    return c


def replay_lines(steps):
    out = [{"op": "settings", "values": {"PERIOD_END_ANSWER": "YES", "OVERTIME_ANSWER": "NO"}},
           {"op": "console", "input": "serialmouse", "systemMouse": True}]
    for step in steps:
        kind = step[0]
        if kind == "click":
            line = {"op": "mouse", "x": step[1], "y": step[2], "button": step[3]}
            if step[4]:
                line["alt"] = True
            out.append(line)
        elif kind == "periodend":
            out.append({"op": "mouse", "x": step[1], "y": step[2], "button": "left"})
        elif kind == "eventfilter":
            out.append({"op": "answer", "dialog": "selectevent", "index": step[1]})
            out.append({"op": "mouse", "x": HOME_EVENT_FILTER[0], "y": HOME_EVENT_FILTER[1],
                        "button": "left"})
        elif kind == "change":
            out.append({"op": "answer", "dialog": "changeevent", "player": step[2],
                        "kind": step[3]})
            out.append({"op": "mouse", "x": step[1][0], "y": step[1][1], "button": "right"})
    return out


# The window's side. Plain clicks go to xdotool in chains (one process for many clicks, the
# X server keeps their order); a step that opens a dialog ends a chain and waits for it.
CHAIN = 150


def batched(steps, shots_at):
    """The steps with runs of clicks joined into ("clicks", [...]) and screenshots inserted
    before the step indices of `shots_at` ({index: name})."""
    out, run = [], []
    for i, step in enumerate(steps):
        if i in shots_at or step[0] != "click" or len(run) >= CHAIN:
            if run:
                out.append(("clicks", run))
                run = []
        if i in shots_at:
            out.append(("shot", shots_at[i]))
        if step[0] == "click":
            run.append(step)
        else:
            out.append(step)
    if run:
        out.append(("clicks", run))
    return out


class Window:
    """The step kinds of this game for console_e2e.drive."""

    def __init__(self):
        self.con = None

    def console(self, op):
        if self.con is None:
            self.con = op.console()
        return self.con

    def actions(self):
        return {"clicks": self.clicks, "periodend": self.periodend,
                "eventfilter": self.eventfilter, "change": self.change}

    def clicks(self, op, step):
        con = self.console(op)
        args = []
        for _, x, y, how, alt in step[1]:
            number = {"left": 1, "right": 3, "middle": 2}[how]
            if alt:
                args += ["keydown", "alt"]
            args += ["mousemove", "--window", con, x, y, "click", number]
            if alt:
                args += ["keyup", "alt"]
        op.focus(con)
        op.xdo(*args)

    def opens_dialog(self, op, x, y, how="left"):
        con = self.console(op)
        before = set(op.visible())
        op.focus(con)
        op.click(con, x, y, how)
        return op.dialog(before)

    def periodend(self, op, step):
        box = self.opens_dialog(op, step[1], step[2])
        op.focus(box)
        op.xdo("key", "Return")  # Yes is the default button
        op.gone(box)

    def eventfilter(self, op, step):
        box = self.opens_dialog(op, *HOME_EVENT_FILTER)
        op.click(box, *SELECT_FIRST, "left")
        if step[1]:
            op.xdo("key", "--repeat", step[1], "Down")
        op.click(box, *SELECT_OK, "left")
        op.gone(box)

    def change(self, op, step):
        _, line, _jersey, kind, index = step
        box = self.opens_dialog(op, *line, "right")
        op.click(box, *e2e.CHANGE_FIRST_PLAYER, "left")
        if index:
            op.xdo("key", "--repeat", index, "Down")
        op.click(box, *e2e.CHANGE_BUTTONS[kind], "left")
        if self.shots:
            op.shot(box, self.shots / f"fullgame-changeevent-{self.language}.png")
        op.click(box, *e2e.CHANGE_OK, "left")
        op.gone(box)


def installation(app_dir, folder, language):
    """An installation with this game's settings and the teams' master data, as the league's
    update brings it (the history names substituted players from it)."""
    data = e2e.installation(app_dir, folder, language)
    e2e.set_values(data, INI_VALUES)
    e2e.run([app_dir / "tallyhoop-cli", "import-update", MASTER_DATA, "--program-dir", data])
    return data


def prepare_start(app_dir, work, header, language):
    """The saved game both sides start from: the game's header replayed, offline."""
    data = installation(app_dir, work / f"setup-{language}", language)
    lines = []
    for o in header:
        if o["op"] == "game":
            o = dict(o, online=False)
        lines.append(json.dumps(o, ensure_ascii=False))
    script = work / f"setup-{language}.jsonl"
    script.write_text("\n".join(lines) + "\n", encoding="utf-8")
    start = work / f"start-{language}"
    e2e.run([app_dir / "tallyhoop-cli", "replay", script, start, "--program-dir", data,
             "--now", e2e.NOW])
    return start


def run_language(app_dir, work, language, shots):
    header, body = read_game()
    conv = convert(header, body)
    steps = conv.steps + [("click",) + EXIT + ("left", False)]
    start = prepare_start(app_dir, work, header, language)
    program = installation(app_dir, work / f"program-{language}", language)
    replay = installation(app_dir, work / f"replay-{language}", language)
    target = program / "Save" / start.name
    shutil.copytree(start, target)

    # Screenshots: before the correction and before the last period end.
    shots_at = {}
    if shots:
        last_end = max(i for i, s in enumerate(steps) if s[0] == "periodend")
        change = next(i for i, s in enumerate(steps) if s[0] == "eventfilter")
        shots_at = {change: "fullgame-q4", last_end: "fullgame-end"}
    window = Window()
    window.shots, window.language = shots, language
    e2e.record_on_window(app_dir, program, target, batched(steps, shots_at), shots, language,
                         "fullgame", window.actions())
    game = work / f"replayed-{language}"
    script = work / f"replay-{language}.jsonl"
    lines = [{"op": "load", "dir": str(start), "resend": "none"}] + replay_lines(steps)
    script.write_text("".join(json.dumps(x, ensure_ascii=False) + "\n" for x in lines),
                      encoding="utf-8")
    out = e2e.run([app_dir / "tallyhoop-cli", "replay", script, game, "--program-dir", replay,
                   "--now", e2e.NOW])
    pairs = [("game", e2e.snapshot(target, work / f"window-{language}"), game),
             ("dumps", e2e.snapshot(program / "Dump", work / f"window-dump-{language}"),
              e2e.snapshot(replay / "Dump", work / f"replay-dump-{language}"))]
    return conv, pairs, out.strip()


def model_game(app_dir, work):
    """The model-level game replayed as it is written: its line (events logged, score)."""
    out = e2e.run([app_dir / "tallyhoop-cli", "replay", GAME, work / "model-game", "--now",
                   e2e.NOW])
    return out.strip()


def event_messages(folder):
    """Kind, sub-kind, side, player id and live message of every record of a game folder's
    event log, without the event ids (the loaded game numbers on from the start folder, one
    above the script's ids)."""
    data = next(folder.glob("events_*.dat")).read_bytes()
    out = []
    for at in range(0, len(data) - 603, 604):
        player, kind, sub, side = struct.unpack_from("<iiii", data, at + 260)
        text = data[at + 5:at + 5 + data[at + 4]].decode("cp1250")
        text = re.sub(r"([?&](id|iddel)=)\d+", r"\1N", text.split("?", 1)[-1])
        out.append(f"kind {kind} sub {sub} side {side} player {player}: {text}")
    return out


def differences(model, console):
    """The console game's event log against the model-level game's, as diff lines."""
    return [line for line in difflib.unified_diff(event_messages(model), event_messages(console),
                                                  lineterm="", n=0)
            if line[:1] in "+-" and line[:3] not in ("+++", "---")]


def main():
    args = e2e.arguments()
    if e2e.missing_tools():
        return e2e.SKIP
    app_dir = args.app_dir.resolve()
    work = Path(tempfile.mkdtemp(prefix="full-game-e2e-", dir=args.work))
    if args.shots:
        args.shots = args.shots.resolve()
        args.shots.mkdir(parents=True, exist_ok=True)
    failed = False
    try:
        print(f"model-level game: {model_game(app_dir, work)}")
        for language in args.languages.split(","):
            started = time.monotonic()
            conv, pairs, replay_line = run_language(app_dir, work, language, args.shots)
            problems, files = [], 0
            for what, recorded, replayed in pairs:
                problems += [f"{what}: {p}" for p in e2e.compare(recorded, replayed)]
                files += len(list(recorded.iterdir()))
            if not any(pairs[1][1].iterdir()):
                problems.append("no dump file was written")
            took = time.monotonic() - started
            for p in problems:
                print(f"{language}: {p}")
            clicks = sum(1 for s in conv.steps if s[0] == "click")
            print(f"{language}: {len(conv.steps)} console steps ({clicks} plain clicks); "
                  f"not expressed: {', '.join(conv.unexpressed) or 'none'}; "
                  f"in part: {'; '.join(conv.approximated) or 'none'}")
            print(f"{language}: console game: {replay_line}")
            for line in differences(work / "model-game", pairs[0][2]):
                print(f"{language}: event log against the script's: {line}")
            print(f"{language}: {files} files compared, "
                  f"{'DIFFERENT' if problems else 'same'} ({took:.1f} s)")
            failed = failed or bool(problems)
    except (e2e.Failure, subprocess.SubprocessError, OSError, StopIteration) as e:
        print(f"FAILED: {e!r}")
        failed = True
    return e2e.finish(work, failed)


if __name__ == "__main__":
    sys.exit(main())
