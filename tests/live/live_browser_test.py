"""The live page in a real browser: headless Chromium, driven through chromedriver, opens the
page of `tallyhoop-cli serve` in English, Hungarian and Hebrew, takes a picture per width (phone,
tablet, 1080p), and an input recorded into the served folder by a replay shows on the open page
within one second.

usage: live_browser_test.py TALLYHOOP-CLI SAMPLE-SCRIPT [--shots DIR]
"""
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

cli, script = sys.argv[1], sys.argv[2]
shots_dir = sys.argv[sys.argv.index("--shots") + 1] if "--shots" in sys.argv else None
failures = []
WIDTHS = [("phone", 390, 844, True), ("tablet", 820, 1180, True), ("1080p", 1920, 1080, False)]
LANGUAGES = ["ENG", "HUN", "HEB"]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def find(*names):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    sys.exit("not installed: " + " or ".join(names) + " (scripts/install-deps.sh installs it)")


class Driver:
    """The few WebDriver calls the test needs, over plain HTTP."""

    def __init__(self, port, user_data):
        self.base = f"http://127.0.0.1:{port}"
        args = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-dev-shm-usage", "--user-data-dir=" + user_data]
        caps = {"capabilities": {"alwaysMatch": {"goog:chromeOptions": {
            "binary": find("chromium", "chromium-browser"), "args": args}}}}
        self.session = self.call("POST", "/session", caps)["sessionId"]

    def call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=30) as reply:
            return json.loads(reply.read())["value"] if method != "DELETE" else None

    def s(self, method, path, body=None):
        return self.call(method, f"/session/{self.session}{path}", body)

    def cdp(self, cmd, params):
        return self.s("POST", "/goog/cdp/execute", {"cmd": cmd, "params": params})

    def js(self, code):
        return self.s("POST", "/execute/sync", {"script": code, "args": []})

    def wait_for(self, code, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = self.js(code)
            if value:
                return value
            time.sleep(0.02)
        return None

    def quit(self):
        try:
            self.call("DELETE", f"/session/{self.session}")
        except Exception:
            pass


def serve(game, prog):
    p = subprocess.Popen([cli, "serve", game, "--port", "0", "--program-dir", prog],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    line = p.stdout.readline()
    if "http://" not in line:
        p.kill()
        sys.exit("serve did not start: " + line + p.stderr.read())
    return p, line.strip().split(" on ")[1]


with tempfile.TemporaryDirectory() as tmp:
    # The sample game up to the third quarter; the rest comes while the page is open.
    lines = open(script, encoding="utf-8").read().splitlines()
    half = os.path.join(tmp, "half.jsonl")
    cut = next(i for i, l in enumerate(lines) if '"periodend"' in l and i > len(lines) // 2)
    settings = next(l for l in lines if '"op": "settings"' in l)
    with open(half, "w", encoding="utf-8") as f:
        f.write("\n".join(lines[:cut]) + "\n")
    progs = {}
    for language in LANGUAGES:
        progs[language] = os.path.join(tmp, "prog-" + language)
        os.makedirs(progs[language])
        with open(os.path.join(progs[language], "tallyhoop.ini"), "w") as f:
            f.write("[APPLICATION]\nLANGUAGE=" + language +
                    "\nVERSION={62AF97DF-9FFA-4720-B30C-36725169E2E0}\n")
    # Recorded in English: the captions are made when the events are recorded.
    game = os.path.join(tmp, "game")
    r = subprocess.run([cli, "replay", half, game, "--now", "20261213190000", "--program-dir",
                        progs["ENG"]], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit("replay failed: " + r.stderr)

    driver_port = free_port()
    chromedriver = subprocess.Popen([find("chromedriver"), f"--port={driver_port}"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    servers = []
    urls = {}
    driver = None
    try:
        for _ in range(100):
            try:
                urllib.request.urlopen(f"http://127.0.0.1:{driver_port}/status", timeout=1)
                break
            except Exception:
                time.sleep(0.05)
        driver = Driver(driver_port, os.path.join(tmp, "profile"))
        for language in LANGUAGES:
            server, url = serve(game, progs[language])
            servers.append(server)
            urls[language] = url
            for name, width, height, mobile in WIDTHS:
                driver.cdp("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1,
                            "mobile": mobile})
                driver.s("POST", "/url", {"url": url})
                if not driver.wait_for("return document.body.dataset.rev", 5):
                    failures.append(f"{language} {name}: the page got no state")
                    continue
                page = driver.js("return {dir: document.documentElement.dir,"
                                 " lang: document.documentElement.lang,"
                                 " home: document.getElementById('homeScore').textContent,"
                                 " rows: document.querySelectorAll('table.box tbody tr').length,"
                                 " shots: document.querySelectorAll('.court g').length,"
                                 " events: document.querySelectorAll('#eventList li').length,"
                                 " scroll: document.documentElement.scrollWidth,"
                                 " title: document.getElementById('boxTitle').textContent}")
                expected_dir = "rtl" if language == "HEB" else "ltr"
                if page["dir"] != expected_dir or page["rows"] < 20 or page["shots"] < 10 \
                        or page["events"] < 10:
                    failures.append(f"{language} {name}: {page}")
                # Wide tables scroll inside their box; the page itself never does sideways.
                if page["scroll"] > width:
                    failures.append(f"{language} {name}: the page is {page['scroll']} wide")
                if language != "ENG" and page["title"] == "Box score":
                    failures.append(f"{language} {name}: untranslated")
                if shots_dir:
                    # The whole page: the view made as tall as the page (capturing beyond the
                    # view shifts right-to-left pages).
                    os.makedirs(shots_dir, exist_ok=True)
                    tall = driver.js("return document.documentElement.scrollHeight")
                    driver.cdp("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": max(height, tall),
                                "deviceScaleFactor": 1, "mobile": mobile})
                    shot = driver.cdp("Page.captureScreenshot", {"format": "png"})
                    with open(os.path.join(shots_dir, f"live-{language}-{name}.png"), "wb") as f:
                        f.write(base64.b64decode(shot["data"]))

        # The English page stays open; the replay records a made three into the folder.
        driver.cdp("Emulation.setDeviceMetricsOverride",
                   {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False})
        driver.s("POST", "/url", {"url": urls["ENG"]})
        driver.wait_for("return document.body.dataset.rev", 5)
        before = int(driver.js("return document.getElementById('homeScore').textContent"))
        more = os.path.join(tmp, "more.jsonl")
        with open(more, "w", encoding="utf-8") as f:
            f.write(settings + "\n")
            f.write(json.dumps({"op": "load", "dir": game}) + "\n")
            f.write(json.dumps({"op": "input", "side": 2, "kind": 1014, "sub": 1}) + "\n")
            f.write(json.dumps({"op": "select", "side": 1, "team": True}) + "\n")
            f.write(json.dumps({"op": "select", "side": 1, "jersey": 4}) + "\n")
            f.write(json.dumps({"op": "input", "side": 1, "kind": 1012, "sub": 1103,
                                "x": 200, "y": 300}) + "\n")
        r = subprocess.run([cli, "replay", more, game, "--now", "20261213200000", "--program-dir",
                            progs["ENG"]], capture_output=True, text=True)
        recorded = time.monotonic()
        if r.returncode != 0:
            failures.append("the second replay failed: " + r.stderr)
        else:
            shown = driver.wait_for(
                f"return Number(document.getElementById('homeScore').textContent) >= {before + 3}",
                3)
            took = time.monotonic() - recorded
            print(f"the made three showed on the open page {took * 1000:.0f} ms after the replay"
                  " saved it")
            if not shown or took > 1.0:
                failures.append(f"the input took {took:.2f} s to show (shown: {shown})")
    finally:
        if driver:
            driver.quit()
        chromedriver.kill()
        for server in servers:
            server.terminate()
            try:
                server.wait(5)
            except subprocess.TimeoutExpired:
                server.kill()

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
