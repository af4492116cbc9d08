#!/usr/bin/env python3
"""Writes the full sample game: a replay script of a realistic whole game for tallyhoop-cli and the
master data of its two teams.

    tools/full-game/make_full_game.py build/app/tallyhoop-cli

writes examples/full-game.jsonl and examples/full-game-master-data.txt. The game is
simulated possession by possession from a fixed seed, so the same script comes out every time:
four quarters of ten minutes, twenty players, every kind of event the operators enter, fouls of
each type, substitutions, time-outs and, near the end, a correction and a deletion as operators
make them. The correction names an event by its id, which only the model hands out, so the
script up to that point is replayed once with the given tallyhoop-cli to look the id up.
"""

import json
import os
import random
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

SEED = 20260315
GAME_CODE = "REAL2026"
QUARTER_UNITS = 40  # ten minutes in 15-second steps
NOW = "20260314180000"

# Event kinds and shot kinds of the model.
DEF_REB, STEAL, DRAWN, ASSIST, ERROR, OFF_REB, TURNOVER, FOUL, BLOCK = range(1001, 1010)
MADE, MISSED, TICK = 1012, 1013, 1014
TECHNICAL, INDIRECT, POSSESSION, DEFENSE = 1019, 1020, 1050, 1036
CLOSE, MID, THREE, FREE, DUNK = 1101, 1102, 1103, 1104, 1105
POINTS = {CLOSE: 2, MID: 2, THREE: 3, FREE: 1, DUNK: 2}
TURNOVER_TYPES = [1, 2, 3, 4, 5, 6, 7, 8, 24]
PERSONAL, SHOOTING, OFFENSIVE, UNSPORTSMANLIKE = 1, 2, 3, 4

TEAMS = {
    1: {
        "id": 3101, "web": "BALVIT", "name": "Balatoni Vitorlások", "short": "BAL",
        "coach": "Kelemen Zsolt",
        "players": [  # jersey, name, position, height, weight, born, shooting skill
            (4, "Bakos Márton", "PG", 184, 79, "1998.04.12", 1.05),
            (7, "Szilágyi Bence", "SG", 192, 86, "1996.09.30", 1.10),
            (11, "Orosz Dániel", "SF", 199, 94, "1999.01.18", 1.00),
            (15, "Halász Tamás", "PF", 205, 103, "1995.06.07", 0.95),
            (33, "Vida Kristóf", "C", 211, 112, "1997.11.23", 0.95),
            (5, "Jakab Levente", "PG", 182, 77, "2001.03.02", 0.90),
            (8, "Pásztor Áron", "SG", 190, 84, "2000.07.15", 0.95),
            (12, "Katona Gergely", "SF", 197, 92, "1994.12.09", 0.90),
            (21, "Fodor Milán", "PF", 203, 101, "2002.02.26", 0.85),
            (44, "Sipos Ábel", "C", 209, 110, "1999.08.04", 0.85),
        ],
    },
    2: {
        "id": 3102, "web": "MECMED", "name": "Mecseki Medvék", "short": "MEC",
        "coach": "Bognár Ferenc",
        "players": [
            (3, "Lengyel Patrik", "PG", 186, 80, "1997.05.21", 1.05),
            (9, "Antal Roland", "SG", 193, 87, "1998.10.11", 1.05),
            (13, "Szűcs Olivér", "SF", 200, 95, "1996.02.14", 1.00),
            (23, "Gál Botond", "PF", 206, 104, "1995.08.29", 1.00),
            (32, "Bárány Csongor", "C", 212, 115, "1998.03.03", 0.95),
            (1, "Major Dominik", "PG", 181, 76, "2002.06.19", 0.90),
            (6, "Balázs Richárd", "SG", 191, 85, "2000.01.27", 0.95),
            (14, "Hegedűs Noel", "SF", 198, 93, "2001.09.08", 0.90),
            (20, "Kocsis Barnabás", "PF", 204, 100, "1999.04.30", 0.85),
            (41, "Rácz Vilmos", "C", 210, 111, "1996.12.01", 0.85),
        ],
    },
}


def player_web(side, jersey):
    return f"{TEAMS[side]['web'][:3]}{jersey:02d}"


def player_id(side, jersey):
    return TEAMS[side]["id"] * 100 + jersey


# ---- court geometry: the vertical court picture, 240 across and 359 along. The away team
# attacks the basket at the top, the home team the one at the bottom (the mirror image).

def zone_at(x, y):
    """The shot kind at a point of the upper half (y below 179.5)."""
    if (x - 121) ** 2 + (y - 22) ** 2 <= 25:
        return DUNK
    in_close_rect = 81 <= x <= 161 and 0 <= y <= 81
    in_key_disc = (x - 121) ** 2 + (y - 87) ** 2 <= 27 ** 2
    if in_close_rect and not in_key_disc:
        return CLOSE
    if 19 <= x <= 220 and (y <= 44 or (x - 119.5) ** 2 + (y - 35.5) ** 2 <= 99.3 ** 2):
        return MID
    return THREE


def shot_point(rng, side, kind):
    """A point in the attacking half of `side` where a shot of this kind is taken."""
    while True:
        if kind == DUNK:
            x, y = 121 + rng.randint(-3, 3), 22 + rng.randint(-3, 3)
        elif kind == CLOSE:
            x, y = rng.randint(84, 158), rng.randint(4, 78)
        elif kind == MID:
            x, y = rng.randint(22, 217), rng.randint(10, 134)
        else:
            x, y = rng.randint(2, 237), rng.randint(8, 170)
        if zone_at(x, y) == kind:
            break
    return (x, y) if side == 2 else (x, 358 - y)


# ---- the game ----

class Team:
    def __init__(self, side):
        self.side = side
        roster = TEAMS[side]["players"]
        self.skill = {p[0]: p[6] for p in roster}
        self.court = [p[0] for p in roster[:5]]
        self.bench = [p[0] for p in roster[5:]]
        self.starters = set(self.court)
        self.fouls = {p[0]: 0 for p in roster}
        self.stint = {p[0]: 0 for p in roster}  # units on court since the last change
        self.rest = {p[0]: 0 for p in roster}   # units on the bench since the last change
        self.team_fouls = 0
        self.timeouts_half = 0
        self.points = 0
        self.fast_break = False


class Game:
    def __init__(self, rng):
        self.rng = rng
        self.ops = []
        self.teams = {1: Team(1), 2: Team(2)}
        self.period = 0
        self.units = 0          # units of the current period
        self.run = [0, 0]       # points of the current run: side, points
        self.technical_given = False

    # -- writing --
    def op(self, op_name, **fields):
        self.ops.append({"op": op_name, **fields})

    def comment(self, text):
        self.ops.append(text)

    def select(self, side, jersey):
        self.op("select", side=side, jersey=jersey)

    def act(self, side, jersey, kind, sub=None, point=None):
        if jersey is None:
            self.op("select", side=side, team=True)
        else:
            self.select(side, jersey)
        fields = {"side": side, "kind": kind}
        if sub is not None:
            fields["sub"] = sub
        if point:
            fields["x"], fields["y"] = point
        self.op("input", **fields)

    def tick(self, side):
        self.op("input", side=side, kind=TICK, sub=1)
        self.units += 1
        for t in self.teams.values():
            for j in t.court:
                t.stint[j] += 1
            for j in t.bench:
                t.rest[j] += 1

    def score(self, side, points):
        self.teams[side].points += points
        if self.run[0] == side:
            self.run[1] += points
        else:
            self.run = [side, points]

    # -- choices --
    def pick(self, side, weights=None):
        t = self.teams[side]
        weights = weights or [t.skill[j] for j in t.court]
        return self.rng.choices(t.court, weights=weights)[0]

    def shooter(self, side):
        t = self.teams[side]
        return self.pick(side, [t.skill[j] ** 3 * (1.3 if j in t.starters else 1.0)
                                for j in t.court])

    def big(self, side):
        """A rebounder: the taller the likelier (the roster lists bigger players later)."""
        t = self.teams[side]
        order = [p[0] for p in TEAMS[side]["players"]]
        return self.pick(side, [1 + (order.index(j) % 5) for j in t.court])

    def teammate(self, side, not_jersey):
        others = [j for j in self.teams[side].court if j != not_jersey]
        return self.rng.choice(others)

    # -- events --
    def foul(self, side, jersey, foul_type, sub=0):
        t = self.teams[side]
        self.act(side, jersey, FOUL, sub)
        self.op("foultype", side=side, type=foul_type)
        t.fouls[jersey] += 1
        t.team_fouls += 1

    def free_throws(self, side, jersey, count):
        t = self.teams[side]
        made_any = False
        for i in range(count):
            made = self.rng.random() < 0.74 * t.skill[jersey]
            self.act(side, jersey, MADE if made else MISSED, FREE)
            if made:
                self.score(side, 1)
                made_any = True
        return made_any, made

    def end_fast_break(self, side):
        t = self.teams[side]
        if t.fast_break:
            self.op("mark", side=side, mark="fastbreak")
            t.fast_break = False

    def shot(self, off, shooter, transition):
        """A field-goal attempt; returns (made, missed and live)."""
        rng = self.rng
        t = self.teams[off]
        d = 3 - off
        if transition:
            kind = rng.choices([CLOSE, DUNK, THREE], [60, 25, 15])[0]
        else:
            kind = rng.choices([CLOSE, MID, THREE, DUNK], [34, 22, 40, 4])[0]
        chance = {CLOSE: 0.50, MID: 0.37, THREE: 0.33, DUNK: 0.88}[kind] * t.skill[shooter]
        if transition:
            chance += 0.1
        point = shot_point(rng, off, kind)
        fouled = rng.random() < 0.17
        made = rng.random() < chance
        if fouled:
            defender = self.pick(d)
            if made:
                self.act(off, shooter, MADE, kind, point)
                self.score(off, POINTS[kind])
                t.fast_break = False
                self.foul(d, defender, SHOOTING)
                self.act(off, shooter, DRAWN)
                self.maybe_assist(off, shooter, 0.4)
                _, last = self.free_throws(off, shooter, 1)
            else:
                self.foul(d, defender, SHOOTING)
                self.act(off, shooter, DRAWN)
                _, last = self.free_throws(off, shooter, 3 if kind == THREE else 2)
            self.end_fast_break(off)
            return True, not last
        if made:
            self.act(off, shooter, MADE, kind, point)
            self.score(off, POINTS[kind])
            t.fast_break = False
            self.maybe_assist(off, shooter, 0.62 if kind != DUNK else 0.8)
            return True, False
        self.act(off, shooter, MISSED, kind, point)
        if rng.random() < (0.14 if kind != THREE else 0.03):
            # The block, then the blocked shot on the shooter's side.
            self.act(d, self.big(d), BLOCK)
            self.act(off, shooter, ERROR)
        self.end_fast_break(off)
        return False, True

    def maybe_assist(self, side, shooter, chance):
        if self.rng.random() < chance:
            self.act(side, self.teammate(side, shooter), ASSIST)

    def rebound(self, off):
        """After a live miss: True when the offence keeps the ball."""
        rng = self.rng
        if rng.random() < 0.31:
            self.act(off, None if rng.random() < 0.08 else self.big(off), OFF_REB)
            return True
        d = 3 - off
        self.act(d, None if rng.random() < 0.08 else self.big(d), DEF_REB)
        return False

    def possession(self, off, transition=False):
        """Plays one possession of `off`; returns (next offence, transition)."""
        rng = self.rng
        d = 3 - off
        t = self.teams[off]
        if transition and not t.fast_break:
            self.op("mark", side=off, mark="fastbreak")
            t.fast_break = True
        while True:
            roll = rng.random()
            if roll < 0.13:  # turnover, most of them stolen
                loser = self.pick(off)
                if rng.random() < 0.6:
                    thief = self.pick(d)
                    if rng.random() < 0.25:
                        self.act(d, self.teammate(d, thief), INDIRECT)
                    self.act(d, thief, STEAL)
                    self.act(off, loser, TURNOVER, rng.choice([0, 4, 5, 5]))
                    self.end_fast_break(off)
                    return d, rng.random() < 0.55
                if rng.random() < 0.1:
                    self.act(off, None, TURNOVER, 24)
                else:
                    self.act(off, loser, TURNOVER, rng.choice(TURNOVER_TYPES))
                self.end_fast_break(off)
                self.dead_ball()
                return d, False
            if roll < 0.16:  # offensive foul: a turnover too
                fouler = self.pick(off)
                self.foul(off, fouler, OFFENSIVE, sub=1)
                self.act(d, self.pick(d), DRAWN)
                self.act(off, fouler, TURNOVER, 0)
                self.end_fast_break(off)
                self.dead_ball()
                return d, False
            if roll < 0.29 and not transition:  # a foul away from the ball
                self.foul(d, self.pick(d), PERSONAL, sub=rng.choice([0, 1]))
                fouled = self.pick(off)
                self.act(off, fouled, DRAWN)
                if self.teams[d].team_fouls <= 4:
                    self.dead_ball()
                    continue  # the offence inbounds the ball
                _, last = self.free_throws(off, fouled, 2)
                if last or not self.rebound(off):
                    return d, False
                continue
            shooter = self.shooter(off)
            made, live = self.shot(off, shooter, transition)
            transition = False
            if made and not live:
                self.dead_ball()
                return d, False
            if live and self.rebound(off):
                continue  # a second chance; the model arms the mark itself
            return d, rng.random() < 0.15

    # -- pauses --
    def dead_ball(self):
        """At a stop: tired or fouled-up players go off."""
        if self.rng.random() < 0.45:
            for side in (1, 2):
                self.substitutions(side, max_changes=1)

    def substitutions(self, side, max_changes):
        t = self.teams[side]
        changes = 0
        for out in sorted(t.court, key=lambda j: -t.stint[j]):
            if changes >= max_changes:
                break
            limit = 30 if out in t.starters else 18
            in_trouble = t.fouls[out] >= 2 + self.period
            if t.fouls[out] < 5 and t.stint[out] < limit and not in_trouble:
                continue
            ready = [j for j in t.bench if t.fouls[j] < 5]
            if not ready:
                return
            # The starters come back first, after a rest.
            ready.sort(key=lambda j: (j not in t.starters or t.rest[j] < 12, -t.rest[j]))
            into = ready[0]
            self.op("substitute", side=side, out=out, **{"in": into})
            t.court[t.court.index(out)] = into
            t.bench[t.bench.index(into)] = out
            t.stint[into] = 0
            t.rest[out] = 0
            changes += 1

    def fouled_out(self):
        for side, t in self.teams.items():
            for j in list(t.court):
                if t.fouls[j] >= 5:
                    ready = [b for b in t.bench if t.fouls[b] < 5]
                    into = max(ready, key=lambda b: t.rest[b])
                    self.op("substitute", side=side, out=j, **{"in": into})
                    t.court[t.court.index(j)] = into
                    t.bench[t.bench.index(into)] = j
                    t.stint[into] = 0

    def maybe_timeout(self, off):
        """The side on the wrong end of a run stops the game."""
        if not self.run[0]:
            return
        side = 3 - self.run[0]
        t = self.teams[side]
        allowed = 2 if self.period <= 2 else 3
        if (self.run[1] >= 6 or self.rng.random() < 0.02) and t.timeouts_half < allowed:
            self.op("timeout", side=side)
            t.timeouts_half += 1
            self.run = [0, 0]
            self.substitutions(side, max_changes=2)
            self.substitutions(3 - side, max_changes=1)

    # -- the periods --
    def quarter(self, number, first_offence):
        rng = self.rng
        self.period = number
        self.units = 0
        for t in self.teams.values():
            t.team_fouls = 0
            if number == 3:
                t.timeouts_half = 0
        self.comment(f"# ---- Quarter {number}.")
        self.tick(first_offence)
        self.act(first_offence, None, POSSESSION)
        for side in (1, 2):
            # The defence of the quarter, by its place in the list.
            self.op("input", side=side, kind=DEFENSE, sub=rng.choice([0, 0, 1, 2, 8]))
        off, transition = first_offence, False
        while self.units < QUARTER_UNITS:
            if not transition:
                for _ in range(rng.choices([0, 1, 2], [6, 66, 28])[0]):
                    if self.units < QUARTER_UNITS:
                        self.tick(off)
            if self.units >= QUARTER_UNITS:
                break
            off, transition = self.possession(off, transition)
            if number == 4 and self.units >= 24 and not self.technical_given:
                self.comment("# A player's technical foul for arguing: one free throw.")
                self.technical(off, self.pick(off))
                self.technical_given = True
            self.fouled_out()
            self.maybe_timeout(off)
        for side in (1, 2):
            self.end_fast_break(side)
        self.op("periodend", side=1 if number % 2 else 2)

    def technical(self, side, jersey):
        """A technical foul: one free throw for the other side, then play goes on."""
        self.act(side, jersey, TECHNICAL)
        other = 3 - side
        self.free_throws(other, self.shooter(other), 1)

    def play(self):
        rng = self.rng
        for number in range(1, 5):
            if number > 1:
                # The intermission: each coach changes the five.
                self.comment("# The intermission: the coaches change their fives.")
                for side in (1, 2):
                    self.substitutions(side, max_changes=2)
            self.quarter(number, 1 if number in (1, 4) else 2)
            if number == 2:
                # A bench technical foul on the way to the locker rooms.
                self.comment("# A technical foul in the intermission counts in the period before.")
                self.act(2, None, TECHNICAL)
            if number == 3:
                self.comment("# An unsportsmanlike foul: two free throws.")
                fouler = self.pick(1)
                self.foul(1, fouler, UNSPORTSMANLIKE)
                shooter = self.pick(2)
                self.act(2, shooter, DRAWN)
                self.free_throws(2, shooter, 2)


def header():
    return [
        "# A realistic game for tallyhoop-cli replay, written by tools/full-game/"
        "make_full_game.py",
        f"# (seed {SEED}): four quarters of ten minutes, ten players a side, every kind of "
        "event the operators",
        "# enter, personal, shooting, offensive, unsportsmanlike and technical fouls, "
        "substitutions, time-outs,",
        "# and near the end a correction and a deletion. Sides: 1 home, 2 away. The teams' "
        "master data is",
        "# examples/full-game-master-data.txt.",
    ]


def opening(game):
    home, away = TEAMS[1], TEAMS[2]
    game.op("settings", values={"GAMELENGTH": "10", "RENDEZES": "RENDEZES_MEZSZAM",
                                "OVERTIME_ANSWER": "NO", "PERIOD_END_ANSWER": "YES"})
    game.op("game", code=GAME_CODE, online=True, date="2026.03.14", time="18:00",
            stadium="Tettye Sportcsarnok", referees=["Bíró Gábor", "Lakatos Ede", "Kardos Tamás"],
            crowd=1870, income=935000, homeCoach=home["coach"], awayCoach=away["coach"])
    for side in (1, 2):
        t = TEAMS[side]
        game.op("team", side=side, id=t["id"], web=t["web"], name=t["name"], short=t["short"])
        for i, (jersey, name, *_rest) in enumerate(t["players"]):
            game.op("player", side=side, id=player_id(side, jersey), web=player_web(side, jersey),
                    name=name, jersey=jersey, court=i < 5)


def lines(ops):
    out = []
    for o in ops:
        out.append(o if isinstance(o, str) else json.dumps(o, ensure_ascii=False))
    return "\n".join(out) + "\n"


def events_of(folder):
    """The event log of a game folder: (id, player id, kind, sub-kind, side) per record."""
    data = (folder / f"events_{GAME_CODE}.dat").read_bytes()
    out = []
    for at in range(0, len(data) - 603, 604):
        eid, = struct.unpack_from("<i", data, at)
        pid, kind, sub, side = struct.unpack_from("<iiii", data, at + 260)
        out.append((eid, pid, kind, sub, side))
    return out


def replay(cli, text, folder):
    script = folder.parent / "script.jsonl"
    script.write_text(text, encoding="utf-8")
    r = subprocess.run([cli, "replay", str(script), str(folder), "--now", NOW],
                       capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"the generated script does not replay:\n{r.stderr}")
    return r.stdout


def master_data():
    """One league block of the update format with the two clubs, their players and the game."""
    clubs = "*\n".join(f"{TEAMS[s]['web']}|{TEAMS[s]['name']}|{TEAMS[s]['short']}|"
                     for s in (1, 2))
    players = "*\n".join(
        f"{player_web(s, j)}|{name}|{born}|{height}|{weight}|{pos}|HUN|{TEAMS[s]['web']}|{j}|"
        for s in (1, 2) for (j, name, pos, height, weight, born, _skill) in TEAMS[s]["players"])
    games = (f"{TEAMS[1]['web']}|{TEAMS[2]['web']}|14.03.2026|Szombat|18:00|{GAME_CODE}|"
             "Bíró Gábor|Lakatos Ede|Kardos Tamás")
    return (f"OK*FRI26|Felkészülési mérkőzések 2026#\n{clubs}#*\n{players}#*\n{games}#*\n"
            "Tettye Sportcsarnok|H*\nFekete Balázs|E#*\n####\n")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_full_game.py PATH/TO/tallyhoop-cli")
    cli = sys.argv[1]
    root = Path(__file__).resolve().parents[2]
    game = Game(random.Random(SEED))
    opening(game)
    game.play()
    body = header() + game.ops

    with tempfile.TemporaryDirectory() as tmp:
        folder = Path(tmp) / "game"
        replay(cli, lines(body), folder)
        log = events_of(folder)
    # The operators' corrections, late in the fourth quarter: an early home defensive rebound
    # was really an assist of a teammate, and the last home event was a slip.
    home_ids = {player_id(1, p[0]): p[0] for p in TEAMS[1]["players"]}
    rebound = next(e for e in log if e[2] == DEF_REB and e[4] == 1 and e[1] in home_ids)
    other = next(p[0] for p in TEAMS[1]["players"] if player_id(1, p[0]) != rebound[1])
    fix = [
        "# The operators' corrections: an early home rebound was an assist by a teammate, "
        "and a mistaken",
        "# steal is taken back at once.",
        {"op": "correct", "side": 1, "event": rebound[0], "kind": ASSIST, "player": other},
        {"op": "select", "side": 1, "jersey": game.teams[1].court[0]},
        {"op": "input", "side": 1, "kind": STEAL},
        {"op": "deletelast", "side": 1},
    ]
    # Before the last period end.
    last_end = max(i for i, o in enumerate(body) if isinstance(o, dict) and o["op"] == "periodend")
    body = body[:last_end] + fix + body[last_end:] + [{"op": "gameend"}]
    text = lines(body)
    with tempfile.TemporaryDirectory() as tmp:
        summary = replay(cli, text, Path(tmp) / "game")
        count = len(events_of(Path(tmp) / "game"))
    (root / "examples" / "full-game.jsonl").write_text(text, encoding="utf-8")
    (root / "examples" / "full-game-master-data.txt").write_text(master_data(),
                                                                       encoding="utf-8")
    print(summary.strip())
    print(f"{count} events in the log, {len(text.splitlines())} script lines")


if __name__ == "__main__":
    main()
