#!/usr/bin/env python3
"""The player says "verified" for the tracks of an image AccurateRip confirmed.

The headless player plays an image (written here, with one sample of track 2
changed) on a private session bus; the entry is served on 127.0.0.1 from the
unchanged audio. Once the check in the background has ended, the MPRIS
metadata of track 1 carries the comment "verified" and track 2's none. A
second start takes the answer from its cache: the service is not asked. The
same audio as one FLAC file with its own cue sheet is checked as well.

usage: verified.py BIN_DIR WORK_DIR   (run inside dbus-run-session)
Exits 77 (skipped) when playerctl, busctl or sox is missing.
"""

import os
import shutil
import signal
import subprocess
import sys
import threading
import time
from http.server import ThreadingHTTPServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import player_files  # noqa: E402
import rip_copy  # noqa: E402  (the image and the entry, reckoned plainly)

NAME = "org.mpris.MediaPlayer2.vantorcd"


fail, wait_for = player_files.checks("verified", seconds=60)


def playerctl(*args):
    result = subprocess.run(["playerctl", "-p", "vantorcd", *args], capture_output=True, text=True, timeout=20)
    return result.stdout.strip()


def start_player(directory, environment):
    player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment)
    wait_for("the player on the bus", lambda: player.poll() is None and NAME in subprocess.run(
        ["busctl", "--user", "list", "--acquired"], capture_output=True, text=True).stdout)
    return player


def stop_player(player):
    player.send_signal(signal.SIGTERM)
    try:
        player.wait(timeout=20)
    except subprocess.TimeoutExpired:
        player.kill()
        fail("the player did not end on SIGTERM")


def main():
    if [tool for tool in ("playerctl", "busctl", "sox") if shutil.which(tool) is None]:
        print("verified: skipped, playerctl, busctl or sox is missing")
        return 77
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        fail("run inside dbus-run-session")
    bin_dir, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    served = os.path.join(work, "served")
    os.makedirs(served)
    server = ThreadingHTTPServer(("127.0.0.1", 0),
                                 lambda *a, **k: rip_copy.Quiet(*a, directory=served, **k))
    threading.Thread(target=server.serve_forever, daemon=True).start()

    raw = os.path.join(work, "audio.raw")
    total = rip_copy.HIDDEN + sum(rip_copy.LENGTHS)
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", "-e", "signed-integer", "-L", "-t", "raw",
                    raw, "synth", str(total / 75), "sine", "300-900", "vol", "0.6"], check=True)
    audio = open(raw, "rb").read()
    starts = [rip_copy.HIDDEN + sum(rip_copy.LENGTHS[:i]) for i in range(len(rip_copy.LENGTHS))]
    ids = rip_copy.disc_ids(starts, total)
    sums = []
    for i in range(len(rip_copy.LENGTHS)):
        data = rip_copy.track_audio(audio, i)
        samples = rip_copy.struct.unpack("<%dI" % (len(data) // 4), data)
        sums.append(rip_copy.track_sums(samples, i == 0, i == len(rip_copy.LENGTHS) - 1)[0])
    path = os.path.join(served, rip_copy.entry_path(ids))
    os.makedirs(os.path.dirname(path))
    with open(path, "wb") as f:
        f.write(rip_copy.entry_bytes(ids, sums, [4, 4, 4]))
    changed = bytearray(audio)
    changed[(starts[1] + 10) * rip_copy.SECTOR] ^= 1
    image = rip_copy.write_image(os.path.join(work, "disc"), "disc", bytes(changed))

    directory = player_files.program_directory(bin_dir, os.path.join(work, "program"))
    with open(os.path.join(directory, "vantr.ini"), "w") as ini:
        ini.write("[General]\nWelcomed=1\n[Lookup]\nMusicBrainz=0\nCddbDirectory=\n"
                  "[Rip]\nAccurateRipServer=http://127.0.0.1:%d\n" % server.server_address[1])
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    environment = dict(os.environ, VANTR_BACKEND="headless", VANTR_DRIVER="cdio", VANTR_CDROM=image,
                       XDG_RUNTIME_DIR=runtime, HOME=work, XDG_CACHE_HOME=os.path.join(work, "cache"))
    player = start_player(directory, environment)
    try:
        wait_for("track 1 verified", lambda: playerctl("metadata", "xesam:comment") == "verified")
        playerctl("next")
        wait_for("track 2", lambda: playerctl("metadata", "xesam:trackNumber") == "2")
        if playerctl("metadata", "xesam:comment") != "":
            fail("track 2, changed, is said to be verified")
    finally:
        stop_player(player)
    asked = len(rip_copy.Quiet.requests)
    if asked != 1:
        fail("the service was asked %d times" % asked)
    player = start_player(directory, environment)
    try:
        wait_for("track 1 verified again", lambda: playerctl("metadata", "xesam:comment") == "verified")
    finally:
        stop_player(player)
    if len(rip_copy.Quiet.requests) != asked:
        fail("the second start asked the service again")
    # The same disc as one FLAC file with its own cue sheet is checked too.
    if shutil.which("flac") and shutil.which("metaflac"):
        flac = os.path.join(work, "disc", "disc.flac")
        with open(raw, "wb") as f:
            f.write(bytes(changed))
        subprocess.run(["flac", "-s", "-f", "--force-raw-format", "--endian=little", "--sign=signed", "--channels=2",
                        "--bps=16", "--sample-rate=44100", "-o", flac, raw], check=True)
        subprocess.run(["metaflac", "--import-cuesheet-from=" + image, flac], check=True)
        player = start_player(directory, dict(environment, VANTR_CDROM=flac))
        try:
            wait_for("track 1 of the FLAC file verified", lambda: playerctl("metadata", "xesam:comment") == "verified")
            playerctl("next")
            wait_for("track 2 of the FLAC file", lambda: playerctl("metadata", "xesam:trackNumber") == "2")
            if playerctl("metadata", "xesam:comment") != "":
                fail("track 2 of the FLAC file, changed, is said to be verified")
        finally:
            stop_player(player)
    server.shutdown()
    print("verified: the player says verified for the tracks AccurateRip confirmed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
