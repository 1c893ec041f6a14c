#!/usr/bin/env python3
"""Desktop benchmark of the player on Xvfb.

usage: bench.py BIN_DIR [SECONDS]

Prints the processor time vantr takes over SECONDS (60 unless given) with no
disc in the simulated drive and over SECONDS playing the simulated demo disc
(goal: below 0.2% of one core); its peak resident memory and proportional set
size (Pss of /proc/PID/smaps_rollup) playing the demo disc image, with no
online lookup (goals: below 13 MB and 7.5 MB), and what the resident memory
is made of; the time from start to the first painted face, with the
simulated drive and with the disc image, against a minimal SDL2 program that
opens and paints an empty window of the same size in the same run (goal:
within 1.2 times each); and `vantr-library find` of an unknown disc in a
library of 1,000 discs against `cat` of the same file, both as whole
processes (goal: within 1.5 times). README.md has the figures. Not a test: it
only prints the figures.

Runs itself under `xvfb-run -a -s '-screen 0 1024x768x24'`, inside a private
session bus of its own (dbus-run-session) when there is one to be had, so that
the figures are those of a player serving MPRIS2.
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FILES = ["vantr", "libpictload.so", "libglobalmem.so", "cd_img.dat", "cd_ttl.dat", "cdfont.fon", "demo.cue",
         "demo.bin"]
FACE = (30, 30)
PLAY_BUTTON = (33, 104)
FACE_SIZE = (337, 152)
STARTS = 12
PAUSE_BETWEEN_STARTS = 0.3  # seconds
STARTUP_GOAL = 1.2
RESIDENT_GOAL_MB = 13.0
PROPORTIONAL_GOAL_MB = 7.5
LIBRARY_DISCS = 1000
LIBRARY_GOAL = 1.5
LIBRARY_RUNS = 301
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


def rollup_kb(pid):
    """The figures of /proc/PID/smaps_rollup in kB, by name ("Rss", "Pss", "Private_Dirty", ...)."""
    figures = {}
    with open("/proc/%d/smaps_rollup" % pid) as rollup:
        for line in rollup:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
                figures[parts[0][:-1]] = int(parts[1])
    return figures


def memory_kb(pid):
    """(resident, proportional) now, in kB."""
    figures = rollup_kb(pid)
    return figures.get("Rss", 0), figures.get("Pss", 0)


def resident_by_file(pid, count=12):
    """The largest parts of the resident memory: [(kB resident, kB proportional, what)]."""
    parts = {}
    name = None
    with open("/proc/%d/smaps" % pid) as smaps:
        for line in smaps:
            fields = line.split()
            if not fields:
                continue
            if not fields[0].endswith(":") or "-" in fields[0]:
                name = fields[5] if len(fields) > 5 else "[anonymous]"
                name = os.path.basename(name) if name.startswith("/") else name
                parts.setdefault(name, [0, 0])
            elif fields[0] == "Rss:":
                parts[name][0] += int(fields[1])
            elif fields[0] == "Pss:":
                parts[name][1] += int(fields[1])
    ranked = sorted(((rss, pss, what) for what, (rss, pss) in parts.items()), reverse=True)
    return ranked[:count]


def program_directory(bin_dir, work, name):
    directory = os.path.join(work, name)
    os.makedirs(directory)
    for file in FILES:
        shutil.copy2(os.path.join(bin_dir, file), directory)
    with open(os.path.join(directory, "vantr.ini"), "wb") as ini:
        # No online names or covers, none of the user's CDDB files, no AccurateRip check of the image
        # played: the run reaches out nowhere.
        ini.write(b"[General]\r\nWelcomed=1\r\n[Lookup]\r\nMusicBrainz=0\r\nCoverArt=0\r\nCddbDirectory=\r\n"
                  b"[Rip]\r\nAccurateRip=0\r\n")
    return directory


RUNTIME = None  # made by inner()
CACHE = None  # made by inner()


def environment(**extra):
    # A runtime directory and a cache of its own, apart from any player the
    # user runs: the player keeps the answers of the installed fonts there.
    env = dict(os.environ, VANTR_DRIVER="sim", SDL_AUDIODRIVER="dummy", VANTR_SCALE="1", VANTR_SDL_REPORT="1",
               XDG_RUNTIME_DIR=RUNTIME, XDG_CACHE_HOME=CACHE)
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


def image_environment(directory, **extra):
    return environment(VANTR_DRIVER="cdio", VANTR_CDROM=os.path.join(directory, "demo.cue"), **extra)


def startup(bin_dir, directory):
    """Medians of the starts to the first painted face: simulated drive, disc image, empty window."""
    sim_times, image_times, empty_times = [], [], []
    player = [os.path.join(directory, "vantr")]
    empty = [os.path.join(bin_dir, "vantr-bench-empty-window"), str(FACE_SIZE[0]), str(FACE_SIZE[1])]
    image_env = image_environment(directory, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
    starts = ((player, environment(), "vantr: main window painted", sim_times),
              (player, image_env, "vantr: main window painted", image_times),
              (empty, environment(), "painted", empty_times))
    # Every start but a user's very first one finds the installed fonts'
    # answers of the start before; one start of each, not counted, makes them.
    for command, env, line, _ in starts:
        process, _ = start_until(command, env, line)
        stop(process)
    for round_number in range(STARTS):
        # Taken in turn, so that all see the same state of the machine, in an
        # order turned by one each round, and apart: the X server and the bus
        # are still clearing up after the program before for a while after it
        # has ended, and a start made meanwhile is slowed by 3 to 7 ms, the
        # more so the more the program before had made.
        turn = round_number % len(starts)
        for command, env, line, times in starts[turn:] + starts[:turn]:
            time.sleep(PAUSE_BETWEEN_STARTS)
            process, seconds = start_until(command, env, line)
            stop(process)
            times.append(seconds)
    return statistics.median(sim_times), statistics.median(image_times), statistics.median(empty_times)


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


def image_run(directory, seconds):
    """Stopped before playing, playing, paused after playing: (percent, bytes) each; and the memory
    while playing: (peak resident kB, resident kB, proportional kB, its largest parts)."""
    heard = os.path.join(directory, "heard.raw")
    env = image_environment(directory, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=heard)
    process, _ = start_until([os.path.join(directory, "vantr")], env, "vantr: main window painted")
    try:
        click(512, 384)
        time.sleep(SOUND_CLOSE_SECONDS)
        stopped = measure(process, seconds, heard)
        click(FACE[0] + PLAY_BUTTON[0], FACE[1] + PLAY_BUTTON[1])
        time.sleep(1)
        playing = measure(process, seconds, heard)
        resident, proportional = memory_kb(process.pid)
        memory = (peak_resident_kb(process.pid), resident, proportional, resident_by_file(process.pid))
        click(FACE[0] + PLAY_BUTTON[0], FACE[1] + PLAY_BUTTON[1])
        time.sleep(SOUND_CLOSE_SECONDS)
        paused = measure(process, seconds, heard)
        return (stopped, playing, paused), memory
    finally:
        stop(process)


def empty_window_memory(bin_dir):
    """(peak resident kB, proportional kB) of the empty SDL2 window, the floor of any SDL2 program here."""
    empty = [os.path.join(bin_dir, "vantr-bench-empty-window"), str(FACE_SIZE[0]), str(FACE_SIZE[1])]
    process, _ = start_until(empty, environment(), "painted")
    try:
        time.sleep(2)
        return peak_resident_kb(process.pid), memory_kb(process.pid)[1]
    finally:
        stop(process)


def write_library(bin_dir, directory):
    """A LIBRARY.CDS of LIBRARY_DISCS discs of 8 to 20 tracks in `directory`."""
    records = []
    for disc in range(LIBRARY_DISCS):
        tracks = 8 + disc % 13
        lengths = ["%d:%02d.%02d" % (2 + (disc + t) % 5, (disc * 7 + t * 13) % 60, (disc + t) % 75)
                   for t in range(tracks)]
        records.append({"title": "Artist %d / Album of the year %d" % (disc, 1950 + disc % 70),
                        "trackCount": tracks, "trackLengths": lengths,
                        "trackNames": ["Track name number %d" % (t + 1) for t in range(tracks)]})
    path = os.path.join(directory, "LIBRARY.CDS")
    subprocess.run([os.path.join(bin_dir, "vantr-library"), "import", path], input=json.dumps(records).encode(),
                   check=True)
    return path


def whole_process_seconds(command):
    started = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - started


def library_find(bin_dir, work):
    """Medians of `vantr-library find` of a disc the library does not know and of `cat` of the library."""
    directory = os.path.join(work, "library")
    os.makedirs(directory)
    path = write_library(bin_dir, directory)
    find = [os.path.join(bin_dir, "vantr-library"), "find", directory, "9:59.74", "9:59.73"]
    cat = ["cat", path]
    find_times, cat_times = [], []
    for _ in range(LIBRARY_RUNS):
        find_times.append(whole_process_seconds(find))
        cat_times.append(whole_process_seconds(cat))
    return statistics.median(find_times), statistics.median(cat_times), os.path.getsize(path)


def goal(value, limit):
    return "met" if value <= limit else "MISSED"


def inner(bin_dir, seconds):
    global RUNTIME, CACHE
    RUNTIME = tempfile.mkdtemp(prefix="vantr-bench-runtime-")
    CACHE = os.path.join(RUNTIME, "cache")
    work = tempfile.mkdtemp(prefix="vantr-bench-")
    try:
        directory = program_directory(bin_dir, work, "program")
        sim_start, image_start, empty = startup(bin_dir, directory)
        idle, idle_peak = quiet_run(directory, seconds, play=False)
        playing, playing_peak = quiet_run(directory, seconds, play=True)
        image, (image_peak, image_resident, image_proportional, parts) = image_run(directory, seconds)
        find, cat, library_bytes = library_find(bin_dir, work)
        empty_peak, empty_proportional = empty_window_memory(bin_dir)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(RUNTIME, ignore_errors=True)
    peak = max(idle_peak, playing_peak)
    print("session bus served:        %s" % ("yes" if os.environ.get("DBUS_SESSION_BUS_ADDRESS") else "no"))
    print("processor, no disc, %d s:   %.3f%% of one core  (goal below 0.2%%)" % (seconds, idle))
    print("processor, playing, %d s:   %.3f%% of one core  (goal below 0.2%%)" % (seconds, playing))
    for label, (percent, written), aim in zip(("stopped before playing", "playing", "paused after playing"),
                                              image, ("below 0.05%, 0 bytes", "below 1%", "below 0.05%, 0 bytes")):
        print("disc image, %s, %d s: %.3f%% of one core, %d bytes of sound written  (goal %s)"
              % (label, seconds, percent, written, aim))
    print("peak resident memory, simulated drive: %.1f MB" % (peak / 1024.0))
    print("peak resident memory, disc image playing: %.1f MB  (goal below %.1f MB) %s"
          % (image_peak / 1024.0, RESIDENT_GOAL_MB, goal(image_peak / 1024.0, RESIDENT_GOAL_MB)))
    print("proportional set size, disc image playing: %.1f MB (resident now %.1f MB)  (goal below %.1f MB) %s"
          % (image_proportional / 1024.0, image_resident / 1024.0, PROPORTIONAL_GOAL_MB,
             goal(image_proportional / 1024.0, PROPORTIONAL_GOAL_MB)))
    print("the empty SDL2 window beside it: peak resident %.1f MB, proportional %.1f MB"
          % (empty_peak / 1024.0, empty_proportional / 1024.0))
    print("  largest parts of the player's (resident / proportional kB):")
    for rss, pss, what in parts:
        print("    %6d %6d  %s" % (rss, pss, what))
    for label, player in (("simulated drive", sim_start), ("disc image", image_start)):
        ratio = player / empty
        print("start to first painted face, %s: %.1f ms; empty SDL2 window: %.1f ms; ratio %.2f  (goal within %.1f) %s"
              % (label, player * 1000, empty * 1000, ratio, STARTUP_GOAL, goal(ratio, STARTUP_GOAL)))
    ratio = find / cat
    print("vantr-library find, %d discs (%d bytes): %.2f ms; cat of the file: %.2f ms; ratio %.2f  (goal within %.1f) %s"
          % (LIBRARY_DISCS, library_bytes, find * 1000, cat * 1000, ratio, LIBRARY_GOAL, goal(ratio, LIBRARY_GOAL)))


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
