#!/usr/bin/python3
"""End to end: replay a small game, export it with `tallyhoop-cli export` (both formats) and
`tallyhoop-cli player-stats`, and read the workbooks back with openpyxl. The expected cells are
worked out by hand from the replay script (tests/model/stats/data/mini-game.jsonl)."""

import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

cli, data, templates, reader = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3], sys.argv[4]
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


def cells(path):
    out = json.loads(subprocess.run(["/usr/bin/python3", reader, str(path)], check=True,
                                    capture_output=True).stdout)
    check(f"{path.name} package problems", out["problems"], [])
    check(f"{path.name} workbook type", out["workbookType"],
          "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml")
    return out


def row(sheet, refs):
    return [sheet["cells"].get(r, {}).get("v") for r in refs.split()]


with tempfile.TemporaryDirectory() as tmp:
    tmp = pathlib.Path(tmp)
    game, prog = tmp / "MINI1", tmp / "prog"  # prog: the templates, every setting default
    shutil.copytree(templates, prog / "Template")
    subprocess.run([cli, "replay", str(data / "mini-game.jsonl"), str(game)], check=True,
                   stdout=subprocess.DEVNULL)

    def export(*args):
        return subprocess.run([cli, *args, "--program-dir", str(prog)], capture_output=True,
                              text=True)

    r = export("export", str(game), "--format", "boxscore", "--out", str(tmp / "box"))
    check("boxscore exit", (r.returncode, r.stderr), (0, ""))
    box = cells(tmp / "box.xlsx")  # the suffix is added
    check("sheet name", box["sheet"], "Mérközés statisztikája")
    check("A1", row(box, "A1"), ["Hazai Ász - Vendég Kő   (10:15) 4-4"])
    check("team names", row(box, "A3 A22"), ["Hazai Ász", "Vendég Kő"])
    # Home by name: Bárány (bench, free throws 1 of 2), Kovács (starter, a three), Lakatos.
    check("row 8", row(box, "A8 B8 D8 T8 U8 AK8"), [9, "Bárány Ábel", "09:15", 1, 2, None])
    check("row 9", row(box, "A9 B9 D9 M9 N9 AK9"), [4, "Kovács Ödön", "01:00", 1, 1, "*"])
    check("row 9 bold", box["cells"]["B9"]["bold"], True)
    check("row 10", row(box, "B10 B11"), ["Lakatos Ede", None])
    # Away: Zöld made a lay-up and a dunk and missed a dunk.
    check("row 27", row(box, "A27 B27 D27"), [11, "Fehér Éva", "00:00"])
    check("row 28", row(box, "A28 B28 D28 E28 F28 Y28 AI28 AK28"),
          [5, "Zöld Ágnes", "10:15", 2, 3, 1, 1, "*"])
    check("home totals", row(box, "E7 F7 M7 N7 T7 U7"), [0, 0, 1, 1, 1, 2])
    check("away totals", row(box, "E26 F26 Y26"), [2, 3, 1])
    # The team rows stand under the players' headings: the home technical foul, the away dunk,
    # and a valuation under "Val".
    check("team technical fouls and dunks", row(box, "AH7 AI7 AH26 AI26"), [1, 0, 0, 1])
    check("team valuations under Val", [type(v) for v in row(box, "AJ7 AJ26")], [int, int])
    check("period table", row(box, "H42 I42 G43 H43 I43 G44 H44 I44 G45 H45 I45 G46 H46 I46"),
          ["Hazai", "Vendég", 1, 4, 2, 2, 0, 2, 3, 0, 0, 4, 0, 0])

    r = export("export", str(game), "--format", "league", "--out", str(tmp / "league.xlsx"))
    check("league exit", (r.returncode, r.stderr), (0, ""))
    league = cells(tmp / "league.xlsx")
    check("league home", row(league, "B9 C9 I9 J9 T9 B10 C10 B11 C11 F11 K11 L11 T11 B12"),
          [4, "Kovács Ödön *", 1, 1, 3, 7, "Lakatos Ede *", 9, "Bárány Ábel", "09:15", 1, 2, 1,
           None])
    check("league away", row(league, "B29 C29 B30 C30 G30 H30 M30 T30"),
          [11, "Fehér Éva", 5, "Zöld Ágnes *", 2, 3, 1, 4])

    r = export("player-stats", str(game), str(game), "--xlsx", str(tmp / "players.xlsx"))
    check("player-stats exit", (r.returncode, r.stderr), (0, ""))
    players = cells(tmp / "players.xlsx")
    check("player names", row(players, "B5 B6 B7 B8 B9 B10"),
          ["Bárány Ábel", "Fehér Éva", "Kovács Ödön", "Lakatos Ede", "Zöld Ágnes", None])
    check("Zöld twice", row(players, "A9 C9 D9 E9 F9 G9 AE9"), [5, 8, 82, 4, 6, 400 / 6, 1])
    check("Bárány twice", row(players, "C5 Q5 R5 S5"), [2, 2, 4, 50])

    # The printed report of the same sum, and a damaged folder listed and skipped.
    damaged = tmp / "damaged"
    shutil.copytree(game, damaged)
    for f in damaged.glob("vendeg_*.dat"):
        f.write_bytes(f.read_bytes()[:-10])
    r = export("player-stats", str(game), str(damaged), str(game), "--out", str(tmp / "p.pdf"))
    check("player-stats pdf exit", r.returncode, 0)
    check("damaged folder named", ("skipped " + str(damaged)) in r.stderr, True)
    text = subprocess.run(["pdftotext", "-layout", str(tmp / "p.pdf"), "-"], capture_output=True,
                          text=True).stdout
    lines = [" ".join(l.split()) for l in text.splitlines()]
    # Zöld twice, for the away team: 8 points, close shots 4 of 6 (67%), played 82
    # quarter-minutes, that is 20:30, at the end.
    zold = [l for l in lines if l.startswith("5 Zöld Ágnes ")]
    check("Zöld printed once", len(zold), 1)
    check("Zöld figures", (zold[0].split()[3:9], zold[0].split()[-1]) if zold else None,
          (["Vendég", "Kő", "8", "4", "6", "67"], "20:30"))

    # A damaged template: a message naming the file, nothing written.
    (prog / "Template" / "fiba.xltx").write_bytes(b"")
    r = export("export", str(game), "--format", "league", "--out", str(tmp / "none.xlsx"))
    check("damaged template exit", r.returncode, 1)
    check("damaged template names the file", str(prog / "Template" / "fiba.xltx") in r.stderr,
          True)
    check("damaged template leaves nothing", (tmp / "none.xlsx").exists(), False)

    # A folder given for its settings only: the program's own templates are used.
    settings_only = tmp / "settings-only"
    settings_only.mkdir()
    r = subprocess.run([cli, "export", str(game), "--format", "league", "--out",
                        str(tmp / "own.xlsx"), "--program-dir", str(settings_only)],
                       capture_output=True, text=True)
    check("own templates exit", (r.returncode, r.stderr), (0, ""))
    check("own templates", row(cells(tmp / "own.xlsx"), "B9"), [4])
    r = export("export", str(game), "--format", "csv", "--out", str(tmp / "x.xlsx"))
    check("bad format exit", r.returncode, 2)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
