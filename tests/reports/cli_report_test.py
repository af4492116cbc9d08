"""tallyhoop-cli report on the replayed sample game: every report name, its page, and the
one-line errors with exit status 2."""
import os
import subprocess
import sys
import tempfile

cli, script = sys.argv[1], sys.argv[2]
failures = []


def run(*args):
    return subprocess.run([cli, *args], capture_output=True, text=True)


with tempfile.TemporaryDirectory() as tmp:
    game = os.path.join(tmp, "game")
    r = run("replay", script, game, "--now", "20261213190000")
    if r.returncode != 0:
        sys.exit("replay failed: " + r.stderr)
    prog = os.path.join(tmp, "prog")
    os.makedirs(prog)
    with open(os.path.join(prog, "tallyhoop.ini"), "w") as f:
        f.write("[APPLICATION]\nLANGUAGE=ENG\n")
    pictures = os.path.join(tmp, "pictures")
    os.makedirs(os.path.join(pictures, "Datastore"))
    with open(os.path.join(pictures, "tallyhoop.ini"), "w") as f:
        f.write("[APPLICATION]\nLANGUAGE=ENG\nREPORT_LOGO_FILENAME=" + os.path.join(tmp, "nologo.png")
                + "\n")
    # A missing picture: said once, the report is still written.
    out = os.path.join(tmp, "nologo.pdf")
    r = run("report", game, "--report", "boxscore", "--out", out, "--program-dir", pictures,
            "--offline")
    if r.returncode != 0 or not os.path.exists(out) or r.stderr.count("nologo.png") != 1:
        failures.append(f"missing logo: rc {r.returncode}, stderr {r.stderr!r}")

    for name in ["boxscore", "boxscore-hebrew", "press", "quintet", "quarters"]:
        for edition in ["English", "Italian", "French", "Hebrew", "Magyar"]:
            out = os.path.join(tmp, f"{name}-{edition}.pdf")
            r = run("report", game, "--report", name, "--out", out, "--edition", edition,
                    "--program-dir", prog, "--periods", "1,2,3,4", "--offline")
            if r.returncode != 0 or not os.path.exists(out):
                failures.append(f"{name} {edition}: rc {r.returncode} {r.stderr}")
                continue
            info = subprocess.run(["pdfinfo", out], capture_output=True, text=True).stdout
            if "842 x 595" not in info or "Pages:           1" not in info:
                failures.append(f"{name} {edition}: not one landscape A4 page: {info}")
    text = subprocess.run(["pdftotext", "-layout", os.path.join(tmp, "boxscore-English.pdf"), "-"],
                          capture_output=True, text=True).stdout
    # The sample game's final score and one totals line, worked out from its script.
    for expected in ["Kiss & Co Kosár - Debreceni Sólymok 23-19", "(7-5, 3-6, 6-5, 7-3)"]:
        if expected not in text:
            failures.append("box score lacks: " + expected)

    # The charts, the events list and the roster sheet: written in both languages' editions.
    for name, extra in [("shot-chart", []), ("shots-home", []), ("shots-away", []),
                        ("shot-chart-alt", ["--team", "away"]), ("shot-list", ["--team", "home"]),
                        ("game-flow", []), ("key-moments", []), ("roster-presentation", [])]:
        for edition in ["English", "Magyar"]:
            out = os.path.join(tmp, f"{name}-{edition}.pdf")
            r = run("report", game, "--report", name, "--out", out, "--edition", edition,
                    "--program-dir", prog, "--offline", *extra)
            if r.returncode != 0 or not os.path.exists(out):
                failures.append(f"{name} {edition}: rc {r.returncode} {r.stderr}")
    flow = subprocess.run(["pdftotext", "-layout", os.path.join(tmp, "game-flow-English.pdf"), "-"],
                          capture_output=True, text=True).stdout
    for expected in ["Kiss & Co Kosár - Debreceni Sólymok 23-19", "00:15", "23-19"]:
        if expected not in flow:
            failures.append("game flow lacks: " + expected)

    bad = [
        (["report", game, "--report", "shot-chart-alt", "--team", "left", "--out",
          os.path.join(tmp, "x.pdf")], "--team takes"),
        (["report", game, "--report", "shot-chart-alt", "--player", "77", "--out",
          os.path.join(tmp, "x.pdf")], "no player wears number 77"),
        (["report", game, "--report", "shot-chart-alt", "--player", "x", "--out",
          os.path.join(tmp, "x.pdf")], "--player takes"),
        (["report", game, "--report", "nothing", "--out", os.path.join(tmp, "x.pdf")], "--report takes boxscore"),
        (["report", game, "--out", os.path.join(tmp, "x.pdf")], "--report NAME is needed"),
        (["report", os.path.join(tmp, "missing"), "--report", "boxscore", "--out",
          os.path.join(tmp, "x.pdf")], "no game folder"),
        (["report", game, "--report", "quarters", "--periods", "1,6", "--out",
          os.path.join(tmp, "x.pdf")], "--periods"),
        (["report", game, "--report", "boxscore", "--out", os.path.join(tmp, "nodir", "x.pdf")],
         "no folder"),
        (["report", game, "--report", "boxscore", "--edition", "Klingon", "--out",
          os.path.join(tmp, "x.pdf")], "unknown edition"),
    ]
    bad.append((["report", game, "--report", "boxscore", "--out", os.path.join(tmp, "x.pdf"),
                 "--colour"], "unknown option --colour"))
    bad.append((["report", game, game, "--report", "boxscore", "--out", os.path.join(tmp, "x.pdf")],
                "too many operands"))
    empty = os.path.join(tmp, "empty")
    os.makedirs(empty)
    bad.append((["report", empty, "--report", "boxscore", "--out", os.path.join(tmp, "x.pdf")],
                "game folder"))
    for args, words in bad:
        r = run(*args)
        lines = r.stderr.splitlines()
        if r.returncode != 2 or words not in r.stderr or len(lines) != 1:
            failures.append(f"{args[3:]}: rc {r.returncode}, stderr {r.stderr!r}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
