#!/usr/bin/env python3
"""The player on a private session bus, driven by real clients.

1. vantr on the headless backend (the simulated drive): playerctl play-pause,
   next, previous, position 10+, shuffle Toggle and metadata; busctl reads
   the root properties, OpenUri is refused, dbus-monitor sees
   PropertiesChanged and Seeked; SIGTERM ends it with status 0 and the
   settings written.
2. vantr-script with VANTR_MPRIS=1: a click on the face's Play button is
   announced by PropertiesChanged at the next tick; a busctl call taken
   by wait-bus runs the same command as the button.
   Position counts the frames of the drive's position: 45 frames into a
   track are 600000 microseconds.
3. A first run of the headless player writes the welcome notice on
   standard error, counts it as shown and answers playerctl.
4. Without a session bus the player runs as before and SIGTERM still saves.
5. With [Desktop] Notify=1, each track change the user makes is one
   notification bubble, replaced at the next (notifications.py stands in
   for the desktop's server; skipped without python3-dbus and python3-gi).

usage: mpris.py BIN_DIR WORK_DIR   (run inside dbus-run-session)
Exits 77 (skipped) when playerctl, busctl or dbus-monitor is missing.
"""

import json
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import player_files  # noqa: E402

NAME = "org.mpris.MediaPlayer2.vantorcd"


fail, wait_for = player_files.checks("mpris")


def run(*command, check=True):
    result = subprocess.run(list(command), capture_output=True, timeout=20)
    if check and result.returncode != 0:
        fail("%s failed: %s" % (" ".join(command), result.stderr.decode(errors="replace")))
    return result.stdout.decode(errors="replace").strip()


def playerctl(*args):
    return run("playerctl", "-p", "vantorcd", *args)


def program_directory(bin_dir, work, name, settings="[General]\nWelcomed=1\n"):
    return player_files.program_directory(bin_dir, os.path.join(work, name), settings, extra_files=["vantr-script"])


def player_environment(directory):
    """The headless player on the simulated drive, with a runtime directory
    of its own: one instance a user may run, and other tests run players too."""
    runtime = os.path.join(directory, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    return dict(os.environ, VANTR_BACKEND="headless", VANTR_DRIVER="sim", XDG_RUNTIME_DIR=runtime)


def on_bus_check(player):
    def check():
        if player.poll() is not None:
            fail("the player ended with %d before it was on the bus" % player.returncode)
        return NAME in run("busctl", "--user", "list", "--acquired")
    return check


def settings(directory):
    with open(os.path.join(directory, "vantr.ini")) as ini:
        return ini.read()


def end_with_sigterm(player, directory, expected):
    player.send_signal(signal.SIGTERM)
    try:
        status = player.wait(timeout=20)
    except subprocess.TimeoutExpired:
        fail("vantr did not end on SIGTERM")
    if status != 0:
        fail("vantr ended with status %d on SIGTERM" % status)
    text = settings(directory)
    for line in expected:
        if line not in text:
            fail("vantr.ini lacks %r after SIGTERM:\n%s" % (line, text))


def headless_player(bin_dir, work):
    directory = program_directory(bin_dir, work, "headless")
    environment = player_environment(directory)
    monitor = subprocess.Popen(["dbus-monitor", "--session", "interface='org.freedesktop.DBus.Properties'",
                                "interface='org.mpris.MediaPlayer2.Player'"], stdout=subprocess.PIPE)
    player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment)
    try:
        wait_for("the player's name on the bus", on_bus_check(player))
        if run("busctl", "--user", "get-property", NAME, "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2",
               "Identity") != 's "Vantor CD"':
            fail("Identity is not \"Vantor CD\"")
        if playerctl("status") != "Stopped":
            fail("a new disc is not Stopped")
        if playerctl("metadata", "xesam:title") != "Track 1":
            fail("the title of an unnamed track 1 is not \"Track 1\"")
        playerctl("play-pause")
        wait_for("Playing after play-pause", lambda: playerctl("status") == "Playing")
        playerctl("next")
        wait_for("track 2 after next", lambda: playerctl("metadata", "xesam:title") == "Track 2")
        playerctl("previous")
        wait_for("track 1 after previous", lambda: playerctl("metadata", "xesam:title") == "Track 1")
        before = float(playerctl("position"))
        playerctl("position", "10+")
        wait_for("the position 10 s on", lambda: float(playerctl("position")) >= before + 10)
        if playerctl("shuffle") != "Off":
            fail("shuffle is on in the normal order")
        playerctl("shuffle", "Toggle")
        wait_for("shuffle on", lambda: playerctl("shuffle") == "On")
        refused = subprocess.run(["busctl", "--user", "call", NAME, "/org/mpris/MediaPlayer2",
                                  "org.mpris.MediaPlayer2.Player", "OpenUri", "s", "file:///x"], capture_output=True)
        if refused.returncode == 0:
            fail("OpenUri was not refused")
        end_with_sigterm(player, directory, ["TrackMode=1", "OpenX=30"])
    finally:
        if player.poll() is None:
            player.kill()
        time.sleep(0.3)
        monitor.terminate()
    seen = monitor.communicate(timeout=10)[0].decode(errors="replace")
    for needed in ["member=PropertiesChanged", "PlaybackStatus", "member=Seeked", "Shuffle"]:
        if needed not in seen:
            fail("dbus-monitor did not see %s" % needed)


def scripted_player(bin_dir, work):
    directory = program_directory(bin_dir, work, "scripted")
    script = ("dir %s\ndisc 3:00.00 4:00.00\nstart\nclick title 5 5\ntick\nclick face 33 104\ntick\nstate\n"
              "wait-bus\nstate\n") % directory
    monitor = subprocess.Popen(["dbus-monitor", "--session", "member='PropertiesChanged'"], stdout=subprocess.PIPE,
                               text=True)
    scripted = dict(os.environ, VANTR_MPRIS="1")
    host = subprocess.Popen([os.path.join(directory, "vantr-script")], env=scripted,
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    host.stdin.write(script)
    host.stdin.close()
    try:
        first = json.loads(host.stdout.readline())
        if first["status"]["isPlaying"] != 1:
            fail("the Play button did not play")
        # The tick after the click has announced it: the monitor sees it
        # before any call of ours.
        for line in monitor.stdout:
            if '"Playing"' in line:
                break
        # One call: wait-bus takes what has come and the script goes on.
        run("busctl", "--user", "call", NAME, "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player", "Pause")
        second = json.loads(host.stdout.readline())
        if not any(r["command"] == "MCI_PAUSE" for r in second["requests"]):
            fail("the pause taken by wait-bus did not pause the drive")
        if host.wait(timeout=20) != 0:
            fail("vantr-script failed")
    finally:
        monitor.terminate()
        if host.poll() is None:
            host.kill()


def position_in_frames(bin_dir, work):
    """Track 1 lasts 2 s 30 frames: three seconds of play end 45 frames into
    track 2, which Position gives to the microsecond."""
    directory = program_directory(bin_dir, work, "frames")
    script = ("dir %s\ndisc 0:02.30 4:00.00\nstart\nclick title 5 5\ntick\nclick face 33 104\ntick 3\nstate\n"
              "wait-bus\n") % directory
    host = subprocess.Popen([os.path.join(directory, "vantr-script")], env=dict(os.environ, VANTR_MPRIS="1"),
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    host.stdin.write(script)
    host.stdin.close()
    try:
        status = json.loads(host.stdout.readline())["status"]
        if (status["curTrack"], status["curMin"], status["curSec"]) != (2, 0, 0):
            fail("three seconds did not end at the start of track 2: %s" % status)
        position = run("busctl", "--user", "get-property", NAME, "/org/mpris/MediaPlayer2",
                       "org.mpris.MediaPlayer2.Player", "Position")
        if position != "x 600000":
            fail("45 frames into the track are %r, not 600000 microseconds" % position)
        if host.wait(timeout=20) != 0:
            fail("vantr-script failed")
    finally:
        if host.poll() is None:
            host.kill()


def first_run(bin_dir, work):
    """No one can see the welcome notice of a player with no screen: it is a
    line on standard error, answered as OK would, and the bus is served."""
    directory = program_directory(bin_dir, work, "first", settings="")
    player = subprocess.Popen([os.path.join(directory, "vantr")], env=player_environment(directory),
                              stderr=subprocess.PIPE, text=True)
    try:
        wait_for("the first run's name on the bus", on_bus_check(player))
        if playerctl("status") != "Stopped":
            fail("the first run does not answer playerctl")
        end_with_sigterm(player, directory, ["Welcomed=1"])
    finally:
        if player.poll() is None:
            player.kill()
    lines = player.stderr.read().splitlines()
    notices = [line for line in lines if line.startswith("vantr: Welcome to Vantor CD: Greetings.")]
    if len(notices) != 1 or not notices[0].endswith("Thankyou for taking the time to read this."):
        fail("the welcome notice was not one line on standard error: %r" % lines)


def without_bus(bin_dir, work):
    directory = program_directory(bin_dir, work, "nobus")
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    environment = dict(os.environ, VANTR_BACKEND="headless", VANTR_DRIVER="sim", XDG_RUNTIME_DIR=runtime)
    environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
    player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment, stderr=subprocess.PIPE)
    time.sleep(0.5)  # nothing to wait for: the player says nothing without a bus
    if player.poll() is not None:
        fail("without a session bus the headless player ended by itself")
    end_with_sigterm(player, directory, ["OpenX=30", "AutoPlay=0"])
    if player.stderr.read():
        fail("without a session bus the player was not silent")


def notifications(bin_dir, work):
    server_python = "/usr/bin/python3"
    probe = subprocess.run([server_python, "-c", "import dbus, gi"], capture_output=True)
    if probe.returncode != 0:
        print("mpris: notifications skipped, python3-dbus or python3-gi is missing")
        return
    server = subprocess.Popen([server_python, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                          "notifications.py")], stdout=subprocess.PIPE, text=True)
    directory = program_directory(bin_dir, work, "notify", "[General]\nWelcomed=1\n[Desktop]\nNotify=1\n")
    player = None
    try:
        if server.stdout.readline().strip() != "ready":
            fail("the notification stand-in did not start")
        environment = player_environment(directory)
        player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment)
        wait_for("the player's name on the bus", on_bus_check(player))
        playerctl("play")
        wait_for("Playing", lambda: playerctl("status") == "Playing")
        bubbles = []
        for title in ("Track 2", "Track 3"):
            playerctl("next")
            wait_for(title, lambda: playerctl("metadata", "xesam:title") == title)
            bubbles.append(json.loads(server.stdout.readline()))
        if [bubble["summary"] for bubble in bubbles] != ["Track 2", "Track 3"]:
            fail("the bubbles were %s" % bubbles)
        if [bubble["replaces"] for bubble in bubbles] != [0, 1]:
            fail("the second bubble did not replace the first: %s" % bubbles)
        end_with_sigterm(player, directory, ["Notify=1"])
    finally:
        if player is not None and player.poll() is None:
            player.kill()
        server.terminate()


def main():
    bin_dir, work = player_files.script_arguments("mpris", __doc__, ["playerctl", "busctl", "dbus-monitor"], bus=True)
    headless_player(bin_dir, work)
    scripted_player(bin_dir, work)
    position_in_frames(bin_dir, work)
    first_run(bin_dir, work)
    without_bus(bin_dir, work)
    notifications(bin_dir, work)
    print("mpris: playerctl and busctl drive the player; SIGTERM saves its settings")


if __name__ == "__main__":
    main()
