"""What the tests that start the real player share: the program directory it
runs from, an X display of its own for the desktop tests, and the way a test
script fails and waits."""

import os
import shutil
import subprocess
import sys
import time

# The player and the files it keeps beside itself.
PROGRAM_FILES = ["vantr", "libpictload.so", "libglobalmem.so", "cd_img.dat", "cd_ttl.dat", "cdfont.fon"]

# The tests never reach out: no online names or covers, none of the user's
# CDDB files, no AccurateRip check of an image being played.
QUIET_SETTINGS = "[Lookup]\nMusicBrainz=0\nCoverArt=0\nCddbDirectory=\n[Rip]\nAccurateRip=0\n"

# The leak inside the desktop's bus library at exit, known and left to it.
LEAK_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop", "lsan.supp")


def program_directory(bin_dir, directory, settings="", extra_files=()):
    """Makes `directory` a program directory of the player built in `bin_dir`
    (with `extra_files` of the build beside it), its vantr.ini holding
    `settings` and the quiet lookup settings. Returns the directory."""
    os.makedirs(directory, exist_ok=True)
    for name in PROGRAM_FILES + list(extra_files):
        shutil.copy2(os.path.join(bin_dir, name), directory)
    with open(os.path.join(directory, "vantr.ini"), "w") as ini:
        ini.write(settings + QUIET_SETTINGS)
    return directory


def script_arguments(script, usage, tools, bus=False):
    """The BIN_DIR and WORK_DIR of the test script `script`, run as
    `script BIN_DIR WORK_DIR`, both absolute, WORK_DIR made anew and empty.
    Without them the script ends with its `usage` (2); it is skipped (77)
    when one of `tools` is missing, and fails when `bus` asks for a session
    bus that is not there."""
    if len(sys.argv) != 3:
        print(usage, file=sys.stderr)
        sys.exit(2)
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print("%s: skipped, missing %s" % (script, " ".join(missing)))
        sys.exit(77)
    if bus and not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("%s: FAIL: run inside dbus-run-session" % script, file=sys.stderr)
        sys.exit(1)
    bin_dir, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    return bin_dir, work


def start_xvfb(screen="800x600x24"):
    """Starts an X server on a display number of its own choosing, told
    through a pipe. Returns the server process and the display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
                              pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as told:
        display = ":" + told.readline().strip()
    return server, display


def desktop_environment(display, runtime, keep_bus):
    """The environment of the player on that display with the simulated drive
    and no sound, in a runtime directory of its own (one instance a user may
    run, and other tests run players too); without the session bus unless
    `keep_bus`."""
    environment = dict(os.environ, DISPLAY=display, VANTR_DRIVER="sim", SDL_AUDIODRIVER="dummy",
                       XDG_RUNTIME_DIR=runtime, LSAN_OPTIONS="suppressions=" + LEAK_SUPPRESSIONS)
    for name in ("VANTR_BACKEND", "WAYLAND_DISPLAY") + (() if keep_bus else ("DBUS_SESSION_BUS_ADDRESS",)):
        environment.pop(name, None)
    return environment


def checks(script, seconds=30):
    """The `fail` and `wait_for` of the test script named `script`. fail(why)
    says "SCRIPT: FAIL: why" on standard error and ends the script with 1;
    wait_for(what, check, seconds) calls check until it gives something true
    (returned) and fails when that takes longer than `seconds`."""

    def fail(why):
        print("%s: FAIL: %s" % (script, why), file=sys.stderr)
        sys.exit(1)

    def wait_for(what, check, seconds=seconds):
        ends = time.monotonic() + seconds
        while True:
            found = check()
            if found:
                return found
            if time.monotonic() > ends:
                fail("timed out waiting for " + what)
            time.sleep(0.05)

    return fail, wait_for
