#!/usr/bin/env python3
"""The soak run: the player through 24 hours of virtual time in vantr-script.

Random clicks on the face, commands, dialogs and their controls, disc changes,
failing status requests, saves from the Setup dialog and restarts of the
player, chosen step by step from the state that the host prints after each
step. The run passes when the host never stops with an error or a crash, ends
cleanly (under AddressSanitizer that includes its leak check), and its
resident memory in the last third of the run stays within a little of what it
was in the first.

    soak.py HOST [--hours H] [--seed N] [--record FILE]

--record writes every line given to the host into FILE, a script that
replays the run without this driver (under a profiler, say).
"""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

BUTTONS = [(34, 105), (34, 133), (82, 105), (82, 133), (130, 105),
           (130, 133), (178, 105), (178, 133), (226, 105), (226, 133)]
TEXT = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 &-/'"
KEYS = ["Enter", "Escape", "Tab", "Shift+Tab", "Up", "Down", "Left", "Right",
        "Home", "End", "Backspace", "Delete"]


class Host:
    def __init__(self, host, directory, record=None):
        self.record = open(record, "w") if record else None
        env = dict(os.environ)
        # No quarantine, and freed memory handed back to the system, so that
        # resident memory follows what the program holds rather than what the
        # sanitizer keeps back.
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0:"
                                       "allocator_release_to_os_interval_ms=0")
        # The chooser's Submit opens the submission page with xdg-open: a
        # stand-in that opens nothing, so that a machine without one (and a
        # run that clicks Submit a hundred times) has no browser to start.
        opener = os.path.join(directory, "bin")
        os.makedirs(opener, exist_ok=True)
        with open(os.path.join(opener, "xdg-open"), "w") as stand_in:
            stand_in.write("#!/bin/sh\nexit 0\n")
        os.chmod(os.path.join(opener, "xdg-open"), 0o755)
        env["PATH"] = opener + os.pathsep + env.get("PATH", "")
        self.process = subprocess.Popen([os.path.abspath(host)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, cwd=directory, env=env)
        self.lines = 0

    def send(self, line):
        self.lines += 1
        self.process.stdin.write(line + "\n")
        if self.record:
            self.record.write(line + "\n")

    def state(self):
        self.send("state")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the host stopped after %d lines" % self.lines)
        return json.loads(line)

    def resident_kib(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def finish(self):
        if self.record:
            self.record.close()
        self.process.stdin.close()
        errors = self.process.stderr.read()
        return self.process.wait(), errors


def random_disc(rng):
    tracks = rng.randint(1, 30)
    lengths = ["%d:%02d.%02d" % (rng.randint(0, 9), rng.randint(0, 59), rng.randint(0, 74))
               for _ in range(tracks)]
    lengths = [l if l != "0:00.00" else "0:01.00" for l in lengths]
    return "disc " + " ".join(lengths)


def random_text(rng):
    return '"' + "".join(rng.choice(TEXT) for _ in range(rng.randint(0, 40))) + '"'


def dialog_step(rng, dialog):
    """A step inside the topmost dialog: one of its controls, or a key."""
    controls = [c for c in dialog.get("controls", []) if c.get("id", -1) > 0 and c.get("enabled")]
    if not controls or rng.random() < 0.2:
        return ["key " + rng.choice(KEYS)]
    control = rng.choice(controls)
    kind = control.get("class", "").lower()
    items = control.get("items") or []
    if "list" in kind and items:
        verb = rng.choice(["pick", "pickdbl"])
        return ["%s %d %d" % (verb, control["id"], rng.randrange(len(items)))]
    if "edit" in kind:
        return ["control %d" % control["id"], "type " + random_text(rng)]
    return ["control %d" % control["id"]]


def face_step(rng, state):
    roll = rng.random()
    if state["player"].get("titleAlive"):
        return ["click title 5 5"]
    if roll < 0.15:
        return ["click face 178 105"]       # the Setup dialog
    if roll < 0.55:
        x, y = rng.choice(BUTTONS)
        return ["click face %d %d" % (x, y)]
    if roll < 0.60:
        x, y = rng.choice(BUTTONS)
        return ["dblclick face %d %d" % (x, y)]
    if roll < 0.65:
        return ["press face 100 5", "move face %d %d" % (rng.randint(60, 200), rng.randint(0, 60)),
                "release face 120 20"]
    if roll < 0.68:
        return ["click face 10 5"]          # the close zone: settings are written
    if roll < 0.70:
        return ["close"]                     # the system closes the player
    if roll < 0.72:
        return ["click face 318 5"]         # minimise
    if roll < 0.73:
        return ["second"]                    # a second instance: its message box
    return ["click face %d %d" % (rng.randint(0, 336), rng.randint(0, 160))]


def device_step(rng):
    roll = rng.random()
    if roll < 0.03:
        # A library that someone else damaged: the next lookup says so.
        return ['write LIBRARY.CDS "\xff\xff" ' + random_text(rng)]
    if roll < 0.05:
        # Odd settings, read at the next start.
        return ['write vantr.ini "[General]" "Welcomed=1" "Gamma=%s" "TimeMode=%d" "TrackMode=%d"'
                % (rng.choice(["0.5", "2", "x", "-1", "1e9"]), rng.randint(-5, 300), rng.randint(-3, 5))]
    if roll < 0.35:
        return ["remove", "tick %d" % rng.randint(1, 5), random_disc(rng)]
    if roll < 0.65:
        return ["fail %d" % rng.randint(1, 13)]
    return ["remove"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("host")
    parser.add_argument("--hours", type=float, default=24)
    parser.add_argument("--seed", type=int, default=20261223)
    parser.add_argument("--record")
    arguments = parser.parse_args()
    rng = random.Random(arguments.seed)
    end = int(arguments.hours * 3600)

    directory = tempfile.mkdtemp(prefix="vantr-soak-")
    host = Host(arguments.host, directory, arguments.record)
    for line in ["dir prog", "assets", 'write vantr.ini "[General]" "Welcomed=1"',
                 "seed %d" % arguments.seed, random_disc(rng), "start"]:
        host.send(line)
    state = host.state()
    steps = starts = boxes = 0
    dialogs = {}
    memory = []
    next_hour = 3600
    while state["time"] < end:
        steps += 1
        if not state["running"]:
            starts += 1
            lines = ["start"]
        elif state["windows"] and state["windows"][0]["role"] == "messagebox":
            boxes += 1
            lines = ["key " + rng.choice(["Enter", "Escape"])]
        elif state["dialog"] is not None and rng.random() < 0.9:
            template = state["dialog"].get("template")
            dialogs[template] = dialogs.get(template, 0) + 1
            lines = dialog_step(rng, state["dialog"])
        elif rng.random() < 0.1:
            lines = device_step(rng)
        elif rng.random() < 0.5:
            lines = face_step(rng, state)
        else:
            lines = ["tick %d" % rng.choice([1, 1, 1, 2, 3, 5, 10, 30, 60, 300])]
        for line in lines:
            host.send(line)
        state = host.state()
        if state["time"] >= next_hour:
            memory.append((state["time"] // 3600, host.resident_kib()))
            next_hour += 3600
    # The player ends as a user ends it, and the host with the script.
    if state["running"]:
        host.send("close")
    status, errors = host.finish()

    print("soak: %d steps, %d starts, %d script lines, %d hours of virtual time"
          % (steps, starts, host.lines, state["time"] // 3600))
    library = os.path.join(directory, "prog", "LIBRARY.CDS")
    print("soak: steps in dialogs %s, in message boxes %d; the library has %d bytes"
          % (dialogs, boxes, os.path.getsize(library) if os.path.exists(library) else 0))
    print("soak: resident memory by hour (KiB): " + " ".join("%d:%d" % m for m in memory))
    failed = False
    if status != 0 or errors:
        print("soak: the host ended with status %d; standard error:\n%s" % (status, errors[-4000:]))
        failed = True
    # Memory that grows shows as a last third of the run that never comes
    # down to the most of its first third (the first hour, which loads
    # everything once, aside); the slack takes the sanitizer's own swings.
    third = len(memory) // 3
    if third >= 2:
        early = max(kib for _, kib in memory[1:third + 1])
        late = min(kib for _, kib in memory[-third:])
        if late > early + max(4096, early // 10):
            print("soak: memory grew from at most %d KiB early on to at least %d KiB at the end" % (early, late))
            failed = True
    if not failed:
        subprocess.run(["rm", "-rf", directory])
    else:
        print("soak: the run's directory is " + directory)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
