#!/usr/bin/env python3
"""The cover, the release's IDs and the volume, as the desktop's media
controls see them, on a private session bus.

1. The headless player (the simulated drive's demo disc) names the disc from
   a stand-in MusicBrainz on 127.0.0.1 and fetches the release's front cover
   from a stand-in cover archive on the same server (through a redirect):
   mpris:artUrl is the file:// of the cached cover, announced in a
   PropertiesChanged; albumArtist, discNumber and the MusicBrainz IDs of the
   release, its artist and the track's recording are in the metadata; with
   [Desktop] Notify=1 the bubble of a track change carries the cover (needs
   python3-dbus and python3-gi, else that part is skipped).
2. `playerctl volume 0.5` is written to vantr.ini at once ([Playback]
   Volume=0.5) and read back by the next run of the player; a run that
   shows no cover never loads libjpeg.
3. On a real X display (Xvfb) with SDL's "disk" sound driver writing what
   would be heard into a FIFO, a disc image played after `playerctl volume
   0.25` is heard with every sample at a quarter (skipped without Xvfb).

usage: covers_volume.py BIN_DIR WORK_DIR   (run inside dbus-run-session)
Exits 77 (skipped) when playerctl or dbus-monitor is missing.
"""

import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import player_files  # noqa: E402

NAME = "org.mpris.MediaPlayer2.vantorcd"
RELEASE = "5b1f3e1a-2c9d-4e8f-9a7b-3d2c1b0a9f8e"
GROUP = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d"
ARTIST = "1f2e3d4c-5b6a-4978-8a9b-0c1d2e3f4a5b"


def recording(n):
    return "%08d-0000-4000-8000-000000000000" % n


fail, wait_for = player_files.checks("covers_volume")


def run(*command, environment=None):
    result = subprocess.run(list(command), capture_output=True, timeout=20, env=environment)
    return result.stdout.decode(errors="replace").strip()


def playerctl(*args, environment=None):
    return run("playerctl", "-p", "vantorcd", *args, environment=environment)


def small_jpeg():
    """The test JPEG of the C++ tests, read from its header."""
    with open(os.path.join(HERE, "..", "names", "CoverSamples.h")) as header:
        text = header.read()
    body = text[text.index("kSmallJpeg[] = {"):]
    return bytes(int(h, 16) for h in re.findall(r"0x([0-9a-f]{2})", body[:body.index("};")]))


def musicbrainz_answer():
    tracks = [{"id": "t%d" % n, "title": "Song %d" % n, "recording": {"id": recording(n), "title": "Song %d" % n}}
              for n in range(1, 7)]
    return json.dumps({"releases": [{
        "id": RELEASE, "title": "Far Shore", "release-group": {"id": GROUP},
        "artist-credit": [{"name": "Ana", "joinphrase": "", "artist": {"id": ARTIST}}],
        "media": [{"position": 1, "tracks": tracks[:1]}, {"position": 2, "tracks": tracks}]}]})


def start_server(directory, routes):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, "routes.json"), "w") as f:
        json.dump(routes, f)
    with open(os.path.join(directory, "front.jpg"), "wb") as f:
        f.write(small_jpeg())
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "..", "names", "cover_server.py"), directory],
                              stdout=subprocess.PIPE, text=True)
    return server, "http://127.0.0.1:" + server.stdout.readline().strip()


def on_bus(player):
    def check():
        if player.poll() is not None:
            fail("the player ended with %d before it was on the bus" % player.returncode)
        return NAME in run("busctl", "--user", "list", "--acquired")
    return check


def maps_jpeg(player):
    """Whether libjpeg is mapped into the player: it is loaded on first use."""
    with open("/proc/%d/maps" % player.pid) as maps:
        return "libjpeg" in maps.read()


def end(player):
    player.send_signal(signal.SIGTERM)
    if player.wait(timeout=20) != 0:
        fail("the player ended with %d on SIGTERM" % player.returncode)


def headless_environment(directory):
    runtime = os.path.join(directory, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    return dict(os.environ, VANTR_BACKEND="headless", VANTR_DRIVER="sim", XDG_RUNTIME_DIR=runtime,
                XDG_CACHE_HOME=os.path.join(directory, "cache"))


def notification_server():
    if subprocess.run(["/usr/bin/python3", "-c", "import dbus, gi"], capture_output=True).returncode != 0:
        print("covers_volume: the bubble's cover skipped, python3-dbus or python3-gi is missing")
        return None
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "notifications.py")], stdout=subprocess.PIPE,
                              text=True)
    if server.stdout.readline().strip() != "ready":
        fail("the notification stand-in did not start")
    return server


def cover_and_ids(bin_dir, work):
    directory = os.path.join(work, "cover")
    front = "/release/%s/front-500" % RELEASE
    server, address = start_server(os.path.join(work, "server"), {
        "*": {"status": 200, "body": musicbrainz_answer()},
        front: {"status": 307, "location": "/stored/front.jpg"},
        "/stored/front.jpg": {"status": 200, "file": "front.jpg"}})
    os.makedirs(os.path.join(directory, "nocddb"), exist_ok=True)
    settings = ("[General]\nWelcomed=1\n[Desktop]\nNotify=1\n[Lookup]\nMusicBrainz=1\nMusicBrainzServer=%s\n"
                "CoverArtServer=%s\nCddbDirectory=%s\n") % (address, address, os.path.join(directory, "nocddb"))
    player_files.program_directory(bin_dir, directory, settings)
    environment = headless_environment(directory)
    cached = os.path.join(directory, "cache", "vantor-cd", "covers", RELEASE + "-500.jpg")
    monitor = subprocess.Popen(["dbus-monitor", "--session", "member='PropertiesChanged'"], stdout=subprocess.PIPE,
                               text=True)
    bubbles = notification_server()
    player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment)
    try:
        wait_for("the player on the bus", on_bus(player))
        art = wait_for("mpris:artUrl", lambda: playerctl("metadata", "mpris:artUrl"))
        if art != "file://" + cached:
            fail("mpris:artUrl is %r, not the cached cover %s" % (art, cached))
        with open(cached, "rb") as f:
            if f.read() != small_jpeg():
                fail("the cached cover is not the picture the archive sent")
        if not maps_jpeg(player):
            fail("the JPEG cover was taken without libjpeg")
        expected = {"xesam:album": "Far Shore", "xesam:albumArtist": "Ana", "xesam:discNumber": "2",
                    "xesam:musicBrainzAlbumID": RELEASE, "xesam:musicBrainzArtistID": ARTIST,
                    "xesam:musicBrainzTrackID": recording(1), "xesam:title": "Song 1"}
        for key, value in expected.items():
            if playerctl("metadata", key) != value:
                fail("%s is %r, not %r" % (key, playerctl("metadata", key), value))
        if bubbles is not None:
            playerctl("play")
            wait_for("Playing", lambda: playerctl("status") == "Playing")
            playerctl("next")
            bubble = json.loads(bubbles.stdout.readline())
            if bubble["summary"] != "Song 2" or bubble["image"] != "file://" + cached:
                fail("the bubble of the track change does not show the cover: %s" % bubble)
            if playerctl("metadata", "xesam:musicBrainzTrackID") != recording(2):
                fail("the recording of track 2 is not its own")
        end(player)
    finally:
        if player.poll() is None:
            player.kill()
        if bubbles is not None:
            bubbles.terminate()
        server.terminate()
        time.sleep(0.3)
        monitor.terminate()
    seen = monitor.communicate(timeout=10)[0]
    if "mpris:artUrl" not in seen:
        fail("no PropertiesChanged carried mpris:artUrl")
    with open(os.path.join(work, "server", "requests.jsonl")) as log:
        paths = [json.loads(line)["path"] for line in log]
    if paths.count(front) != 1:
        fail("the cover was asked for %d times: %s" % (paths.count(front), paths))


def volume_lasts(bin_dir, work):
    directory = os.path.join(work, "volume")
    player_files.program_directory(bin_dir, directory, "[General]\nWelcomed=1\n")
    environment = headless_environment(directory)
    player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment)
    try:
        wait_for("the player on the bus", on_bus(player))
        if float(playerctl("volume")) != 1.0:
            fail("the first run's volume is %s, not 1" % playerctl("volume"))
        playerctl("volume", "0.5")
        wait_for("the volume at 0.5", lambda: float(playerctl("volume")) == 0.5)
        with open(os.path.join(directory, "vantr.ini")) as ini:
            if "[Playback]\nVolume=0.5" not in ini.read():
                fail("vantr.ini lacks Volume=0.5 while the player runs")
        playerctl("volume", "7")
        wait_for("the volume taken to 1", lambda: float(playerctl("volume")) == 1.0)
        playerctl("volume", "0.5")
        wait_for("the volume at 0.5 again", lambda: float(playerctl("volume")) == 0.5)
        end(player)
        player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment)
        wait_for("the second run on the bus", on_bus(player))
        if float(playerctl("volume")) != 0.5:
            fail("the second run's volume is %s, not 0.5" % playerctl("volume"))
        if maps_jpeg(player):
            fail("a run that shows no cover has loaded libjpeg")
        end(player)
    finally:
        if player.poll() is None:
            player.kill()


SECTORS = 150  # two seconds
SECTOR_BYTES = 2352


def image_bytes():
    """Samples that are never silent: the loudness of each can be checked."""
    samples = [((i * 7919) % 20000) + 1000 for i in range(SECTORS * SECTOR_BYTES // 2)]
    samples = [s if i % 3 else -s for i, s in enumerate(samples)]
    return struct.pack("<%dh" % len(samples), *samples), samples


def scaled(samples, gain):
    factor = round(gain * 32768)
    return [(s * factor + 16384) >> 15 for s in samples]


def heard_at_a_quarter(bin_dir, work):
    if shutil.which("Xvfb") is None:
        print("covers_volume: the heard volume skipped, Xvfb is missing")
        return
    directory = os.path.join(work, "heard")
    player_files.program_directory(bin_dir, directory, "[General]\nWelcomed=1\n")
    data, samples = image_bytes()
    with open(os.path.join(directory, "disc.bin"), "wb") as f:
        f.write(data)
    with open(os.path.join(directory, "disc.cue"), "w") as f:
        f.write('FILE "disc.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n')
    fifo = os.path.join(directory, "heard.raw")
    os.mkfifo(fifo)
    heard = bytearray()

    def collect():
        # Each opening of the sound device is one writer of the FIFO.
        while not stop.is_set():
            with open(fifo, "rb") as reader:
                while True:
                    chunk = reader.read(65536)
                    if not chunk:
                        break
                    heard.extend(chunk)

    stop = threading.Event()
    collector = threading.Thread(target=collect, daemon=True)
    collector.start()
    xvfb, display = player_files.start_xvfb()
    runtime = os.path.join(directory, "runtime")
    os.makedirs(runtime, mode=0o700)
    environment = player_files.desktop_environment(display, runtime, keep_bus=True)
    environment.update(VANTR_DRIVER="cdio", VANTR_CDROM=os.path.join(directory, "disc.cue"), SDL_AUDIODRIVER="disk",
                       SDL_DISKAUDIOFILE=fifo)
    player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment)
    try:
        wait_for("the player on the bus", on_bus(player))
        playerctl("volume", "0.25")
        wait_for("the volume at 0.25", lambda: float(playerctl("volume")) == 0.25)
        playerctl("play")
        wait_for("Playing", lambda: playerctl("status") == "Playing")
        wait_for("the end of the disc", lambda: playerctl("status") == "Stopped")
        end(player)
    finally:
        if player.poll() is None:
            player.kill()
        xvfb.terminate()
        stop.set()
        # A writer that opens and closes wakes a reader still waiting for one.
        try:
            os.close(os.open(fifo, os.O_WRONLY | os.O_NONBLOCK))
        except OSError:
            pass
        collector.join(timeout=10)
    count = len(heard) // 2
    got = [s for s in struct.unpack("<%dh" % count, bytes(heard[:count * 2])) if s != 0]
    want = [s for s in scaled(samples, 0.25) if s != 0]
    if got != want:
        first = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))
        fail("the disc was not heard at a quarter: %d samples heard, %d expected, first difference at %d"
             % (len(got), len(want), first))


def main():
    bin_dir, work = player_files.script_arguments("covers_volume", __doc__, ["playerctl", "busctl", "dbus-monitor"], bus=True)
    cover_and_ids(bin_dir, work)
    volume_lasts(bin_dir, work)
    heard_at_a_quarter(bin_dir, work)
    print("covers_volume: the cover, the release's IDs and the volume reach the desktop")


if __name__ == "__main__":
    main()
