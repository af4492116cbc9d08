#!/usr/bin/env python3
"""Faults that arise while the operator types on: the statistics server cannot be reached and
the disk fills up. The operator never stops for them, so nothing may take the keyboard: the game
folder the program leaves must equal the replay of every key typed, and no window may open.

The game is online with its server on a port nobody listens on, from the first key to the last.
The game folder lies on a small tmpfs that is filled for a stretch of the inputs and freed
again; mounting needs root, so the test is skipped without it.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import console_e2e as e2e  # noqa: E402

# ("fault", "fill") fills the disk under the game folder, ("fault", "free") frees it; the
# replay ignores both. Keys as in console_e2e: Q Molnár, E Farkas, S Balogh, X Papp (home);
# I Lakatos, L Oláh, K Fekete (away).
INPUTS = [
    ("key", "F4", False),  # the clock starts; the first messages go nowhere
    ("key", "Q", False),
    ("key", "T", True),  # Molnár scores near the basket
    ("key", "I", False),
    ("key", "U", True),  # Lakatos: a made free throw
    ("fault", "fill"),
    ("key", "E", False),
    ("key", "0", False),  # Farkas: defensive rebound (not saved: the disk is full)
    ("key", "S", False),
    ("key", "Y", False),  # Balogh misses
    ("key", "L", False),
    ("key", "T", True),  # Oláh scores
    ("key", "X", False),
    ("key", "1", False),  # Papp: a steal
    ("shot", "not-saved"),
    ("fault", "free"),
    ("key", "K", False),
    ("key", "Y", True),  # Fekete scores: this save writes the whole game again
    ("key", "F3", False),
    ("key", "Q", False),
    ("key", "U", False),  # Molnár misses a free throw
    ("shot", "saved-again"),
    ("click", 668, 120, "left"),  # the away exit picture: save and end the program
]

# A port on this machine that nothing listens on while the test runs.
DEAD_SERVER = "http://127.0.0.1:9/income/index.phtml?"
# The game's queue of messages not yet delivered.
NOT_SENT_PREFIX = "events_notsend_"


class Disk:
    """A small tmpfs that can be filled and freed."""

    def __init__(self, where, megabytes):
        self.where = where
        where.mkdir(parents=True)
        r = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={megabytes}m", "tmpfs",
                            str(where)], capture_output=True, text=True)
        self.mounted = r.returncode == 0
        self.filler = where / "filler"

    def fill(self):
        # Unbuffered, so a write that does not fit is refused at once; single bytes take the
        # rest of the last block.
        with open(self.filler, "wb", buffering=0) as f:
            for size in (1 << 16, 1):
                try:
                    while True:
                        f.write(b"\0" * size)
                except OSError:
                    pass

    def free(self):
        self.filler.unlink(missing_ok=True)

    def unmount(self):
        if self.mounted:
            subprocess.run(["umount", "-l", str(self.where)], capture_output=True)


def main():
    args = e2e.arguments("--language")
    if e2e.missing_tools("mount"):
        return e2e.SKIP
    if os.geteuid() != 0:
        print("SKIP: mounting the small disk needs root")
        return e2e.SKIP
    app_dir = args.app_dir.resolve()
    work = Path(tempfile.mkdtemp(prefix="console-faults-", dir=args.work))
    if args.shots:
        args.shots.mkdir(parents=True, exist_ok=True)
    language = args.language
    program = e2e.installation(app_dir, work / f"program-{language}", language)
    replay = e2e.installation(app_dir, work / f"replay-{language}", language)
    for data in (program, replay):
        e2e.set_values(data, {"SERVER_NAME": DEAD_SERVER, "SERVER_NAME_2": DEAD_SERVER})
    disk = Disk(program / "Save", 4)
    problems = []
    try:
        if not disk.mounted:
            print("SKIP: a tmpfs cannot be mounted here")
            return e2e.SKIP
        start = e2e.online_start(app_dir, work, language)
        target = program / "Save" / start.name
        shutil.copytree(start, target)
        windows = set()

        def fault(op, step):
            # Whatever the fault, no window of the program may open for it.
            if step[1] == "fill":
                windows.update(op.visible())
                disk.fill()
            else:
                opened = set(op.visible()) - windows
                if opened:
                    names = [op.xdo("getwindowname", w, check=False).strip() for w in opened]
                    raise e2e.Failure(f"a window opened while the disk was full: {names}")
                disk.free()

        started = time.monotonic()
        e2e.record_on_window(app_dir, program, target, INPUTS, args.shots, language, "faults",
                             {"fault": fault})
        game = work / f"replayed-{language}"
        e2e.record_by_replay(app_dir, replay, work / f"replay-{language}.jsonl", start, INPUTS,
                             game)
        window = e2e.snapshot(target, work / f"window-{language}")
        problems += e2e.compare(window, game)
        not_sent = [p for p in window.iterdir() if p.name.startswith(NOT_SENT_PREFIX)]
        # Nothing reached the server, so every message of the session waits in the queue.
        if not not_sent or not not_sent[0].stat().st_size:
            problems.append("no message waits for the server")
        print(f"{language}: faults typed through in {time.monotonic() - started:.1f} s, "
              f"{'DIFFERENT' if problems else 'same as the replay'}")
    except (e2e.Failure, subprocess.SubprocessError, OSError) as e:
        problems.append(f"FAILED: {e}")
    finally:
        disk.free()
        disk.unmount()
    for p in problems:
        print(f"{language}: {p}")
    return e2e.finish(work, problems)


if __name__ == "__main__":
    sys.exit(main())
