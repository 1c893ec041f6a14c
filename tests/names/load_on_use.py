#!/usr/bin/env python3
"""The online lookups' libraries are mapped into the player only once a lookup
goes online.

usage: load_on_use.py BIN_DIR WORK_DIR   (inside dbus-run-session)

The headless player plays the demo disc image, which its CD-Text names:
once the player is on the bus, libcurl is not in /proc/PID/maps and the
stand-in MusicBrainz on 127.0.0.1 heard nothing. The same disc without its
CD-Text is looked up there: once the request has come, libcurl is mapped.
Exits 77 (skipped) when busctl is missing.
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import player_files  # noqa: E402

NAME = "org.mpris.MediaPlayer2.vantorcd"
FAKE_SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_server.py")


fail, wait_for = player_files.checks("load_on_use")


def mapped(pid, library):
    with open("/proc/%d/maps" % pid) as maps:
        return any(os.path.basename(line.split()[-1]).startswith(library) for line in maps if "/" in line)


def write_images(bin_dir, directory):
    """demo.cue with its CD-Text, plain.cue the same disc without it (libcdio
    wants the data file named as the sheet)."""
    for name in ("demo.cue", "demo.bin"):
        shutil.copy2(os.path.join(bin_dir, name), directory)
    os.link(os.path.join(directory, "demo.bin"), os.path.join(directory, "plain.bin"))
    with open(os.path.join(directory, "demo.cue")) as cue:
        lines = [line.replace('"demo.bin"', '"plain.bin"') for line in cue
                 if line.split()[:1] not in (["TITLE"], ["PERFORMER"])]
    with open(os.path.join(directory, "plain.cue"), "w") as plain:
        plain.writelines(lines)


def metadata():
    return subprocess.run(["busctl", "--user", "get-property", NAME, "/org/mpris/MediaPlayer2",
                           "org.mpris.MediaPlayer2.Player", "Metadata"], capture_output=True, text=True).stdout


def start_player(directory, cue):
    runtime = os.path.join(directory, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    environment = dict(os.environ, VANTR_BACKEND="headless", VANTR_DRIVER="cdio",
                       VANTR_CDROM=os.path.join(directory, cue), XDG_RUNTIME_DIR=runtime,
                       XDG_CACHE_HOME=os.path.join(directory, "cache"), HOME=directory)
    return subprocess.Popen([os.path.join(directory, "vantr")], env=environment, stderr=subprocess.DEVNULL)


def on_bus(player):
    def check():
        if player.poll() is not None:
            fail("the player ended with %d before it was on the bus" % player.returncode)
        listed = subprocess.run(["busctl", "--user", "list", "--acquired"], capture_output=True, text=True)
        return NAME in listed.stdout
    return check


def stop(player):
    player.terminate()
    player.wait(timeout=20)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    if shutil.which("busctl") is None:
        print("load_on_use: busctl is missing", file=sys.stderr)
        sys.exit(77)
    bin_dir, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    server_directory = os.path.join(work, "server")
    os.makedirs(server_directory)
    with open(os.path.join(server_directory, "answers.json"), "w") as answers:
        answers.write("{}")
    server = subprocess.Popen([sys.executable, FAKE_SERVER, server_directory], stdout=subprocess.PIPE)
    try:
        port = int(server.stdout.readline())
        requests = os.path.join(server_directory, "requests.jsonl")
        # MusicBrainz on, the online features that do not name a disc off:
        # what is checked is the lookup alone.
        settings = ("[General]\nWelcomed=1\n[Lookup]\nMusicBrainz=1\nMusicBrainzServer=http://127.0.0.1:%d\n"
                    "CoverArt=0\nCddbDirectory=\n[Rip]\nAccurateRip=0\n" % port)
        directory = player_files.program_directory(bin_dir, os.path.join(work, "program"))
        with open(os.path.join(directory, "vantr.ini"), "w") as ini:
            ini.write(settings)
        write_images(bin_dir, directory)

        player = start_player(directory, "demo.cue")
        try:
            wait_for("the player on the bus", on_bus(player))
            wait_for("the CD-Text's names on the bus", lambda: "Morning Signal" in metadata())
            if mapped(player.pid, "libcurl"):
                fail("libcurl is mapped although the disc was named by its CD-Text")
            if os.path.exists(requests):
                fail("the disc named by its CD-Text was looked up online")
        finally:
            stop(player)

        player = start_player(directory, "plain.cue")
        try:
            wait_for("the lookup of the disc without CD-Text", lambda: os.path.exists(requests))
            if not mapped(player.pid, "libcurl"):
                fail("libcurl is not mapped after a lookup went online")
        finally:
            stop(player)
    finally:
        server.kill()
        server.wait()
    print("load_on_use: libcurl is mapped only once a lookup goes online")


if __name__ == "__main__":
    main()
