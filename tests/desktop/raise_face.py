#!/usr/bin/env python3
"""MPRIS Raise on a real X display (Xvfb, no window manager): another
program's window covers the face; Raise over the session bus puts the face
back above it in the display's stacking order.

usage: raise_face.py BIN_DIR WORK_DIR   (run inside dbus-run-session)
Exits 77 (skipped) when Xvfb, xdotool, xwininfo, xmessage or busctl is missing.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import player_files  # noqa: E402
TOOLS = ["Xvfb", "xdotool", "xwininfo", "xmessage", "busctl"]


fail, wait_for = player_files.checks("raise_face")


def stacking(environment):
    """The root's children, topmost first, as window ids."""
    listed = subprocess.run(["xwininfo", "-root", "-children"], env=environment, capture_output=True, text=True,
                            timeout=20).stdout
    return [int(found, 16) for found in re.findall(r"^\s+(0x[0-9a-f]+) ", listed, re.MULTILINE)]


def above(environment, upper, lower):
    order = stacking(environment)
    return upper in order and lower in order and order.index(upper) < order.index(lower)


def window_named(environment, pattern):
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", pattern], env=environment,
                           capture_output=True, text=True, timeout=30)
    if found.returncode != 0 or not found.stdout.split():
        fail("no window named %s" % pattern)
    return int(found.stdout.split()[0])


def main():
    bin_dir, work = player_files.script_arguments("raise_face", __doc__, TOOLS, bus=True)
    program = player_files.program_directory(bin_dir, os.path.join(work, "program"), "[General]\nWelcomed=1\n")
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    server, display = player_files.start_xvfb()
    environment = player_files.desktop_environment(display, runtime, keep_bus=True)
    player = subprocess.Popen([os.path.join(program, "vantr")], env=environment)
    cover = None
    try:
        face = window_named(environment, "^Vantor CD - ")
        wait_for("the player on the bus", lambda: "org.mpris.MediaPlayer2.vantorcd" in subprocess.run(
            ["busctl", "--user", "list", "--acquired"], capture_output=True, text=True, timeout=20).stdout)
        cover = subprocess.Popen(["xmessage", "-geometry", "500x400+0+0", "cover"], env=environment,
                                 stderr=subprocess.DEVNULL)
        covering = window_named(environment, "^xmessage$")
        wait_for("the other window above the face", lambda: above(environment, covering, face))
        subprocess.run(["busctl", "--user", "call", "org.mpris.MediaPlayer2.vantorcd", "/org/mpris/MediaPlayer2",
                        "org.mpris.MediaPlayer2", "Raise"], check=True, timeout=20)
        wait_for("the face above the other window after Raise", lambda: above(environment, face, covering))
        player.terminate()
        if player.wait(timeout=20) != 0:
            fail("the player did not end with 0 on SIGTERM")
    finally:
        for process in (cover, player, server):
            if process is not None and process.poll() is None:
                process.kill()
    print("raise_face: Raise brought the face in front of another program's window")


if __name__ == "__main__":
    main()
