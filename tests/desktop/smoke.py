#!/usr/bin/env python3
"""The player on a real X display (Xvfb), started for the first time: it runs
on the x11 video driver and shows the welcome notice as a window of the
desktop; moved by the desktop, the notice takes a click on its OK button at
its new place; the face then stands at (30, 30) exactly as the headless
backend paints it, a click on Play makes the time readout move, drags by its
top edge in 1, 3, 10 and 40 motion steps put it exactly where the pointer
took it, the keyboard stops and plays it (S, Space), and a click on its close
corner (at 1x) or Ctrl+Q (at 2x) ends the player with status 0, its settings
written. All this at 1x and,
the whole program drawn at twice the size, at 2x.

usage: smoke.py BIN_DIR WORK_DIR

Exits 77 (skipped) when xvfb-run, xdotool or ImageMagick is missing.
"""

import json
import os
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import player_files  # noqa: E402

FACE = (30, 30)
# Client points of the face: the title bar and the button rows hold only the
# skin's pixels; the band between them is the display, which changes.
STATIC_ROWS = [(0, 28), (88, None)]
TIME_READOUT = (100, 40, 190, 60)  # left, top, right, bottom
PLAY_BUTTON = (33, 104)
CLOSE_CORNER = (10, 7)
DRAG_EDGE = (100, 3)  # a point of the face's top edge, which moves the face
DRAG_BY = (120, 80)  # each drag, in 1x pixels; every other one goes back
DRAG_STEPS = (1, 3, 10, 40)
# The welcome notice's OK button, from the bottom-right corner of its client
# area, and where the desktop moves the notice to.
NOTICE_OK_FROM_CORNER = (43, 22)
NOTICE_MOVED_TO = (200, 100)  # desktop pixels, where the notice fits at 2x too
SCREEN = (1024, 768)
TOOLS = ["xvfb-run", "xdotool", "import", "convert"]


WORK = None


def fail(why):
    print("smoke: FAIL: " + why, file=sys.stderr)
    if WORK is not None and shutil.which("import") is not None:
        # What the screen showed, for whoever looks into the failure.
        subprocess.run(["import", "-window", "root", os.path.join(WORK, "failure.png")], capture_output=True)
        print("smoke: the screen is in " + os.path.join(WORK, "failure.png"), file=sys.stderr)
    sys.exit(1)


def wait_for(what, check, seconds):
    """Calls check until it gives something true, for at most `seconds`. Each
    check takes a screenshot, which paces the loop."""
    ends = time.monotonic() + seconds
    while True:
        found = check()
        if found:
            return found
        if time.monotonic() > ends:
            fail("timed out waiting for " + what)


def pixels(png, box, scale=1):
    """The RGB bytes of box (left, top, right, bottom, in 1x pixels) of a PNG
    of the desktop drawn at `scale`, one desktop pixel of each block, row by
    row."""
    left, top, right, bottom = box
    width, height = right - left, bottom - top
    geometry = "%dx%d+%d+%d" % (width * scale, height * scale, left * scale, top * scale)
    return subprocess.run(["convert", png, "-crop", geometry, "+repage", "-sample", "%dx%d!" % (width, height),
                           "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout


def size_of(png):
    out = subprocess.run(["convert", png, "-format", "%w %h", "info:"], check=True, capture_output=True).stdout
    width, height = out.split()
    return int(width), int(height)


def references(bin_dir, work):
    """The caption of the welcome notice and the face as the headless backend
    paints them, from the scripted host."""
    directory = os.path.join(work, "reference")
    os.makedirs(directory, exist_ok=True)
    png = os.path.join(work, "reference.png")
    script = "dir %s\nassets\ndisc 6x3:00.00\nstart\nstate\nkey Enter\nclick title 10 10\nshot %s face\n" % (
        directory, png)
    result = subprocess.run([os.path.join(bin_dir, "vantr-script")], input=script.encode(), check=True,
                            capture_output=True, timeout=60)
    state = json.loads(result.stdout.decode().splitlines()[0])
    notices = [window["caption"] for window in state["windows"] if window["role"] == "dialog"]
    if not notices:
        fail("the scripted host shows no welcome notice on a first start")
    return notices[0], png


def program_directory(bin_dir, work):
    # Nothing but the quiet lookup settings, so the start is still a first one.
    return player_files.program_directory(bin_dir, os.path.join(work, "program"))


def desktop_window(caption):
    """The X window of that name, waiting until it is shown."""
    try:
        result = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % caption],
                                check=True, capture_output=True, timeout=20)
    except subprocess.TimeoutExpired:
        fail("no window named %r was shown" % caption)
    return result.stdout.split()[0].decode()


def window_geometry(window):
    values = {}
    result = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], check=True, capture_output=True)
    for line in result.stdout.decode().splitlines():
        key, _, value = line.partition("=")
        values[key] = value
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def answer_moved_notice(caption):
    """Moves the welcome notice as the desktop would and clicks its OK there."""
    notice = desktop_window(caption)
    subprocess.run(["xdotool", "windowmove", "--sync", notice, str(NOTICE_MOVED_TO[0]), str(NOTICE_MOVED_TO[1])],
                   check=True, timeout=20)
    left, top, width, height = window_geometry(notice)
    if (left, top) != NOTICE_MOVED_TO:
        fail("the desktop could not move the welcome notice")
    click(left + width - NOTICE_OK_FROM_CORNER[0], top + height - NOTICE_OK_FROM_CORNER[1])


def screenshot(work, name):
    png = os.path.join(work, name)
    subprocess.run(["import", "-window", "root", png], check=True, capture_output=True)
    return png


def click(x, y):
    """A click at desktop pixel (x, y)."""
    # Short pauses between the steps, as a hand would leave them.
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.1", "mousedown", "1", "sleep", "0.1",
                    "mouseup", "1"], check=True)


def click_at(point, scale):
    """A click at the middle of the desktop block of 1x point."""
    click(point[0] * scale + scale // 2, point[1] * scale + scale // 2)


def drag_face(origin, by, steps, scale):
    """Drags the face at `origin` by its top edge by `by` in `steps` motions
    of the pointer, as fast as xdotool makes them; returns where its top-left
    corner should then stand (1x)."""
    start = (origin[0] + DRAG_EDGE[0], origin[1] + DRAG_EDGE[1])
    command = ["xdotool", "mousemove", str(start[0] * scale + scale // 2), str(start[1] * scale + scale // 2),
               "sleep", "0.1", "mousedown", "1", "sleep", "0.1"]
    for n in range(1, steps + 1):
        x = start[0] + by[0] * n // steps
        y = start[1] + by[1] * n // steps
        command += ["mousemove", str(x * scale + scale // 2), str(y * scale + scale // 2)]
    command += ["sleep", "0.1", "mouseup", "1"]
    subprocess.run(command, check=True)
    return (origin[0] + by[0], origin[1] + by[1])


def static_parts(png, origin, width, height, scale=1):
    parts = []
    for top, bottom in STATIC_ROWS:
        bottom = height if bottom is None else bottom
        parts.append(pixels(png, (origin[0], origin[1] + top, origin[0] + width, origin[1] + bottom), scale))
    return parts


def readout(png, scale, origin=FACE):
    left, top, right, bottom = TIME_READOUT
    return pixels(png, (origin[0] + left, origin[1] + top, origin[0] + right, origin[1] + bottom), scale)


def video_driver(player):
    """The video driver the player names on its standard error; None when it
    ends or says nothing of it within 20 seconds. The rest of its standard
    error is passed on."""
    found = []
    named = threading.Event()

    def read():
        for raw in player.stderr:
            line = raw.decode(errors="replace").rstrip("\n")
            if line.startswith("vantr: video driver ") and not named.is_set():
                found.append(line.split()[-1])
                named.set()
            else:
                print(line, file=sys.stderr)
        named.set()

    threading.Thread(target=read, daemon=True).start()
    named.wait(20)
    return found[0] if found else None


def key(name):
    subprocess.run(["xdotool", "key", "--delay", "100", name], check=True)


def run_player(bin_dir, work, scale, notice, expected, width, height, stopped):
    """One first start of the player at `scale`, from the welcome notice to
    its end."""
    directory = program_directory(bin_dir, work)
    environment = dict(os.environ, VANTR_SDL_REPORT="1", VANTR_DRIVER="sim", SDL_AUDIODRIVER="dummy",
                       VANTR_SCALE=str(scale))
    environment.pop("VANTR_BACKEND", None)
    # Never the session bus of whoever runs the tests: the runtime directory
    # below has none, so the player runs without one.
    environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
    # A runtime directory of its own: the player allows one instance a user,
    # and other tests or a player of the user's may be running.
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    environment["XDG_RUNTIME_DIR"] = runtime
    environment["LSAN_OPTIONS"] = "suppressions=" + player_files.LEAK_SUPPRESSIONS
    player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment, stderr=subprocess.PIPE)
    try:
        chosen = video_driver(player)
        if chosen != "x11":
            fail("SDL chose the video driver %s, not x11" % chosen)

        answer_moved_notice(notice)

        def face_shown():
            png = screenshot(work, "start.png")
            return png if static_parts(png, FACE, width, height, scale) == expected else None
        wait_for("the face at (30, 30) with the skin's pixels at %dx" % scale, face_shown, 20)

        # The title window lies in the middle of the screen over nothing else.
        click(SCREEN[0] // 2, SCREEN[1] // 2)
        before = readout(screenshot(work, "before.png"), scale)
        click_at((FACE[0] + PLAY_BUTTON[0], FACE[1] + PLAY_BUTTON[1]), scale)
        wait_for("the time readout to change after Play at %dx" % scale,
                 lambda: readout(screenshot(work, "playing.png"), scale) != before, 15)

        moved = FACE
        for number, steps in enumerate(DRAG_STEPS):
            sign = 1 if number % 2 == 0 else -1
            moved = drag_face(moved, (sign * DRAG_BY[0], sign * DRAG_BY[1]), steps, scale)
            wait_for("the face dragged to %s in %d steps at %dx" % (moved, steps, scale),
                     lambda: static_parts(screenshot(work, "dragged.png"), moved, width, height, scale) == expected,
                     10)

        # The keyboard alone: S stops at the start of the disc, Space plays.
        key("s")
        wait_for("the readout at 0:00 after S at %dx" % scale,
                 lambda: readout(screenshot(work, "stopped.png"), scale, moved) == stopped, 10)
        key("space")
        wait_for("the time readout to move after Space at %dx" % scale,
                 lambda: readout(screenshot(work, "replaying.png"), scale, moved) != stopped, 15)

        if scale == 1:
            click_at((moved[0] + CLOSE_CORNER[0], moved[1] + CLOSE_CORNER[1]), scale)
        else:
            key("ctrl+q")
        try:
            status = player.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("vantr did not end after a click on its close corner")
        if status != 0:
            fail("vantr ended with status %d" % status)
        with open(os.path.join(directory, "vantr.ini"), "rb") as ini:
            settings = ini.read()
            if b"Welcomed=1" not in settings:
                fail("the welcome notice was answered but not noted in vantr.ini")
            place = b"OpenX=%d" % moved[0]
            if place not in settings:
                fail("vantr.ini does not hold the face's last place (%s)" % place.decode())
    finally:
        if player.poll() is None:
            player.terminate()
            player.wait(timeout=10)


def inner(bin_dir, work):
    global WORK
    WORK = work
    notice, reference_png = references(bin_dir, work)
    width, height = size_of(reference_png)
    expected = static_parts(reference_png, (0, 0), width, height)
    stopped = readout(reference_png, 1, (0, 0))
    for scale in (1, 2):
        scaled_work = os.path.join(work, "%dx" % scale)
        os.makedirs(scaled_work)
        WORK = scaled_work
        run_player(bin_dir, scaled_work, scale, notice, expected, width, height, stopped)
    print("smoke: vantr on x11 shows its face and plays, at 1x and 2x")


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "--inner":
        inner(sys.argv[2], sys.argv[3])
        return
    bin_dir, work = player_files.script_arguments("smoke", __doc__, TOOLS)
    command = ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % SCREEN, sys.executable, os.path.abspath(__file__),
               "--inner", bin_dir, work]
    sys.exit(subprocess.run(command).returncode)


if __name__ == "__main__":
    main()
