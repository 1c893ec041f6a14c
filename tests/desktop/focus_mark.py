#!/usr/bin/env python3
"""The face's keyboard focus on a real X display (Xvfb, no window manager),
drawn at 1x, 2x and 3x: before any Tab the buttons show exactly the skin, as
the scripted host paints it; two Tabs put the focus mark on the third button
of the reading order, and every pixel of the buttons is then the scripted
host's picture with the mark, each pixel a sharp scale x scale block.

usage: focus_mark.py BIN_DIR WORK_DIR
Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import player_files  # noqa: E402

TOOLS = ["Xvfb", "xdotool", "import", "convert"]
# Large enough that 3x is not made smaller to keep a 640 x 480 desktop.
SCREEN = (2048, 1536)
FACE = (30, 30)
# The buttons and the frame around them, in 1x face pixels: only the
# skin's pixels and the mark are drawn there.
BUTTONS = (0, 88, 252, 152)  # left, top, right, bottom
DISPLAY_PANEL = (150, 50)  # a point of the face that is no button


fail, wait_for = player_files.checks("focus_mark", seconds=20)


def rgb(png, box, scale_up=1):
    """The RGB bytes of `box` of the PNG, scaled up `scale_up` times by
    copying each pixel into a block."""
    left, top, right, bottom = box
    command = ["convert", png, "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, left, top), "+repage"]
    if scale_up != 1:
        command += ["-sample", "%d%%" % (100 * scale_up)]
    return subprocess.run(command + ["-depth", "8", "rgb:-"], check=True, capture_output=True).stdout


def references(bin_dir, work):
    """The face as the scripted host paints it before any Tab and after two."""
    directory = os.path.join(work, "reference")
    os.makedirs(directory)
    plain, marked = os.path.join(work, "plain.png"), os.path.join(work, "marked.png")
    script = ("dir %s\nassets\nwrite vantr.ini \"[General]\" \"Welcomed=1\"\ndisc 6x3:00.00\nstart\n"
              "click title 5 5\nshot %s face\nkey Tab\nkey Tab\nshot %s face\n") % (directory, plain, marked)
    subprocess.run([os.path.join(bin_dir, "vantr-script")], input=script.encode(), check=True, capture_output=True,
                   timeout=60)
    return plain, marked


def on_screen(environment, work, scale):
    """The desktop's pixels of the buttons at `scale`."""
    png = os.path.join(work, "screen.png")
    subprocess.run(["import", "-window", "root", png], env=environment, check=True, capture_output=True)
    left, top, right, bottom = BUTTONS
    box = ((FACE[0] + left) * scale, (FACE[1] + top) * scale, (FACE[0] + right) * scale, (FACE[1] + bottom) * scale)
    return rgb(png, box)


def run_at(bin_dir, work, scale, plain, marked):
    program = player_files.program_directory(bin_dir, os.path.join(work, "program"), "[General]\nWelcomed=1\n")
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    server, display = player_files.start_xvfb("%dx%dx24" % SCREEN)
    environment = player_files.desktop_environment(display, runtime, keep_bus=False)
    environment["VANTR_SCALE"] = str(scale)
    player = subprocess.Popen([os.path.join(program, "vantr")], env=environment)
    try:
        expected_plain = rgb(plain, BUTTONS, scale)
        wait_for("the face's buttons as the skin shows them at %dx" % scale,
                 lambda: on_screen(environment, work, scale) == expected_plain)
        # The title window stands in the middle of the screen; a click ends it.
        # Without a window manager the keys go to the window under the pointer.
        subprocess.run(["xdotool", "mousemove", str(SCREEN[0] // 2), str(SCREEN[1] // 2), "click", "1", "sleep",
                        "0.3", "mousemove", str((FACE[0] + DISPLAY_PANEL[0]) * scale),
                        str((FACE[1] + DISPLAY_PANEL[1]) * scale), "sleep", "0.3", "key", "--delay", "100", "Tab",
                        "Tab"], env=environment, check=True, timeout=20)
        expected_marked = rgb(marked, BUTTONS, scale)
        wait_for("the focus mark on the third button at %dx" % scale,
                 lambda: on_screen(environment, work, scale) == expected_marked)
    finally:
        player.terminate()
        player.wait(timeout=20)
        server.terminate()
        server.wait(timeout=20)


def main():
    bin_dir, work = player_files.script_arguments("focus_mark", __doc__, TOOLS)
    plain, marked = references(bin_dir, work)
    if rgb(plain, BUTTONS) == rgb(marked, BUTTONS):
        fail("the scripted host shows no focus mark after two Tabs")
    for scale in (1, 2, 3):
        scaled = os.path.join(work, "%dx" % scale)
        os.makedirs(scaled)
        run_at(bin_dir, scaled, scale, plain, marked)
    print("focus_mark: the buttons and the focus mark are sharp and exact at 1x, 2x and 3x")


if __name__ == "__main__":
    main()
