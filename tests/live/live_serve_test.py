"""tallyhoop-cli serve on the replayed sample game: every row of the box-score JSON against the
printed box score read back with pdftotext, the scoreboard against the printed header, the
safety headers, nothing of the statistics server in any answer, and the command's errors.

usage: live_serve_test.py TALLYHOOP-CLI SAMPLE-SCRIPT
"""
import json
import os
import re
import socket
import subprocess
import sys
import tempfile
import urllib.error
import urllib.request

cli, script = sys.argv[1], sys.argv[2]
failures = []


def run(*args):
    return subprocess.run([cli, *args], capture_output=True, text=True)


def serve(*args):
    p = subprocess.Popen([cli, "serve", *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         text=True)
    line = p.stdout.readline()
    if "http://" not in line:
        p.kill()
        sys.exit("serve did not start: " + line + p.stderr.read())
    return p, line.strip().split(" on ")[1]


def get(url):
    with urllib.request.urlopen(url, timeout=10) as reply:
        return reply.status, dict(reply.headers), reply.read()


def dots(value):
    """The printed box score's zero-dot rule on one cell."""
    text = str(value)
    return text.replace("0", ".") if re.fullmatch(r"[0/]+", text) else text


def printed_row(row, first):
    """A row of the JSON as the printed line starts: the identity cells, then the figures."""
    cells = list(first)
    cells += [row["min"], dots(row["pts"])]
    for group in ("two", "three", "fg", "ft"):
        s = row[group]
        cells += [dots(f"{s['m']}/{s['a']}"), dots(s["pct"])]
    cells += [dots(row["reb"][k]) for k in ("d", "o", "t")]
    cells += [dots(row[k]) for k in ("pf", "fd", "st", "to", "as", "blk", "blkr", "val")]
    return " ".join(str(c) for c in cells if c != "")


def normalised(text):
    lines = []
    for line in text.splitlines():
        line = re.sub(r"\s+", " ", line).strip()
        line = line.replace("/ ", "/")
        if line:
            lines.append(line)
    return lines


with tempfile.TemporaryDirectory() as tmp:
    game = os.path.join(tmp, "game")
    r = run("replay", script, game, "--now", "20261213190000")
    if r.returncode != 0:
        sys.exit("replay failed: " + r.stderr)
    prog = os.path.join(tmp, "prog")
    os.makedirs(prog)
    with open(os.path.join(prog, "tallyhoop.ini"), "w") as f:
        f.write("[APPLICATION]\nLANGUAGE=ENG\nVERSION={62AF97DF-9FFA-4720-B30C-36725169E2E0}\n"
                "RENDEZES=RENDEZES_MEZSZAM\n")
    pdf = os.path.join(tmp, "box.pdf")
    r = run("report", game, "--report", "boxscore", "--out", pdf, "--program-dir", prog,
            "--offline")
    if r.returncode != 0:
        sys.exit("report failed: " + r.stderr)
    printed = normalised(subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                                        text=True).stdout)

    server, url = serve(game, "--port", "0", "--program-dir", prog)
    try:
        answers = {}
        for path in ["/", "/live.js", "/live.css", "/court.svg", "/api/state", "/api/game",
                     "/api/box", "/api/events", "/api/events?since=100", "/api/shots",
                     "/api/texts"]:
            status, headers, body = get(url + path.lstrip("/"))
            answers[path] = body
            if status != 200 or "default-src 'none'" not in headers.get(
                    "Content-Security-Policy", "") or headers.get(
                    "X-Content-Type-Options") != "nosniff":
                failures.append(f"{path}: {status} {headers}")
            if path.startswith("/api/") and "no-store" not in headers.get("Cache-Control", ""):
                failures.append(f"{path}: cached")
        everything = b"".join(answers.values()).decode("utf-8")
        for secret in ["stats.tallyhoop.net", "income", "kod=", "DEMO2026", "KCO04", "DEB06"]:
            if secret in everything:
                failures.append("an answer shows " + secret)

        # Every row of both teams, and the totals, as the printed box score has them.
        box = json.loads(answers["/api/box"])["box"]
        checked = 0
        for side in ("home", "away"):
            team = box[side]
            for row in team["rows"]:
                first = [row["name"]] if row["team"] else [row["no"], row["name"],
                                                           "S" if row["starter"] else ""]
                expected = printed_row(row, first)
                if not any(line.startswith(expected) for line in printed):
                    failures.append(f"{side} row not printed: {expected}")
                checked += 1
            expected = printed_row(team["totals"], ["Total"])
            if not any(line.startswith(expected) for line in printed):
                failures.append(f"{side} totals not printed: {expected}")
            paint = f"Points in the paint {dots(team['totals']['paint'])}"
            if not any(line.startswith(expected) and line.endswith(paint) for line in printed):
                failures.append(f"{side}: no '{paint}' beside the totals")
        if checked < 18:
            failures.append(f"only {checked} rows")

        g = json.loads(answers["/api/game"])["game"]
        title = f"{g['home']['name']} - {g['away']['name']} {g['home']['score']}-{g['away']['score']}"
        periods = "(" + ", ".join(f"{p['home']}-{p['away']}" for p in g["periods"]) + ")"
        for expected in [title, periods, g["venue"], "Referees:" + ", ".join(g["referees"])]:
            if not any(expected in line for line in printed):
                failures.append("the printed header lacks " + expected)

        # The events after an id: the tail of the whole list.
        events = json.loads(answers["/api/events"])["events"]
        after = json.loads(answers["/api/events?since=100"])["events"]
        if [e["id"] for e in events if e["id"] > 100] != [e["id"] for e in after]:
            failures.append("events since 100 are not the tail of the list")
        if sum(1 for e in events if e["kind"] in (1012, 1013) and e["x"]) != len(
                json.loads(answers["/api/shots"])["shots"]["shots"]):
            failures.append("the shots are not the positioned shots of the events")

        # Not GET: 405.
        try:
            urllib.request.urlopen(urllib.request.Request(url + "api/game", data=b"{}"),
                                   timeout=10)
            failures.append("POST answered")
        except urllib.error.HTTPError as e:
            if e.code != 405 or e.headers.get("Allow") != "GET":
                failures.append(f"POST: {e.code} {dict(e.headers)}")

        # The command's errors: one line each.
        port = int(url.rsplit(":", 1)[1].strip("/"))
        for args, status, words in [
            (["serve", game, "--port", str(port), "--program-dir", prog], 1, "could not start"),
            (["serve", game, "--address", "gym-pc", "--program-dir", prog], 1,
             "not an IP address"),
            (["serve", game, "--port", "70000"], 2, "--port takes"),
            (["serve", game, "--colour", "red"], 2, "unknown option"),
            (["serve", os.path.join(tmp, "missing")], 2, "no game folder"),
            (["serve"], 2, "GAMEDIR is needed"),
        ]:
            r = run(*args)
            lines = [l for l in r.stderr.splitlines() if "XDG_RUNTIME_DIR" not in l]
            if r.returncode != status or words not in r.stderr or len(lines) != 1:
                failures.append(f"{args[1:]}: rc {r.returncode}, stderr {r.stderr!r}")
    finally:
        server.terminate()
        try:
            if server.wait(5) != 0:
                failures.append(f"serve ended with {server.returncode} on SIGTERM")
        except subprocess.TimeoutExpired:
            server.kill()
            failures.append("serve did not end on SIGTERM")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
