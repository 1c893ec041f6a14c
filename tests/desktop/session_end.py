#!/usr/bin/env python3
"""The end of the session on the desktop, two ways: the display going away
under the player (the X server ends with the session), and SIGTERM (a
logout). Either way the player ends with status 0 and its settings written,
as its close zone would leave them.

usage: session_end.py BIN_DIR WORK_DIR
Exits 77 (skipped) when Xvfb or xdotool is missing.
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import player_files  # noqa: E402


def fail(why):
    print("session_end: FAIL: " + why, file=sys.stderr)
    sys.exit(1)


def session_end(bin_dir, work, how):
    program = player_files.program_directory(bin_dir, os.path.join(work, how, "program"),
                                             "[General]\nWelcomed=1\nTimeMode=2\n")
    runtime = os.path.join(work, how, "runtime")
    os.makedirs(runtime, mode=0o700)
    server, display = player_files.start_xvfb()
    environment = player_files.desktop_environment(display, runtime, keep_bus=False)
    player = subprocess.Popen([os.path.join(program, "vantr")], env=environment, stderr=subprocess.PIPE)
    try:
        # The face is on the display: from now on the player talks to it.
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Vantor CD"],
                               env=environment, capture_output=True, timeout=30)
        if found.returncode != 0:
            fail("the player showed no window")
        if how == "display":
            server.terminate()
            server.wait(timeout=20)
        else:
            player.terminate()
        try:
            status = player.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("the player did not end (%s)" % how)
        if status != 0:
            fail("the player ended with %d (%s): %s" % (status, how, player.stderr.read().decode(errors="replace")))
        with open(os.path.join(program, "vantr.ini")) as ini:
            settings = ini.read()
        for line in ("TimeMode=2", "OpenX=30", "AutoPlay=0"):
            if line not in settings:
                fail("vantr.ini lacks %s (%s):\n%s" % (line, how, settings))
    finally:
        if player.poll() is None:
            player.kill()
        if server.poll() is None:
            server.kill()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        print("session_end: skipped, Xvfb or xdotool is missing")
        sys.exit(77)
    bin_dir, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    for how in ("display", "sigterm"):
        session_end(bin_dir, work, how)
    print("session_end: the player saved its settings and ended with 0, its display gone or on SIGTERM")


if __name__ == "__main__":
    main()
