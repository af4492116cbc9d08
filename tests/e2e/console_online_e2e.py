#!/usr/bin/python3
"""An online game on the real console window: every message the game queues reaches a local
statistics server, the packet label counts them, and F12's print holds the sending back.

A small HTTP server on 127.0.0.1 acknowledges the live messages as the statistics server does
("ok" to a message, "ok" in the answer to a block post) and logs each with the time it came.
The game of console_e2e, online and pointed at that server, is continued with `Tallyhoop
--continue --resend missing` under Xvfb and worked with xdotool; the same inputs are replayed
with `tallyhoop-cli replay`, which sends nothing, so its game keeps every message in its queue.
The test then asks:
- the game folders are equal to the byte, but for the queue: the program's is empty, and the
  server received exactly the replay's queue, in its order;
- the packet label, read from the program's accessibility tree over AT-SPI, shows the event
  log's size and nothing left to send once the server has everything;
- no message came while F12's box score was open (its preview, held a few seconds with
  messages waiting), and the waiting ones came after it closed, before any further input.

usage: console_online_e2e.py APP_DIR [--work DIR] [--languages ENG,HUN] [--shots DIR]
Exit status: 0 passed, 1 failed, 77 a tool is missing or the machine does not count as online
(the program sends only with a network interface up that is not the loopback).
"""

import email.parser
import fcntl
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import console_e2e as e2e  # noqa: E402

INTAKE = "/income/index.phtml"
EVENTS_PREFIX = "events_"
NOT_SENT_PREFIX = "events_notsend_"
RECORD = 604  # a stored event: the message is a length byte and 255 characters at offset 4
# The sender's pause between passes: long enough to type an input and F12 between two passes,
# so that its message is still waiting while the box score is open.
SLEEPTIME = 1500
HOLD = 2.5  # seconds the box score stays open: a pass falls in it
GRACE = 0.3  # a request under way when F12 came may still land this long after the preview

# Keys as in console_e2e: Q Molnár, E Farkas, S Balogh (home); I Lakatos, K Fekete (away).
# ("hold", "F12") opens the box score and keeps it open; ("drain",) waits until the server
# has every message queued so far (a pass has just gone); ("label",) reads the packet label.
INPUTS = [
    ("key", "F4", False),  # the clock starts
    ("key", "Q", False),
    ("key", "T", True),  # Molnár scores near the basket
    ("key", "I", False),
    ("key", "U", True),  # Lakatos: a made free throw
    ("key", "E", False),
    ("key", "0", False),  # Farkas: defensive rebound
    ("drain",),
    ("key", "S", False),
    ("key", "Y", False),  # Balogh misses: his message waits for the next pass
    ("hold", "F12"),
    ("key", "K", False),
    ("key", "5", False),  # Fekete: a personal foul
    ("key", "F3", False),  # next minute
    ("drain",),
    ("label",),
    ("shot", "label"),
    ("click", 668, 120, "left"),  # the away exit picture: save and end the program
]


class StatisticsServer:
    """The intake page on a free port: acknowledges every message and logs (time, texts)."""

    def __init__(self):
        self.log = []
        self.lock = threading.Lock()
        self.problems = []
        server = self

        class Handler(BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def answer(self, texts):
                with server.lock:
                    server.log.append((time.monotonic(), texts))
                body = b"ok"
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def refuse(self, why):
                with server.lock:
                    server.problems.append(f"{self.command} {self.path}: {why}")
                self.send_response(400)
                self.send_header("Content-Length", "0")
                self.end_headers()

            def do_GET(self):  # one message: the query text of the address
                path, _, query = self.path.partition("?")
                if path != INTAKE or not query:
                    return self.refuse("not a message to the intake page")
                self.answer([urllib.parse.unquote_to_bytes(query).decode("cp1250")])

            def do_POST(self):  # a block: "gamedata" holds query texts, each ended by "#"
                length = int(self.headers.get("Content-Length", 0))
                body = self.rfile.read(length)
                head = f"Content-Type: {self.headers.get('Content-Type')}\r\n\r\n".encode()
                form = email.parser.BytesParser().parsebytes(head + body)
                fields = {part.get_param("name", header="content-disposition"):
                          part.get_payload(decode=True) for part in form.get_payload()} \
                    if form.is_multipart() else {}
                if self.path != INTAKE or "gamedata" not in fields:
                    return self.refuse("not a block post to the intake page")
                data = fields["gamedata"].decode("cp1250")
                if not data.endswith("#"):
                    return self.refuse(f"the block does not end with '#': {data[-40:]!r}")
                self.answer(data[:-1].split("#"))

        self.httpd = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.address = f"http://127.0.0.1:{self.httpd.server_address[1]}{INTAKE}?"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()

    def messages(self, since=None, until=None):
        with self.lock:
            return [text for at, texts in self.log
                    if (since is None or at > since) and (until is None or at < until)
                    for text in texts]

    def wait_for(self, count, what, since=None, timeout=e2e.TIMEOUT):
        """Until `count` messages came (after `since`)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if len(self.messages(since)) >= count:
                return
            time.sleep(0.05)
        raise e2e.Failure(f"timed out waiting for {what}: the server has "
                          f"{len(self.messages(since))} of {count} messages")


def counts_as_online():
    """The program's own test: an interface that is up with an IPv4 address off the loopback."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        for _, name in socket.if_nameindex():
            request = struct.pack("256s", name.encode()[:15])
            try:
                flags = struct.unpack("H", fcntl.ioctl(probe, 0x8913, request)[16:18])[0]
                address = fcntl.ioctl(probe, 0x8915, request)[20:24]  # SIOCGIFADDR
            except OSError:
                continue  # no IPv4 address
            if flags & 1 and address[0] != 127 and address != b"\0\0\0\0":  # IFF_UP
                return True
    finally:
        probe.close()
    return False


class Accessibility:
    """A private session bus with the accessibility bus on it; reads the program's widgets."""

    def __enter__(self):
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.bus.stdout.readline().strip()
        if not self.address:
            raise e2e.Failure("the session bus did not start")
        return self

    def __exit__(self, *exc):
        self.bus.terminate()
        try:
            self.bus.wait(5)
        except subprocess.TimeoutExpired:
            self.bus.kill()
            self.bus.wait()

    def env(self):
        # Qt speaks AT-SPI only when asked to or when a screen reader runs.
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def texts(self, pid, role="label"):
        """The names of the program's accessible objects of a role, in tree order."""
        import dbus
        session = dbus.bus.BusConnection(self.address)
        a11y = dbus.bus.BusConnection(session.get_object("org.a11y.Bus", "/org/a11y/bus")
                                      .GetAddress(dbus_interface="org.a11y.Bus"))
        accessible = "org.a11y.atspi.Accessible"
        found = []

        def walk(name, path, depth):
            node = a11y.get_object(name, path, introspect=False)
            if node.GetRoleName(dbus_interface=accessible) == role:
                found.append(str(node.Get(accessible, "Name",
                                          dbus_interface="org.freedesktop.DBus.Properties")))
            if depth < 12:
                for child_name, child_path in node.GetChildren(dbus_interface=accessible):
                    walk(child_name, child_path, depth + 1)

        root = a11y.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                               introspect=False)
        daemon = a11y.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
        for name, path in root.GetChildren(dbus_interface=accessible):
            owner = daemon.GetConnectionUnixProcessID(name, dbus_interface="org.freedesktop.DBus")
            if owner == pid:
                walk(name, path, 0)
        return found


def stored_messages(path):
    """The messages of a file of stored events, in file order."""
    data = path.read_bytes() if path.exists() else b""
    if len(data) % RECORD:
        raise e2e.Failure(f"{path.name}: {len(data)} bytes, not whole events of {RECORD}")
    return [data[i + 5:i + 5 + data[i + 4]].decode("cp1250") for i in range(0, len(data), RECORD)]


def game_file(folder, prefix):
    code = next(p.name for p in folder.iterdir() if p.name.startswith("general_"))[8:-4]
    return folder / f"{prefix}{code}.dat"


def queued(folder, server_name):
    """What the game's queue holds as the server receives it: the query texts."""
    texts = []
    for message in stored_messages(game_file(folder, NOT_SENT_PREFIX)):
        if not message:
            continue  # dropped unsent
        if not message.startswith(server_name):
            raise e2e.Failure(f"a queued message goes elsewhere: {message}")
        texts.append(message[len(server_name):])
    return texts


def replay(app_dir, data, work, start, inputs, name):
    """The inputs through the replay tool, the game loaded as the program loads it."""
    lines = [{"op": "load", "dir": str(start), "resend": "missing"}] + e2e.replay_lines(
        [("key", step[1], False) if step[0] == "hold" else step for step in inputs])
    script = work / f"{name}.jsonl"
    script.write_text("".join(json.dumps(line, ensure_ascii=False) + "\n" for line in lines),
                      encoding="utf-8")
    game = work / name
    e2e.run([app_dir / "tallyhoop-cli", "replay", script, game, "--program-dir", data, "--now",
             e2e.NOW])
    return game


def run_language(app_dir, work, language, shots, server, bus):
    program = e2e.installation(app_dir, work / f"program-{language}", language)
    replayed = e2e.installation(app_dir, work / f"replay-{language}", language)
    values = {"SERVER_NAME": server.address, "SLEEPTIME_BW_SEND": str(SLEEPTIME)}
    for data in (program, replayed):
        e2e.set_values(data, values)
    start = e2e.online_start(app_dir, work, language)
    # What the server must have: the replay's queue at each drain and at the end.
    drains = [len(queued(replay(app_dir, replayed, work, start, INPUTS[:at],
                                f"replayed-{language}-{at}"), server.address))
              for at, step in enumerate(INPUTS) if step == ("drain",)]
    game = replay(app_dir, replayed, work, start, INPUTS, f"replayed-{language}")
    expected = queued(game, server.address)
    events = len(stored_messages(game_file(game, EVENTS_PREFIX)))

    target = program / "Save" / start.name
    shutil.copytree(start, target)
    base = len(server.messages())
    problems = []
    labels = []
    pause = {}

    def hold(op, step):
        con = op.console()
        before = set(op.visible())
        op.key(con, step[1])
        box = op.dialog(before)
        opened = time.monotonic()
        if shots:
            op.shot(box, shots / f"online-{language}-box-score.png")
        time.sleep(max(0.0, opened + HOLD - time.monotonic()))
        closing = time.monotonic()
        op.focus(box)
        op.xdo("key", "Escape")
        op.gone(box)
        pause.update(opened=opened, closing=closing)
        during = server.messages(opened + GRACE, closing)
        if during:
            raise e2e.Failure(f"{len(during)} messages were sent while F12's box score was open, "
                              f"the first: {during[0]}")
        # A message waited: it comes now, with no input typed since.
        server.wait_for(1, "the message held back while the box score was open", since=closing)

    def drain(op, step):
        server.wait_for(base + drains.pop(0), "the messages queued so far")

    def label(op, step):
        deadline = time.monotonic() + e2e.TIMEOUT
        pattern = re.compile(r"^.+ : (\d+) / (\d+)$")
        while True:
            texts = [t for t in bus.texts(op.program.pid) if pattern.match(t)]
            # The label follows the server's answers through the window's thread.
            if len(texts) == 1 and pattern.match(texts[0]).group(2) == "0" or \
                    time.monotonic() > deadline:
                break
            time.sleep(0.2)
        labels.extend(texts)

    e2e.record_on_window(app_dir, program, target, INPUTS, shots, language, "online",
                         {"hold": hold, "drain": drain, "label": label}, resend="missing",
                         extra_env=bus.env())
    window = e2e.snapshot(target, work / f"window-{language}")

    # The folders agree but for the queue, which the program emptied.
    for problem in e2e.compare(window, game):
        if not problem.startswith(NOT_SENT_PREFIX):
            problems.append(problem)
    left = stored_messages(game_file(window, NOT_SENT_PREFIX))
    if left:
        problems.append(f"{len(left)} messages left unsent, the first: {left[0]}")
    got = server.messages()[base:]
    if got != expected:
        at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b),
                  min(len(got), len(expected)))
        problems.append(f"the server received {len(got)} messages, the replay queued "
                        f"{len(expected)}; first difference at {at}: "
                        f"{got[at] if at < len(got) else '(none)'} | "
                        f"{expected[at] if at < len(expected) else '(none)'}")
    if len(labels) != 1:
        problems.append(f"no single packet label with counts found: {labels}")
    else:
        want = f" : {events} / 0"
        if not labels[0].endswith(want):
            problems.append(f"the packet label shows \"{labels[0]}\", not \"...{want}\"")
    if os.environ.get("E2E_VERBOSE"):
        with server.lock:
            for at, texts in server.log:
                print(f"{at - pause['opened']:+7.2f} s {len(texts):2d} {texts[0][:60]}")
        print(f"box score open {pause['opened']:.2f}, closed {pause['closing']:.2f}")
    print(f"{language}: {len(got)} messages received, "
          f"label \"{labels[0] if labels else ''}\", "
          f"{len(server.messages(pause['closing']))} after F12's print")
    return problems


def main():
    args = e2e.arguments()
    packages = []
    try:
        import dbus  # noqa: F401
    except ImportError:
        packages.append("python3-dbus")
    if not Path("/usr/share/dbus-1/services/org.a11y.Bus.service").exists():
        packages.append("at-spi2-core")
    if e2e.missing_tools("dbus-daemon", also=packages):
        return e2e.SKIP
    if not counts_as_online():
        print("SKIP: no network interface up but the loopback: the program would not send")
        return e2e.SKIP
    app_dir = args.app_dir.resolve()
    work = Path(tempfile.mkdtemp(prefix="console-online-", dir=args.work))
    if args.shots:
        args.shots.mkdir(parents=True, exist_ok=True)
    problems = []
    try:
        with StatisticsServer() as server, Accessibility() as bus:
            try:
                for language in args.languages.split(","):
                    started = time.monotonic()
                    found = run_language(app_dir, work, language, args.shots, server, bus)
                    problems += [f"{language}: {p}" for p in found]
                    print(f"{language}: {'FAILED' if found else 'passed'} "
                          f"({time.monotonic() - started:.1f} s)")
                problems += server.problems
            finally:
                # What came when, for a failure's report.
                with open(work / "server.log", "w", encoding="utf-8") as log, server.lock:
                    for at, texts in server.log:
                        log.write(f"{at:.2f} {' | '.join(texts)}\n")
    except (e2e.Failure, subprocess.SubprocessError, OSError) as e:
        problems.append(f"FAILED: {e}")
    for p in problems:
        print(p)
    return e2e.finish(work, problems)


if __name__ == "__main__":
    sys.exit(main())
