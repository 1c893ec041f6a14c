#!/usr/bin/env python3
"""Desktop benchmark of the player on Xvfb.

usage: bench.py BIN_DIR [SECONDS]

Prints the processor time vantr takes over SECONDS (60 unless given) with no
disc in the simulated drive and over SECONDS playing the simulated demo disc
(goal: below 0.2% of one core), its peak resident memory (goal: below 15 MB),
and the time from start to the first painted face against a minimal SDL2
program that opens and paints an empty window of the same size in the same
run (goal: within 1.2 times; README.md has the figures). Not a test: it only
prints the figures.

Runs itself under `xvfb-run -a -s '-screen 0 1024x768x24'`, inside a private
session bus of its own (dbus-run-session) when there is one to be had, so that
the figures are those of a player serving MPRIS2.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FILES = ["vantr", "libpictload.so", "libglobalmem.so", "cd_img.dat", "cd_ttl.dat", "cdfont.fon"]
FACE = (30, 30)
PLAY_BUTTON = (33, 104)
FACE_SIZE = (337, 152)
STARTS = 11
STARTUP_GOAL = 1.2
TICKS = os.sysconf("SC_CLK_TCK")


def processor_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line; 12 and 13 after the name.
    return (int(fields[11]) + int(fields[12])) / TICKS


def peak_resident_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def program_directory(bin_dir, work, name):
    directory = os.path.join(work, name)
    os.makedirs(directory)
    for file in FILES:
        shutil.copy2(os.path.join(bin_dir, file), directory)
    with open(os.path.join(directory, "vantr.ini"), "wb") as ini:
        # No online names, none of the user's CDDB files: the run reaches out nowhere.
        ini.write(b"[General]\r\nWelcomed=1\r\n[Lookup]\r\nMusicBrainz=0\r\nCddbDirectory=\r\n")
    return directory


RUNTIME = None  # made by inner()


def environment(**extra):
    # A runtime directory of its own, apart from any player the user runs.
    env = dict(os.environ, VANTR_DRIVER="sim", SDL_AUDIODRIVER="dummy", VANTR_SCALE="1", VANTR_SDL_REPORT="1",
               XDG_RUNTIME_DIR=RUNTIME)
    env.pop("VANTR_BACKEND", None)
    env.update(extra)
    return env


def start_until(command, env, line_wanted):
    """Starts the program; returns it and the seconds until it printed the line."""
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stderr=subprocess.PIPE)
    for raw in process.stderr:
        if raw.decode(errors="replace").strip() == line_wanted:
            return process, time.monotonic() - started
    raise RuntimeError("%s ended without saying %r" % (command[0], line_wanted))


def stop(process):
    process.terminate()
    process.wait(timeout=10)


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.1", "mousedown", "1", "sleep", "0.1",
                    "mouseup", "1"], check=True)


def startup(bin_dir, directory):
    player_times, empty_times = [], []
    empty = [os.path.join(bin_dir, "vantr-bench-empty-window"), str(FACE_SIZE[0]), str(FACE_SIZE[1])]
    for _ in range(STARTS):
        # Taken in turn, so that both see the same state of the machine.
        process, seconds = start_until([os.path.join(directory, "vantr")], environment(), "vantr: main window painted")
        stop(process)
        player_times.append(seconds)
        process, seconds = start_until(empty, environment(), "painted")
        stop(process)
        empty_times.append(seconds)
    return statistics.median(player_times), statistics.median(empty_times)


def quiet_run(directory, seconds, play):
    env = environment(VANTR_SIM_DISC="none") if not play else environment()
    process, _ = start_until([os.path.join(directory, "vantr")], env, "vantr: main window painted")
    try:
        # The title window lies in the middle of the screen; a click sends it away.
        click(512, 384)
        if play:
            click(FACE[0] + PLAY_BUTTON[0], FACE[1] + PLAY_BUTTON[1])
        # The program settles before the measure starts.
        time.sleep(1)
        before = processor_seconds(process.pid)
        time.sleep(seconds)
        used = processor_seconds(process.pid) - before
        return used / seconds * 100.0, peak_resident_kb(process.pid)
    finally:
        stop(process)


# The sound device closes this long after the drive stops playing.
SOUND_CLOSE_SECONDS = 6


def written_bytes(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


def measure(process, seconds, heard):
    before, written = processor_seconds(process.pid), written_bytes(heard)
    time.sleep(seconds)
    return (processor_seconds(process.pid) - before) / seconds * 100.0, written_bytes(heard) - written


def image_run(bin_dir, directory, seconds):
    """Stopped before playing, playing, paused after playing: (percent, bytes) each."""
    for name in ("demo.cue", "demo.bin"):
        shutil.copy2(os.path.join(bin_dir, name), directory)
    heard = os.path.join(directory, "heard.raw")
    env = environment(VANTR_DRIVER="cdio", VANTR_CDROM=os.path.join(directory, "demo.cue"),
                      SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=heard)
    process, _ = start_until([os.path.join(directory, "vantr")], env, "vantr: main window painted")
    try:
        click(512, 384)
        time.sleep(SOUND_CLOSE_SECONDS)
        stopped = measure(process, seconds, heard)
        click(FACE[0] + PLAY_BUTTON[0], FACE[1] + PLAY_BUTTON[1])
        time.sleep(1)
        playing = measure(process, seconds, heard)
        click(FACE[0] + PLAY_BUTTON[0], FACE[1] + PLAY_BUTTON[1])
        time.sleep(SOUND_CLOSE_SECONDS)
        paused = measure(process, seconds, heard)
        return stopped, playing, paused
    finally:
        stop(process)


def inner(bin_dir, seconds):
    global RUNTIME
    RUNTIME = tempfile.mkdtemp(prefix="vantr-bench-runtime-")
    work = tempfile.mkdtemp(prefix="vantr-bench-")
    try:
        directory = program_directory(bin_dir, work, "program")
        player, empty = startup(bin_dir, directory)
        idle, idle_peak = quiet_run(directory, seconds, play=False)
        playing, playing_peak = quiet_run(directory, seconds, play=True)
        image = image_run(bin_dir, directory, seconds)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(RUNTIME, ignore_errors=True)
    peak = max(idle_peak, playing_peak)
    print("session bus served:        %s" % ("yes" if os.environ.get("DBUS_SESSION_BUS_ADDRESS") else "no"))
    print("processor, no disc, %d s:   %.3f%% of one core  (goal below 0.2%%)" % (seconds, idle))
    print("processor, playing, %d s:   %.3f%% of one core  (goal below 0.2%%)" % (seconds, playing))
    for label, (percent, written), goal in zip(("stopped before playing", "playing", "paused after playing"),
                                               image, ("below 0.05%, 0 bytes", "below 1%", "below 0.05%, 0 bytes")):
        print("disc image, %s, %d s: %.3f%% of one core, %d bytes of sound written  (goal %s)"
              % (label, seconds, percent, written, goal))
    print("peak resident memory:      %.1f MB  (goal below 15 MB)" % (peak / 1024.0))
    ratio = player / empty
    print("start to first painted face: %.1f ms; empty SDL2 window: %.1f ms; ratio %.2f  (goal within %.1f) %s"
          % (player * 1000, empty * 1000, ratio, STARTUP_GOAL, "met" if ratio <= STARTUP_GOAL else "MISSED"))


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--inner":
        inner(sys.argv[2], int(sys.argv[3]))
        return
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    for tool in ("xvfb-run", "xdotool"):
        if shutil.which(tool) is None:
            print("bench: %s is missing (run scripts/bootstrap)" % tool, file=sys.stderr)
            sys.exit(1)
    seconds = int(sys.argv[2]) if len(sys.argv) == 3 else 60
    command = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", sys.executable, os.path.abspath(__file__),
               "--inner", os.path.abspath(sys.argv[1]), str(seconds)]
    if shutil.which("dbus-run-session") is not None:
        command = ["dbus-run-session", "--"] + command
    sys.exit(subprocess.run(command).returncode)


if __name__ == "__main__":
    main()
