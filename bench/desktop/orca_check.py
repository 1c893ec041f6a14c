#!/usr/bin/env python3
"""What Orca says about the player: a manual acceptance check, not a test.

It runs the real screen reader (Orca, from the distribution's packages, with
speech-dispatcher's dummy voice; Orca logs what it says also when no speech
server answers) in a private session beside the player, as
tests/access/access.py starts the stack: dbus-run-session, at-spi2-core's bus
launcher, the accessibility switch on through gsettings and dconf, runtime
and configuration directories of its own, the player on Xvfb with the
simulated drive. Orca writes its debug output to a file; the lines it would
have spoken ("SPEECH OUTPUT: ...") are picked out of it for each step:

1. Tab through the face's ten buttons (each button's name); Orca's where am
   I and flat review of the face (title, track, status, time), in Orca's
   laptop layout with Insert as its key;
2. play, and Down for the next track (the new track's number, once), then
   Right to the end of that track so that the next comes by itself (once);
3. F2 for Setup, Tab through its fields (each field with its label).

It is not registered with ctest: Orca is no build or test dependency. Install
it first: apt-get install --no-install-recommends orca speech-dispatcher

usage: orca_check.py BIN_DIR [WORK_DIR]     (BIN_DIR: build/release/bin)
Prints the spoken lines of each step and keeps Orca's whole log in
WORK_DIR/orca-debug.out.
"""

import os
import re
import shutil
import subprocess
import sys
import time
import datetime
import json

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
import player_files  # noqa: E402

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def run(*command):
    return subprocess.run(list(command), capture_output=True, timeout=30, check=True).stdout.decode().strip()


def wait_for(what, check, seconds=30):
    ends = time.monotonic() + seconds
    while not check():
        if time.monotonic() > ends:
            sys.exit("orca_check: timed out waiting for " + what)
        time.sleep(0.1)


def program_directory(bin_dir, directory):
    """The player's program directory, its files linked from the build where
    the file system allows (the player is large), copied otherwise."""
    os.makedirs(directory)
    for name in player_files.PROGRAM_FILES:
        try:
            os.link(os.path.join(bin_dir, name), os.path.join(directory, name))
        except OSError:
            shutil.copy2(os.path.join(bin_dir, name), directory)
    with open(os.path.join(directory, "vantr.ini"), "w") as ini:
        ini.write("[General]\nWelcomed=1\n" + player_files.QUIET_SETTINGS)
    return directory


def spoken(log_path):
    """Each line Orca spoke, with the time of day its log gives it."""
    with open(log_path, errors="replace") as log:
        data = log.read()
    return re.findall(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?(?:\{|\[|$)", data, re.M)


def main():
    if shutil.which("orca") is None:
        sys.exit("orca_check: install orca and speech-dispatcher first")
    if "ORCA_CHECK_SESSION" not in os.environ:
        # A private session bus of its own, as the accessibility tests have.
        os.environ["ORCA_CHECK_SESSION"] = "1"
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)
    bin_dir = os.path.abspath(sys.argv[1])
    work = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "/tmp/orca-check")
    shutil.rmtree(work, ignore_errors=True)
    config, runtime, data = (os.path.join(work, d) for d in ("config", "runtime", "data"))
    for directory in (config, data, os.path.join(config, "speech-dispatcher")):
        os.makedirs(directory)
    os.makedirs(runtime, mode=0o700)
    with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
        conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    os.environ.update(XDG_CONFIG_HOME=config, XDG_DATA_HOME=data, GSETTINGS_BACKEND="dconf", XDG_RUNTIME_DIR=runtime)
    run("gdbus", "call", "--session", "-d", "org.freedesktop.DBus", "-o", "/org/freedesktop/DBus", "-m",
        "org.freedesktop.DBus.UpdateActivationEnvironment",
        "{'XDG_CONFIG_HOME': '%s', 'XDG_RUNTIME_DIR': '%s', 'XDG_DATA_HOME': '%s', 'GSETTINGS_BACKEND': 'dconf'}"
        % (config, runtime, data))
    run("gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", "true")
    run("gsettings", "set", "org.gnome.desktop.a11y.applications", "screen-reader-enabled", "true")
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], stderr=subprocess.DEVNULL)
    server, display = player_files.start_xvfb("1024x768x24")
    os.environ["DISPLAY"] = display
    log_path = os.path.join(work, "orca-debug.out")
    processes = [launcher, server]
    steps = []
    try:
        wait_for("the bus launcher", lambda: subprocess.run(
            ["gdbus", "call", "--session", "-d", "org.a11y.Bus", "-o", "/org/a11y/bus", "-m",
             "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0)
        # Orca's laptop layout (its commands on letters, Insert as its key):
        # the player's keys carry no keypad of their own.
        prefs = os.path.join(data, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as settings:
            json.dump({"general": {"keyboardLayout": 2, "orcaModifierKeys": ["Insert", "KP_Insert"],
                                   "startingProfile": ["Default", "default"]},
                       "profiles": {"default": {"profile": ["Default", "default"]}},
                       "pronunciations": {}, "keybindings": {}}, settings)
        orca = subprocess.Popen(["orca", "--replace", "-u", prefs, "--debug-file", log_path],
                                stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "orca.err"), "w"))
        processes.append(orca)
        wait_for("Orca's log", lambda: os.path.exists(log_path) and "SPEECH OUTPUT" in open(log_path).read())
        directory = program_directory(bin_dir, os.path.join(work, "player"))
        environment = player_files.desktop_environment(display, runtime, keep_bus=True)
        environment.pop("AT_SPI_BUS_ADDRESS", None)
        player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment)
        processes.append(player)
        wait_for("the face", lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vantor CD - "],
                                                    capture_output=True).returncode == 0)
        steps.append(("start", time.strftime("%H:%M:%S")))

        def step(title, *keys, settle=1.0):
            # Orca's log is written late: each line is put to its step by its time.
            steps.append((title, datetime.datetime.now().strftime("%H:%M:%S.%f")))
            if keys:
                subprocess.run(["xdotool", "key", "--delay", "300"] + list(keys), check=True, timeout=60)
            time.sleep(settle)  # Orca speaks after the event; there is nothing to wait on but its log.

        time.sleep(3)
        # The title window takes the keys while it stands: a click closes it.
        title = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vantor CD$"],
                               capture_output=True, timeout=20).stdout.decode().split()
        if title:
            subprocess.run(["xdotool", "mousemove", "--window", title[0], "20", "20", "click", "1"], timeout=20)
        subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vantor CD - ", "windowactivate", "--sync"],
                       capture_output=True, timeout=20)
        step("window activated", settle=2)
        for index in range(10):
            step("Tab %d" % (index + 1), "Tab")
        step("Insert+Return (where am I)", "Insert+Return", settle=2)
        step("Insert+i (flat review: this line)", "Insert+i", settle=2)
        for index in range(4):
            step("Insert+u (flat review: the line above)", "Insert+u", settle=2)
        step("Insert+p (flat review off)", "Insert+p", settle=2)
        step("Space (play)", "space")
        step("Down (next track)", "Down", settle=3)
        # Track 2 is 4:05 long: 24 times ten seconds on, then it ends by itself.
        step("Right x24 (to the end of track 2)", *(["Right"] * 24), settle=1)
        step("the track ends by itself", settle=12)
        step("S (stop)", "s")
        step("F2 (Setup)", "F2", settle=3)
        for index in range(8):
            step("Setup Tab %d" % (index + 1), "Tab")
        step("Escape", "Escape", settle=3)
    finally:
        for process in reversed(processes):
            process.terminate()
        for process in reversed(processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
    said = spoken(log_path)
    for index, (title, start) in enumerate(steps):
        ends = steps[index + 1][1] if index + 1 < len(steps) else "99"
        print("== " + title)
        for when, line in said:
            if start <= when < ends and line.strip():
                print("   " + line)
    print("Orca's whole log:", log_path)


if __name__ == "__main__":
    main()
