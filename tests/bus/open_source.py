#!/usr/bin/env python3
"""Opening a source while the player runs, on a private session bus.

The headless player on the real libcdio driver, started with a disc image on
its command line (which wins over VANTR_CDROM):
1. SupportedUriSchemes and SupportedMimeTypes name what it opens;
2. `playerctl open PATH` of an image in a folder whose name needs
   percent-escapes changes the disc: one announcement shows no track (the
   drive stood empty for a poll), then the new disc's tracks;
3. OpenUri refuses another scheme, another computer's file and a missing
   file with an error, and the disc stays;
4. a second `vantr SOURCE` (a relative path) hands the source over and ends
   with 0; one with a missing file ends with 1 and says why; one without a
   source is the one-instance message and ends with 1;
5. SIGTERM ends the player with 0.

usage: open_source.py BIN_DIR WORK_DIR   (run inside dbus-run-session)
Exits 77 (skipped) when playerctl, busctl or dbus-monitor is missing.
"""

import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import player_files  # noqa: E402

NAME = "org.mpris.MediaPlayer2.vantorcd"
PATH = "/org/mpris/MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"


fail, wait_for = player_files.checks("open_source")


def run(*command, cwd=None, env=None):
    return subprocess.run(list(command), capture_output=True, text=True, timeout=30, cwd=cwd, env=env)


def track_id():
    return run("playerctl", "-p", "vantorcd", "metadata", "mpris:trackid").stdout.strip()


def open_uri(uri):
    return run("busctl", "--user", "call", NAME, PATH, PLAYER, "OpenUri", "s", uri)


def write_images(bin_dir, folder):
    """The demo disc (five tracks) and a disc of two tracks over the same
    audio. libcdio takes the audio of NAME.cue from NAME.bin."""
    os.makedirs(folder)
    shutil.copy2(os.path.join(bin_dir, "demo.cue"), folder)
    shutil.copy2(os.path.join(bin_dir, "demo.bin"), folder)
    shutil.copy2(os.path.join(bin_dir, "demo.bin"), os.path.join(folder, "two tracks.bin"))
    with open(os.path.join(folder, "two tracks.cue"), "w") as sheet:
        sheet.write('FILE "two tracks.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n'
                    '  TRACK 02 AUDIO\n    INDEX 01 00:21:44\n')


def main():
    bin_dir, work = player_files.script_arguments("open_source", __doc__, ["playerctl", "busctl", "dbus-monitor"], bus=True)
    directory = player_files.program_directory(bin_dir, os.path.join(work, "program"), "[General]\nWelcomed=1\n")
    images = os.path.join(work, "disc images \u00e9")
    write_images(bin_dir, images)
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    environment = dict(os.environ, VANTR_BACKEND="headless", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=runtime,
                       VANTR_CDROM=os.path.join(work, "not-this.cue"))
    environment.pop("VANTR_DRIVER", None)
    program = os.path.join(directory, "vantr")

    player = subprocess.Popen([program, os.path.join(images, "demo.cue")], env=environment,
                              stderr=subprocess.PIPE, text=True)
    monitor = None
    try:
        wait_for("the player's name on the bus",
                 lambda: player.poll() is None and NAME in run("busctl", "--user", "list", "--acquired").stdout)
        wait_for("the demo disc from the command line", lambda: "/disc_5_" in track_id())
        schemes = run("busctl", "--user", "get-property", NAME, PATH, "org.mpris.MediaPlayer2",
                      "SupportedUriSchemes").stdout.strip()
        if schemes != 'as 2 "file" "cdda"':
            fail("SupportedUriSchemes is %r" % schemes)
        types = run("busctl", "--user", "get-property", NAME, PATH, "org.mpris.MediaPlayer2",
                    "SupportedMimeTypes").stdout
        for needed in ["application/x-cue", "application/x-cdrdao-toc"]:
            if needed not in types:
                fail("SupportedMimeTypes lacks %s: %s" % (needed, types))

        monitor = subprocess.Popen(["dbus-monitor", "--session", "member='PropertiesChanged'"],
                                   stdout=subprocess.PIPE, text=True)
        # The bus tells a connection that becomes a monitor that it lost its
        # name: from then on the monitor sees every change.
        for line in monitor.stdout:
            if "member=NameLost" in line:
                break
        opened = run("playerctl", "-p", "vantorcd", "open", os.path.join(images, "two tracks.cue"))
        if opened.returncode != 0:
            fail("playerctl open failed: " + opened.stderr)
        wait_for("the disc of two tracks", lambda: "/disc_2_" in track_id())

        refusals = [("http://example.org/a.cue", "http"), ("file://elsewhere/a.cue", "elsewhere"),
                    ("file://" + os.path.join(work, "missing.cue"), "no such file")]
        for uri, reason in refusals:
            refused = open_uri(uri)
            if refused.returncode == 0 or reason not in refused.stderr:
                fail("OpenUri %s was not refused with %r: %r" % (uri, reason, refused.stderr))
        if "/disc_2_" not in track_id():
            fail("a refused source changed the disc")

        second = run(program, "demo.cue", cwd=images, env=environment)
        if second.returncode != 0:
            fail("a second vantr with a source ended with %d: %s" % (second.returncode, second.stderr))
        wait_for("the demo disc handed over", lambda: "/disc_5_" in track_id())
        missing_file = run(program, "missing.cue", cwd=images, env=environment)
        if missing_file.returncode != 1 or "cannot open" not in missing_file.stderr:
            fail("a second vantr with a missing file: %d %r" % (missing_file.returncode, missing_file.stderr))
        alone = run(program, env=environment)
        if alone.returncode != 1 or "already running" not in alone.stderr:
            fail("a second vantr without a source: %d %r" % (alone.returncode, alone.stderr))

        player.send_signal(signal.SIGTERM)
        if player.wait(timeout=20) != 0:
            fail("vantr ended with %d on SIGTERM" % player.returncode)
    finally:
        if player.poll() is None:
            player.kill()
        if monitor is not None:
            monitor.terminate()
    seen = monitor.communicate(timeout=10)[0]
    empty = seen.find("TrackList/NoTrack")
    if empty < 0 or empty > seen.find("/disc_2_"):
        fail("no announcement of an empty drive came before the new disc:\n" + seen)
    print("open_source: the command line, playerctl open and a second start open disc images")


if __name__ == "__main__":
    main()
