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

FILES = ["vantr", "libpictload.so", "libglobalmem.so", "cd_img.dat", "cd_ttl.dat", "cdfont.fon"]


def fail(why):
    print("session_end: FAIL: " + why, file=sys.stderr)
    sys.exit(1)


def session_end(bin_dir, work, how):
    program = os.path.join(work, how, "program")
    os.makedirs(program)
    for name in FILES:
        shutil.copy2(os.path.join(bin_dir, name), program)
    with open(os.path.join(program, "vantr.ini"), "w") as ini:
        # No online names, none of the user's CDDB files: the test reaches out nowhere.
        ini.write("[General]\nWelcomed=1\nTimeMode=2\n[Lookup]\nMusicBrainz=0\nCddbDirectory=\n")
    runtime = os.path.join(work, how, "runtime")
    os.makedirs(runtime, mode=0o700)

    # A display number of the server's own choosing, told through a pipe.
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                              pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as told:
        display = ":" + told.readline().strip()
    environment = dict(os.environ, DISPLAY=display, VANTR_DRIVER="sim", SDL_AUDIODRIVER="dummy",
                       XDG_RUNTIME_DIR=runtime)
    for name in ("DBUS_SESSION_BUS_ADDRESS", "VANTR_BACKEND", "WAYLAND_DISPLAY"):
        environment.pop(name, None)
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
    environment["LSAN_OPTIONS"] = "suppressions=" + suppressions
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
