#!/usr/bin/env python3
"""A real-time run of the player: memory over hours of playing.

usage: longrun.py BIN_DIR [HOURS]

Plays a long disc image (79 minutes of silence in ten tracks, a sparse file
that takes no room on the disk) on Xvfb for HOURS hours (8 unless given; a
fraction such as 0.05 for a short check), starting it again through MPRIS2
whenever it has played to its end. Prints the resident memory and the
proportional set size (Pss of /proc/PID/smaps_rollup) every minute, with the
memory the player wrote (Private_Dirty: its heap, stacks and relocated data,
where a leak shows; Pss also moves as other programs start and end with the
same libraries, which can make clean pages private or shared),
and at the end their growth from the first hour to the last (the first and
last sixty figures, or the first and last third of a shorter run; goal: no
growth beyond 1%). Not a test, and no CI runs it.

Runs itself under `xvfb-run` inside a private session bus (dbus-run-session),
as bench.py does.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench  # noqa: E402

NAME = "org.mpris.MediaPlayer2.vantorcd"
PATH = "/org/mpris/MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
SECTOR_BYTES = 2352
SECTORS_A_SECOND = 75
TRACK_SECONDS = 474  # ten of them: 79 minutes
GROWTH_GOAL = 1.0
SAMPLE_SECONDS = 60


def write_long_image(directory):
    """long.cue and long.bin (sparse): ten tracks of silence."""
    data = os.path.join(directory, "long.bin")
    with open(data, "wb") as image:
        image.truncate(10 * TRACK_SECONDS * SECTORS_A_SECOND * SECTOR_BYTES)
    lines = ['FILE "long.bin" BINARY\n']
    for track in range(10):
        seconds = track * TRACK_SECONDS
        lines.append("  TRACK %02d AUDIO\n    INDEX 01 %02d:%02d:00\n" % (track + 1, seconds // 60, seconds % 60))
    cue = os.path.join(directory, "long.cue")
    with open(cue, "w") as sheet:
        sheet.writelines(lines)
    return cue


def busctl(*args):
    return subprocess.run(["busctl", "--user"] + list(args), capture_output=True, text=True).stdout


def playing():
    return "Playing" in busctl("get-property", NAME, PATH, PLAYER, "PlaybackStatus")


def keep_playing(process):
    if not playing():
        busctl("call", NAME, PATH, PLAYER, "Play")


def mean(values):
    return sum(values) / len(values)


def growth(samples):
    window = 60 if len(samples) >= 120 else max(1, len(samples) // 3)
    first, last = mean(samples[:window]), mean(samples[-window:])
    return (last - first) / first * 100.0


def inner(bin_dir, hours):
    bench.RUNTIME = tempfile.mkdtemp(prefix="vantr-longrun-runtime-")
    bench.CACHE = os.path.join(bench.RUNTIME, "cache")
    work = tempfile.mkdtemp(prefix="vantr-longrun-")
    resident, proportional, written = [], [], []
    try:
        directory = bench.program_directory(bin_dir, work, "program")
        cue = write_long_image(directory)
        env = bench.environment(VANTR_DRIVER="cdio", VANTR_CDROM=cue, SDL_AUDIODRIVER="disk",
                                SDL_DISKAUDIOFILE="/dev/null")
        process, _ = bench.start_until([os.path.join(directory, "vantr")], env, "vantr: main window painted")
        try:
            bench.click(512, 384)
            deadline = time.monotonic() + 10
            while NAME not in busctl("list", "--acquired") and time.monotonic() < deadline:
                time.sleep(0.1)
            keep_playing(process)
            started = time.monotonic()
            end = started + hours * 3600.0
            minute = 0
            print("minute  resident MB  proportional MB  written MB  playing", flush=True)
            while time.monotonic() < end and process.poll() is None:
                minute += 1
                time.sleep(max(0.0, started + minute * SAMPLE_SECONDS - time.monotonic()))
                figures = bench.rollup_kb(process.pid)
                resident.append(figures["Rss"])
                proportional.append(figures["Pss"])
                written.append(figures["Private_Dirty"])
                print("%6d  %11.2f  %15.2f  %10.2f  %s" % (minute, resident[-1] / 1024.0, proportional[-1] / 1024.0,
                                                          written[-1] / 1024.0, "yes" if playing() else "no"),
                      flush=True)
                keep_playing(process)
            if process.poll() is not None:
                print("the player ended with %d" % process.returncode)
                return 1
        finally:
            if process.poll() is None:
                bench.stop(process)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(bench.RUNTIME, ignore_errors=True)
    if not resident:
        print("no figure taken (run for at least a minute)")
        return 1
    for label, samples in (("resident memory", resident), ("proportional set size", proportional),
                           ("memory written", written)):
        change = growth(samples)
        print("%s, first hour to last: %+.2f%%  (goal within %.0f%%) %s"
              % (label, change, GROWTH_GOAL, "met" if change <= GROWTH_GOAL else "MISSED"))
    return 0


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--inner":
        sys.exit(inner(sys.argv[2], float(sys.argv[3])))
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    for tool in ("xvfb-run", "xdotool", "dbus-run-session", "busctl"):
        if shutil.which(tool) is None:
            print("longrun: %s is missing (run scripts/bootstrap)" % tool, file=sys.stderr)
            sys.exit(1)
    hours = float(sys.argv[2]) if len(sys.argv) == 3 else 8.0
    command = ["dbus-run-session", "--", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24", sys.executable,
               os.path.abspath(__file__), "--inner", os.path.abspath(sys.argv[1]), str(hours)]
    sys.exit(subprocess.run(command).returncode)


if __name__ == "__main__":
    main()
