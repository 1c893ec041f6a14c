#!/usr/bin/env python3
"""What the accessibility tree costs the idle player.

usage: access_bench.py BIN_DIR [SECONDS]

Runs the player on Xvfb (the simulated drive, no disc playing) inside a
private session with at-spi2-core's bus launcher, and prints its processor
time over SECONDS (30 unless given) and its peak resident memory in three
runs: the session's accessibility off; on, with no screen reader; on, with a
screen reader's client (pyatspi) that has read the whole tree and listens to
the events a screen reader follows. Not a test: it only prints the figures.
Run it with the system's python3, which has pyatspi.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
import player_files  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench import peak_resident_kb, processor_seconds  # noqa: E402

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def gsettings(on):
    value = "true" if on else "false"
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", value], check=True)
    subprocess.run(["gsettings", "set", "org.gnome.desktop.a11y.applications", "screen-reader-enabled", value],
                   check=True)


def find_app():
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clear_cache()
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "Vantor CD":
            return app
    return None


def read_all(node):
    count = 1
    _ = (node.name, node.getRoleName(), node.getState())
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            count += read_all(child)
    return count


def run(bin_dir, work, name, on, client, seconds, display, runtime):
    gsettings(on)
    directory = player_files.program_directory(bin_dir, os.path.join(work, name), "[General]\nWelcomed=1\n")
    environment = player_files.desktop_environment(display, runtime, keep_bus=True)
    player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment, stderr=subprocess.DEVNULL)
    try:
        time.sleep(2)  # started and settled: the start is not what is measured here
        note = ""
        if client:
            from gi.repository import GLib
            import pyatspi
            ends = time.monotonic() + 20
            while find_app() is None and time.monotonic() < ends:
                time.sleep(0.1)
            app = find_app()
            if app is None:
                return print("%-34s the player never appeared" % name)
            from gi.repository import Atspi
            app.set_cache_mask(Atspi.Cache.NONE)
            note = " (%d objects read)" % read_all(app)
            heard = []
            pyatspi.Registry.registerEventListener(lambda e: heard.append(e.type), "object:state-changed",
                                                   "object:text-changed", "object:property-change", "focus:",
                                                   "window")
        start = processor_seconds(player.pid)
        began = time.monotonic()
        while time.monotonic() - began < seconds:
            if client:
                context = GLib.MainContext.default()
                while context.iteration(False):
                    pass
            time.sleep(0.1)
        used = processor_seconds(player.pid) - start
        print("%-34s %6.3f%% of one core, peak %5.1f MB%s" % (name, 100 * used / seconds,
                                                             peak_resident_kb(player.pid) / 1024, note))
    finally:
        player.terminate()
        player.wait(timeout=30)


def inner(bin_dir, seconds):
    work = os.path.join(os.environ.get("TMPDIR", "/tmp"), "vantr-access-bench-%d" % os.getpid())
    shutil.rmtree(work, ignore_errors=True)
    config = os.path.join(work, "config")
    runtime = os.path.join(work, "runtime")
    os.makedirs(config)
    os.makedirs(runtime, mode=0o700)
    os.environ.update(XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime, GSETTINGS_BACKEND="dconf")
    subprocess.run(["gdbus", "call", "--session", "-d", "org.freedesktop.DBus", "-o", "/org/freedesktop/DBus", "-m",
                    "org.freedesktop.DBus.UpdateActivationEnvironment",
                    "{'XDG_CONFIG_HOME': '%s', 'XDG_RUNTIME_DIR': '%s', 'GSETTINGS_BACKEND': 'dconf'}" %
                    (config, runtime)], check=True, capture_output=True)
    gsettings(False)
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], stderr=subprocess.DEVNULL)
    server, display = player_files.start_xvfb("1024x768x24")
    try:
        print("idle player, no disc playing, %d s each:" % seconds)
        run(bin_dir, work, "accessibility off", False, False, seconds, display, runtime)
        run(bin_dir, work, "on, no screen reader", True, False, seconds, display, runtime)
        run(bin_dir, work, "on, a screen reader's client", True, True, seconds, display, runtime)
    finally:
        launcher.terminate()
        server.terminate()
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: access_bench.py BIN_DIR [SECONDS]")
    seconds = int(sys.argv[2]) if len(sys.argv) == 3 else 30
    if os.environ.get("VANTR_ACCESS_BENCH_INNER") == "1":
        return inner(os.path.abspath(sys.argv[1]), seconds)
    for tool in ("Xvfb", "dbus-run-session", "gsettings", "gdbus"):
        if shutil.which(tool) is None:
            sys.exit("access_bench: %s is missing" % tool)
    environment = dict(os.environ, VANTR_ACCESS_BENCH_INNER="1")
    sys.exit(subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=environment).returncode)


if __name__ == "__main__":
    main()
