#!/usr/bin/env python3
"""End to end: replay a small game into a game folder, then check what `tallyhoop-cli summary`
prints byte for byte against a summary written by hand, and the figures of `tallyhoop-cli stats`."""

import json
import pathlib
import subprocess
import sys
import tempfile

cli, data = sys.argv[1], pathlib.Path(sys.argv[2])
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


with tempfile.TemporaryDirectory() as tmp:
    tmp = pathlib.Path(tmp)
    game, prog = tmp / "MINI1", tmp / "prog"  # prog: no tallyhoop.ini, every setting default
    prog.mkdir()
    subprocess.run([cli, "replay", str(data / "mini-game.jsonl"), str(game)], check=True,
                   stdout=subprocess.DEVNULL)

    run = subprocess.run([cli, "summary", str(game), "--program-dir", str(prog), "--edition",
                          "Italian"], capture_output=True, check=True)
    lines = (data / "mini-game-summary.txt").read_text(encoding="utf-8").rstrip("\n").split("\n")
    expected = "\r\n".join(lines).encode("cp1250")
    if run.stdout != expected:
        got = run.stdout.decode("cp1250").split("\r\n")
        for i, (g, e) in enumerate(zip(got, lines)):
            check(f"summary line {i + 1}", g, e)
        check("summary line count", len(got), len(lines))
        if not failures:  # same lines: the separators or the encoding differ
            check("summary bytes", run.stdout, expected)

    stats = json.loads(subprocess.run([cli, "stats", str(game), "--program-dir", str(prog)],
                                      capture_output=True, check=True).stdout)
    check("game statistics", stats["gameStatistics"],
          {"biggestHomeLead": 3, "biggestAwayLead": 0, "ties": 1, "longestHomeRun": 3,
           "longestAwayRun": 2, "leadChanges": 2})
    home, away = stats["home"], stats["away"]
    check("home line-ups", [(l["id"], [p["webId"] for p in l["players"]], l["playedUnits"],
                             l["playedTime"], l["counters"]["points"]) for l in home["lineups"]],
          [("H4H7", ["H4", "H7"], 4, "01:00", 3), ("H7H9", ["H7", "H9"], 37, "09:15", 1)])
    check("away line-ups", [(l["id"], l["playedUnits"], l["counters"]["dunksMade"],
                             l["counters"]["offensiveRebounds"]) for l in away["lineups"]],
          [("V5", 41, 1, 1)])
    check("home period points", [p["totals"]["points"] for p in home["periods"]], [4, 0, 0, 0, 0])
    check("home period 2 fouls", home["periods"][1]["totals"]["personalFouls"], 1)
    check("away period 2", {k: away["periods"][1]["totals"][k] for k in
                            ("points", "closeMade", "closeMissed", "dunksMade", "dunksMissed")},
          {"points": 2, "closeMade": 1, "closeMissed": 1, "dunksMade": 1, "dunksMissed": 1})
    check("home starters and bench", (home["starters"]["points"], home["bench"]["points"],
                                      home["starters"]["turnovers"] + home["bench"]["turnovers"]),
          (3, 1, 0))
    check("line-up errors", stats["lineupErrors"], [])

    for args, status in ((["summary", str(tmp / "missing")], 2),
                         (["summary", str(game), "--edition", "Klingon"], 2),
                         (["stats"], 2),
                         (["stats", str(prog)], 2)):
        check(" ".join(args[:1] + args[2:]) + " exit status",
              subprocess.run([cli] + args, capture_output=True).returncode, status)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
