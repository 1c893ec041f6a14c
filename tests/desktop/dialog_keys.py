#!/usr/bin/env python3
"""The keyboard after a dialog closes, on a real X display with no window
manager: the desktop gives each new window the keyboard and, when that window
goes, to no window at all, so the player hands the keys to its active window
itself. Setup opened with F2 and closed with Escape leaves the keys with the
face, whose next key (F2 again) opens Setup again.

usage: dialog_keys.py BIN_DIR WORK_DIR
Exits 77 (skipped) when Xvfb or xdotool is missing.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import player_files  # noqa: E402

TOOLS = ["Xvfb", "xdotool"]


fail, wait_for = player_files.checks("dialog_keys", seconds=20)


def xdotool(environment, *arguments):
    return subprocess.run(["xdotool", *arguments], env=environment, capture_output=True, text=True, timeout=20)


def shown(environment, name):
    return xdotool(environment, "search", "--onlyvisible", "--name", "^%s$" % name).stdout.split() != []


def focused_name(environment):
    answer = xdotool(environment, "getwindowfocus", "getwindowname")
    return answer.stdout.strip() if answer.returncode == 0 else None


def main():
    bin_dir, work = player_files.script_arguments("dialog_keys", __doc__, TOOLS)
    program = player_files.program_directory(bin_dir, os.path.join(work, "program"), "[General]\nWelcomed=1\n")
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    server, display = player_files.start_xvfb("640x480x24")
    environment = player_files.desktop_environment(display, runtime, keep_bus=False)
    environment["VANTR_DRIVER"] = "sim"
    player = subprocess.Popen([os.path.join(program, "vantr")], env=environment)
    try:
        wait_for("the face", lambda: (focused_name(environment) or "").startswith("Vantor CD - "))
        # The title window ends at a click; the pointer then rests where no
        # window is, so that only the focus decides where the keys go.
        xdotool(environment, "mousemove", "320", "240", "click", "1", "sleep", "0.3", "mousemove", "639", "479")
        for round_ in (1, 2):
            xdotool(environment, "key", "F2")
            wait_for("Setup after F2 (round %d)" % round_, lambda: shown(environment, "Setup"))
            xdotool(environment, "key", "Escape")
            wait_for("Setup closed by Escape (round %d)" % round_, lambda: not shown(environment, "Setup"))
            wait_for("the keys back with the face (round %d), not with %r" % (round_, focused_name(environment)),
                     lambda: (focused_name(environment) or "").startswith("Vantor CD - "))
    finally:
        player.terminate()
        player.wait(timeout=20)
        server.terminate()
        server.wait(timeout=20)
    print("dialog_keys: the keys come back to the face after Setup closes")


if __name__ == "__main__":
    main()
