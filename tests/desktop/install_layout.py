#!/usr/bin/env python3
"""`cmake --install` of the player: the program, its libraries and its data
files together in <prefix>/lib/vantor-cd, a launcher in <prefix>/bin that
starts the player there, the desktop entry naming the launcher, the icon and
the disc image types it opens, and the icons at their sizes.

usage: install_layout.py CMAKE BUILD_DIR WORK_DIR
"""

import os
import shutil
import signal
import struct
import subprocess
import sys
import time

PROGRAM_FILES = ["vantr", "libpictload.so", "libglobalmem.so", "cd_img.dat", "cd_ttl.dat", "cdfont.fon"]


def fail(why):
    print("install: FAIL: " + why, file=sys.stderr)
    sys.exit(1)


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail(path + " is not a PNG")
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    entries = {}
    with open(path, encoding="utf-8") as entry:
        lines = [line.rstrip("\n") for line in entry]
    if not lines or lines[0] != "[Desktop Entry]":
        fail("the desktop entry does not start with its group")
    for line in lines[1:]:
        if line and not line.startswith("#"):
            key, _, value = line.partition("=")
            entries[key] = value
    return entries


def main():
    cmake, build, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    prefix = os.path.join(work, "prefix")
    subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True, capture_output=True)

    program = os.path.join(prefix, "lib", "vantor-cd")
    for name in PROGRAM_FILES:
        if not os.path.isfile(os.path.join(program, name)):
            fail("lib/vantor-cd/%s is missing" % name)
    launcher = os.path.join(prefix, "bin", "vantr")
    if not os.access(launcher, os.X_OK):
        fail("bin/vantr is not an executable launcher")

    entry = desktop_entry(os.path.join(prefix, "share", "applications", "vantor-cd.desktop"))
    # The file manager hands over what it opens as one URI a start, which the
    # player takes (a later start hands it to the player that runs).
    expected = {"Type": "Application", "Name": "Vantor CD", "Exec": launcher + " %u", "Icon": "vantr",
                "Terminal": "false"}
    for key, value in expected.items():
        if entry.get(key) != value:
            fail("desktop entry %s=%r, expected %r" % (key, entry.get(key), value))
    types = entry.get("MimeType", "").split(";")
    for needed in ["application/x-cue", "application/x-cdrdao-toc", "application/x-nrg", "x-content/audio-cdda"]:
        if needed not in types:
            fail("the desktop entry's MimeType lacks " + needed)

    for size in (16, 32, 48):
        icon = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", "vantr.png")
        if not os.path.isfile(icon):
            fail("the %d pixel icon is missing" % size)
        if png_size(icon) != (size, size):
            fail("the %d pixel icon is %dx%d" % ((size,) + png_size(icon)))

    # The launcher starts the installed player, which keeps its settings in
    # its own directory: headless and on the simulated drive it runs until it
    # is told to end, here by SIGTERM under its welcome notice, and ends with
    # status 0, having noted that the notice was shown.
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    # A runtime directory of its own keeps it apart from any other player of
    # the user (one instance a user may run), and it has no session bus.
    environment = dict(os.environ, VANTR_BACKEND="headless", VANTR_DRIVER="sim", XDG_RUNTIME_DIR=runtime)
    environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
    # No online names, none of the user's CDDB files: the test reaches out
    # nowhere. The welcome notice has not been shown yet.
    with open(os.path.join(program, "vantr.ini"), "w") as ini:
        ini.write("[Lookup]\nMusicBrainz=0\nCddbDirectory=\n")
    player = subprocess.Popen([launcher], env=environment, stderr=subprocess.PIPE)
    wait_for_signal_watch(player)
    player.send_signal(signal.SIGTERM)
    try:
        status = player.wait(timeout=60)
    except subprocess.TimeoutExpired:
        player.kill()
        fail("the launcher's player did not end on SIGTERM")
    if status != 0:
        fail("the launcher's player ended with %d: %s" % (status, player.stderr.read().decode(errors="replace")))
    if not os.path.isfile(os.path.join(program, "vantr.ini")):
        fail("the installed player kept no settings beside itself")
    with open(os.path.join(program, "vantr.ini"), "rb") as ini:
        if b"Welcomed=1" not in ini.read():
            fail("the installed player did not note its welcome notice")
    print("install: layout, entry, icons and launcher as expected")


def wait_for_signal_watch(player):
    """Waits until the player (after the launcher's exec) blocks SIGTERM: from
    then on the signal ends it through its own loop."""
    ends = time.monotonic() + 60
    while time.monotonic() < ends:
        try:
            with open("/proc/%d/status" % player.pid) as status:
                fields = dict(line.split(":", 1) for line in status if ":" in line)
            if fields.get("Name", "").strip() == "vantr" and int(fields["SigBlk"], 16) & (1 << (signal.SIGTERM - 1)):
                return
        except (OSError, ValueError, KeyError):
            pass
        if player.poll() is not None:
            fail("the launcher's player ended by itself with %d" % player.returncode)
        time.sleep(0.02)
    fail("the launcher's player never took SIGTERM")


if __name__ == "__main__":
    main()
