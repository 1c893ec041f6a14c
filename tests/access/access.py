#!/usr/bin/env python3
"""The player on the desktop's real accessibility stack, read as a screen
reader reads it.

The session (dbus-run-session) gets at-spi2-core's bus launcher; the
accessibility switch is the desktop's own (gsettings through dconf); the
client is pyatspi. The player runs on Xvfb at scale 2 with the simulated drive.

1. Started with accessibility off, the player has no connection on the
   accessibility bus; switched on while it runs, it connects and appears.
2. The tree: the application, the face's frame (active), its ten buttons
   named for what they do, at the face's scale, and its labels; the title's
   text is the whole title line.
3. Tab, Shift+Tab and Enter on the face: each move of its focus is a focus
   event on the button by name. Every face button is found by name and pressed through its action, and the
   engine's effect is seen in the tree (names, status, track, time) and in
   events (an announcement at a track change, a name change); the running
   time sends no event.
4. Setup and Program: dialogs with every control by class, label relations, the access
   letters out of the names; a field read and typed into through
   EditableText; Tab moves the focus and the focus events come, and a
   keystroke listener hears the keys; the
   dialog's own buttons press through their actions.
5. A second player's message box is an alert with its text, closed through
   its OK button.
6. A first run with accessibility on from the start: the welcome notice is a
   dialog with its text, closed through its OK button.

usage: access.py BIN_DIR WORK_DIR   (inside dbus-run-session)
Exits 77 (skipped) when the stack, pyatspi, Xvfb or xdotool is missing.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import player_files  # noqa: E402

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SCALE = 2


def skip(why):
    print("access: skipped, " + why)
    sys.exit(77)


try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
    import pyatspi
except (ImportError, ValueError):
    skip("pyatspi is missing")
for tool in ("Xvfb", "xdotool", "gsettings", "gdbus"):
    if shutil.which(tool) is None:
        skip(tool + " is missing")
if not os.path.exists(LAUNCHER):
    skip("at-spi2-core is missing")


def fail(why):
    print("access: FAIL: " + why, file=sys.stderr)
    sys.exit(1)


EVENTS = []


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, check, seconds=30):
    ends = time.monotonic() + seconds
    while True:
        pump()
        found = check()
        if found:
            return found
        if time.monotonic() > ends:
            fail("timed out waiting for " + what)
        time.sleep(0.05)


def run(*command, environment=None):
    result = subprocess.run(list(command), capture_output=True, timeout=20, env=environment)
    if result.returncode != 0:
        fail("%s failed: %s" % (" ".join(command), result.stderr.decode(errors="replace")))
    return result.stdout.decode(errors="replace").strip()


def gsettings(schema, key, value):
    run("gsettings", "set", schema, key, value)


def session_call(*args):
    return run("gdbus", "call", "--session", *args)


# ---- the tree, read afresh each time ------------------------------------------------


def fresh(app):
    """Every read goes to the player: libatspi 2.46 can hang on its cache of an
    application that has just come when no main loop runs."""
    app.set_cache_mask(Atspi.Cache.NONE)
    app.clear_cache()
    return app


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clear_cache()
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "Vantor CD":
            return fresh(app)
    return None


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def find(app, role, name=None, pattern=None):
    fresh(app)
    for node in walk(app):
        if node.getRoleName() != role:
            continue
        if name is not None and node.name != name:
            continue
        if pattern is not None and not re.match(pattern, node.name):
            continue
        return node
    return None


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def text_of(node):
    text = node.queryText()
    return text.getText(0, -1)


def face(app):
    return find(app, "frame", pattern=r"^Vantor CD - ")


def label_texts(app):
    frame = face(app)
    return [text_of(c) for c in frame if c.getRoleName() == "label"]


def press(node):
    action = node.queryAction()
    if action.nActions != 1 or action.getName(0) not in ("click", "toggle"):
        fail("%s has no single click action" % node.name)
    if not action.doAction(0):
        fail("the action of %s was refused" % node.name)


def on_event(event):
    EVENTS.append((event.type, event.source_name if hasattr(event, "source_name") else "",
                   event.source.name if event.source is not None else "", event.detail1, str(event.any_data)))


# ---- the scenario ------------------------------------------------------------------


def a11y_connections(pid):
    """The connections on the accessibility bus that the process `pid` holds."""
    address = session_call("-d", "org.a11y.Bus", "-o", "/org/a11y/bus", "-m", "org.a11y.Bus.GetAddress")
    address = re.search(r"'(.*)'", address).group(1)
    names = run("gdbus", "call", "--address", address, "-d", "org.freedesktop.DBus", "-o", "/org/freedesktop/DBus",
                "-m", "org.freedesktop.DBus.ListNames")
    held = 0
    for name in re.findall(r"':[0-9.]+'", names):
        # A name may have gone meanwhile (the asking connections of gdbus).
        owner = subprocess.run(["gdbus", "call", "--address", address, "-d", "org.freedesktop.DBus", "-o",
                                "/org/freedesktop/DBus", "-m", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                                name.strip("'")], capture_output=True, timeout=20).stdout.decode()
        if re.search(r"\b%d\b" % pid, owner):
            held += 1
    return held


def check_face(app):
    frame = face(app)
    if "active" not in states(frame):
        fail("the face is not the active frame: %s" % states(frame))
    names = [c.name for c in frame if c.getRoleName() == "push button"]
    expected = ["Play", "Stop", "Previous track", "Back 10 seconds", "Next track", "Forward 10 seconds", "Setup",
                "Track mode: normal", "Eject", "Time mode: track elapsed"]
    if names != expected:
        fail("face buttons %s, expected %s" % (names, expected))
    # Button 1 lies at (11, 93)-(57, 118) of the face, drawn at scale 2.
    play = find(app, "push button", "Play")
    frame_box = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    box = play.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    got = (box.x - frame_box.x, box.y - frame_box.y, box.width, box.height)
    if got != (11 * SCALE, 93 * SCALE, 46 * SCALE, 25 * SCALE):
        fail("the Play button's extents are %s" % (got,))
    if {"enabled", "focusable", "showing"} - states(play):
        fail("the Play button's states are %s" % states(play))
    title = text_of(find(app, "label", pattern=r"^UNKNOWN CD"))
    caption = frame.name[len("Vantor CD - "):]
    if title != caption:
        fail("the title reads %r, the caption %r" % (title, caption))


def status(app):
    return [t for t in label_texts(app) if t in ("Playing", "Paused", "Stopped", "No disc")]


def time_label(app):
    for t in label_texts(app):
        if t.startswith("Track time") or t.startswith("Disc time"):
            return t
    return ""


def seconds_of(readout):
    minutes, seconds = readout.rsplit(" ", 1)[1].split(":")
    return int(minutes) * 60 + int(seconds)


def press_face_buttons(app):
    """Each button by its name, its effect as the tree shows it."""
    press(find(app, "push button", "Play"))
    wait_for("playing", lambda: status(find_app()) == ["Playing"] and find(app, "push button", "Pause"))
    press(find(app, "push button", "Pause"))
    wait_for("paused", lambda: status(find_app()) == ["Paused"] and find(app, "push button", "Play"))
    press(find(app, "push button", "Next track"))
    wait_for("track 2", lambda: "Track 2" in label_texts(app))
    wait_for("the announcement of track 2",
             lambda: any(e[0] == "object:state-changed:showing" and e[3] == 1 and "Track 2" in e[2] for e in EVENTS))
    if not any(e[0] == "object:announcement" and "Track 2" in e[4] for e in EVENTS):
        fail("no announcement event for track 2: %s" % EVENTS)
    press(find(app, "push button", "Previous track"))
    wait_for("track 1", lambda: "Track 1" in label_texts(app))
    press(find(app, "push button", "Forward 10 seconds"))
    wait_for("ten seconds on", lambda: seconds_of(time_label(app)) >= 10)
    before = seconds_of(time_label(app))
    press(find(app, "push button", "Back 10 seconds"))
    wait_for("ten seconds back", lambda: seconds_of(time_label(app)) <= before - 9)
    press(find(app, "push button", "Track mode: normal"))
    wait_for("random order", lambda: find(app, "push button", "Track mode: random"))
    press(find(app, "push button", "Time mode: track elapsed"))
    wait_for("the remaining time", lambda: find(app, "push button", "Time mode: track remaining")
             and time_label(app).startswith("Track time remaining"))
    if not any(e[0] == "object:property-change:accessible-name" and e[2] == "Time mode: track remaining"
               for e in EVENTS):
        fail("no name change for the time mode button")
    press(find(app, "push button", "Stop"))
    wait_for("stopped", lambda: status(find_app()) == ["Stopped"])


def check_face_tab(app, display_env):
    """Tab and Shift+Tab move the face's own focus; each move is a focus event
    on the button by its name; Enter presses the focused button. The title
    window takes the keys while it stands: its Close button closes it."""
    title = find(app, "frame", "Vantor CD")
    if title is not None:
        press([c for c in title if c.getRoleName() == "push button" and c.name == "Close"][0])
        wait_for("the title window gone", lambda: find(find_app(), "frame", "Vantor CD") is None)
    EVENTS.clear()
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Vantor CD - ", "windowfocus", "--sync"],
                   env=display_env, capture_output=True, timeout=20)

    def focused_on(name):
        return lambda: any(e[0] == "object:state-changed:focused" and e[3] == 1 and e[2] == name for e in EVENTS) \
            and "focused" in states(find(app, "push button", name))

    subprocess.run(["xdotool", "key", "Tab"], env=display_env, check=True, timeout=20)
    wait_for("the focus on Play", focused_on("Play"))
    subprocess.run(["xdotool", "key", "Tab"], env=display_env, check=True, timeout=20)
    wait_for("the focus on the next in reading order", focused_on("Previous track"))
    EVENTS.clear()
    subprocess.run(["xdotool", "key", "shift+Tab"], env=display_env, check=True, timeout=20)
    wait_for("the focus back on Play", focused_on("Play"))
    if not any(e[0] == "focus:" and e[2] == "Play" for e in EVENTS):
        fail("no focus event for Play: %s" % EVENTS)
    subprocess.run(["xdotool", "key", "Return"], env=display_env, check=True, timeout=20)
    wait_for("playing from Enter", lambda: status(find_app()) == ["Playing"])
    press(find(app, "push button", "Stop"))
    wait_for("stopped", lambda: status(find_app()) == ["Stopped"])
    check_key_taken(app, display_env)


def check_key_taken(app, display_env):
    """A key the screen reader takes as its own command does not reach the
    player: a Tab taken leaves the focus on Play, and Enter plays."""
    taken = []

    def take(event):
        if event.type == pyatspi.KEY_PRESSED_EVENT and event.event_string == "Tab" and not taken:
            taken.append(event.event_string)
            return True
        return False

    kind = (pyatspi.KEY_PRESSED_EVENT,)
    pyatspi.Registry.registerKeystrokeListener(take, mask=pyatspi.allModifiers(), kind=kind, synchronous=True,
                                               preemptive=True)
    # The player waits for the answer, which this loop gives while xdotool runs.
    typing = subprocess.Popen(["xdotool", "key", "Tab"], env=display_env)
    wait_for("the Tab taken", lambda: taken and typing.poll() is not None)
    pyatspi.Registry.deregisterKeystrokeListener(take, mask=pyatspi.allModifiers(), kind=kind)
    subprocess.run(["xdotool", "key", "Return"], env=display_env, check=True, timeout=20)
    wait_for("playing from Enter on Play", lambda: status(find_app()) == ["Playing"])
    press(find(app, "push button", "Stop"))
    wait_for("stopped", lambda: status(find_app()) == ["Stopped"])


def check_quiet_time(app):
    """The readout runs and no event says so."""
    EVENTS.clear()
    press(find(app, "push button", "Play"))
    wait_for("playing", lambda: status(find_app()) == ["Playing"])
    start = time_label(app)
    wait_for("the time to run", lambda: time_label(app) != start, seconds=10)
    pump()
    if not EVENTS:
        fail("no events at all: the listener hears nothing")
    for event in EVENTS:
        if re.match(r"(Track|Disc) time", event[2]) or re.search(r"\d:\d\d", event[4]):
            fail("an event for the running time: %s" % (event,))


def check_setup(app, display_env):
    press(find(app, "push button", "Setup"))
    dialog = wait_for("the Setup dialog", lambda: find(find_app(), "dialog", "Setup"))
    wait_for("Setup active", lambda: "active" in states(find(app, "dialog", "Setup")))
    if "modal" not in states(dialog):
        fail("Setup is not modal: %s" % states(dialog))
    roles = sorted({c.getRoleName() for c in dialog})
    for role in ("check box", "entry", "label", "list", "panel", "push button"):
        if role not in roles:
            fail("Setup has no %s: %s" % (role, roles))
    names = [c.name for c in dialog]
    for name in ("Settings", "Autoplay CD's", "Always On Top", "Current CD", "Title/Artist:", "Track List:",
                 "Play Order", "OK", "Cancel"):
        if name not in names:
            fail("Setup has no %r: %s" % (name, names))
    if any("&" in n for n in names):
        fail("an access letter mark in a name: %s" % names)
    order = find(app, "push button", "Play Order")
    if not order.queryAction().getKeyBinding(0).startswith("<Alt>p"):
        fail("Play Order's key binding is %r" % order.queryAction().getKeyBinding(0))
    label = find(app, "label", "Title/Artist:")
    targets = [t for r in label.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABEL_FOR
               for t in [r.getTarget(i) for i in range(r.getNTargets())]]
    if len(targets) != 1 or targets[0].getRoleName() != "entry":
        fail("Title/Artist: labels %s" % targets)
    field = targets[0]
    back = [t for r in field.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for t in [r.getTarget(i) for i in range(r.getNTargets())]]
    if [b.name for b in back] != ["Title/Artist:"]:
        fail("the field is labelled by %s" % [b.name for b in back])
    if field.name != "Title/Artist:":
        fail("the field's name is %r" % field.name)
    before = text_of(field)
    editable = field.queryEditableText()
    if not editable.insertText(0, "Ab ", 3):
        fail("insertText refused")
    wait_for("the typed text", lambda: text_of(find(app, "entry", "Title/Artist:")) == "Ab " + before)
    if not editable.deleteText(0, 1):
        fail("deleteText refused")
    wait_for("the deleted text", lambda: text_of(find(app, "entry", "Title/Artist:")) == "b " + before)
    if not any(e[0] == "object:text-changed:insert" and e[4] == "Ab " for e in EVENTS):
        fail("no insert event: %s" % [e for e in EVENTS if "text" in e[0]])
    lists = [c for c in dialog if c.getRoleName() == "list"]
    tracks = lists[0]
    if tracks.childCount < 2 or tracks.getChildAtIndex(0).getRoleName() != "list item":
        fail("the track list has %d items" % tracks.childCount)
    selection = tracks.querySelection()
    if not selection.selectChild(1):
        fail("selectChild refused")
    wait_for("item 2 chosen", lambda: "selected" in states(find(app, "list").getChildAtIndex(1)))
    # Tab moves the dialog's focus; the focus events follow it.
    EVENTS.clear()
    keys = []
    pyatspi.Registry.registerKeystrokeListener(lambda e: keys.append((e.type, e.event_string, e.hw_code)) and False,
                                               mask=pyatspi.allModifiers(),
                                               kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                                               synchronous=True, preemptive=False)
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Setup$", "windowfocus", "--sync"],
                   env=display_env, capture_output=True, timeout=20)
    subprocess.run(["xdotool", "key", "--delay", "100", "Tab", "Tab"], env=display_env, check=True, timeout=20)
    wait_for("focus events on Tab", lambda: len([e for e in EVENTS if e[0] == "object:state-changed:focused"
                                                 and e[3] == 1]) >= 2)
    focused = [e for e in EVENTS if e[0] == "focus:"]
    if not focused:
        fail("no focus event: %s" % EVENTS)
    # The screen reader hears the keys too, with the X11 code of Tab.
    wait_for("the keys heard", lambda: len([k for k in keys if k[1] == "Tab" and k[2] == 23]) >= 4)
    check_program(app)
    press(find(app, "push button", "Cancel"))
    wait_for("Setup closed", lambda: find(find_app(), "dialog", "Setup") is None)
    wait_for("the face active again", lambda: "active" in states(face(find_app())))


def labelled(label):
    return [t.getRoleName() for r in label.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABEL_FOR
            for t in [r.getTarget(i) for i in range(r.getNTargets())]]


def check_program(app):
    """The Program dialog from Setup: its two lists named by their labels, its
    buttons; Cancel closes it and Setup is active again."""
    press(find(app, "push button", "Play Order"))
    dialog = wait_for("the Program dialog", lambda: find(find_app(), "dialog", "Program Track Order"))
    lists = [c for c in dialog if c.getRoleName() == "list"]
    if len(lists) != 2 or [c.name for c in lists] != ["Unused Tracks", "Programmed Tracks"]:
        fail("the Program dialog's lists: %s" % [c.name for c in lists])
    for name in ("Unused Tracks", "Programmed Tracks"):
        if labelled(find(app, "label", name)) != ["list"]:
            fail("%s labels %s" % (name, labelled(find(app, "label", name))))
    buttons = [c.name for c in dialog if c.getRoleName() == "push button"]
    if buttons != ["OK", "Cancel"]:
        fail("the Program dialog's buttons: %s" % buttons)
    cancel = [c for c in dialog if c.getRoleName() == "push button" and c.name == "Cancel"][0]
    press(cancel)
    wait_for("Program closed", lambda: find(find_app(), "dialog", "Program Track Order") is None)
    wait_for("Setup active again", lambda: "active" in states(find(find_app(), "dialog", "Setup")))


def check_second_instance(bin_dir, work, display, runtime):
    """A second player while the first runs: its message box is an alert
    whose text is read; OK through the tree ends it."""
    directory = player_files.program_directory(bin_dir, os.path.join(work, "second"), "[General]\nWelcomed=1\n")
    environment = player_files.desktop_environment(display, runtime, keep_bus=True)
    second = subprocess.Popen([os.path.join(directory, "vantr")], env=environment)
    try:
        def second_app():
            desktop = pyatspi.Registry.getDesktop(0)
            desktop.clear_cache()
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.get_process_id() == second.pid:
                    return fresh(app)
            return None
        alert = wait_for("the second player's box", lambda: second_app() and find(second_app(), "alert"))
        texts = [text_of(c) for c in alert if c.getRoleName() == "label"]
        if texts != ["This application is already running!"]:
            fail("the box reads %s" % texts)
        ok = [c for c in alert if c.getRoleName() == "push button" and c.name == "OK"][0]
        press(ok)
        second.wait(timeout=30)
        second = None
    finally:
        if second is not None:
            second.kill()


def check_welcome(bin_dir, work, display, runtime):
    """A first run with accessibility on: the welcome notice is a dialog whose
    text is read, and its OK button closes it; then the face comes."""
    directory = player_files.program_directory(bin_dir, os.path.join(work, "first-run"))
    environment = player_files.desktop_environment(display, runtime, keep_bus=True)
    player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment)
    try:
        app = wait_for("the first run on the accessibility bus", find_app)
        notice = wait_for("the welcome notice", lambda: find(app, "dialog", "Welcome to Vantor CD"))
        texts = [text_of(c) for c in notice if c.getRoleName() == "label"]
        if not any(t.startswith("Greetings.") for t in texts) or len(texts) != 7:
            fail("the welcome notice reads %s" % texts)
        ok = [c for c in notice if c.getRoleName() == "push button" and c.name == "OK"][0]
        press(ok)
        wait_for("the face after the notice", lambda: face(find_app()))
        player.send_signal(signal.SIGTERM)
        if player.wait(timeout=30) != 0:
            fail("the first run ended with %d" % player.returncode)
        player = None
    finally:
        if player is not None:
            player.kill()
    wait_for("the first run gone", lambda: find_app() is None)


def main():
    if len(sys.argv) != 3:
        fail("usage: access.py BIN_DIR WORK_DIR")
    bin_dir, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    config = os.path.join(work, "config")
    os.makedirs(config)
    # The launcher keeps its bus's socket in the runtime directory: one of the
    # test's own, apart from other sessions.
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    os.environ.update(XDG_CONFIG_HOME=config, GSETTINGS_BACKEND="dconf", XDG_RUNTIME_DIR=runtime)
    # The session's services (dconf among them) write the settings where the
    # test reads them.
    session_call("-d", "org.freedesktop.DBus", "-o", "/org/freedesktop/DBus", "-m",
                 "org.freedesktop.DBus.UpdateActivationEnvironment",
                 "{'XDG_CONFIG_HOME': '%s', 'XDG_RUNTIME_DIR': '%s', 'GSETTINGS_BACKEND': 'dconf'}" % (config, runtime))
    gsettings("org.gnome.desktop.interface", "toolkit-accessibility", "false")
    gsettings("org.gnome.desktop.a11y.applications", "screen-reader-enabled", "false")
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], stderr=subprocess.DEVNULL)
    server, display = player_files.start_xvfb("1024x768x24")
    player = None
    try:
        wait_for("the bus launcher", lambda: subprocess.run(
            ["gdbus", "call", "--session", "-d", "org.a11y.Bus", "-o", "/org/a11y/bus", "-m",
             "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0)
        directory = player_files.program_directory(bin_dir, os.path.join(work, "player"), "[General]\nWelcomed=1\n")
        environment = player_files.desktop_environment(display, runtime, keep_bus=True)
        environment.update(VANTR_SCALE=str(SCALE))
        environment.pop("AT_SPI_BUS_ADDRESS", None)
        player = subprocess.Popen([os.path.join(directory, "vantr")], env=environment)
        wait_for("the player on the session bus", lambda: "vantorcd" in session_call(
            "-d", "org.freedesktop.DBus", "-o", "/org/freedesktop/DBus", "-m", "org.freedesktop.DBus.ListNames"))
        if a11y_connections(player.pid) != 0 or find_app() is not None:
            fail("the player is on the accessibility bus while accessibility is off")

        # The desktop turns accessibility on, as its settings panel does.
        gsettings("org.gnome.desktop.interface", "toolkit-accessibility", "true")
        gsettings("org.gnome.desktop.a11y.applications", "screen-reader-enabled", "true")
        app = wait_for("the player on the accessibility bus", find_app)
        if app.getRoleName() != "application" or app.get_toolkit_name() != "Vantor CD":
            fail("the application is %s / %s" % (app.getRoleName(), app.get_toolkit_name()))
        pyatspi.Registry.registerEventListener(
            on_event, "object:state-changed:focused", "object:state-changed:showing", "object:text-changed",
            "object:property-change:accessible-name", "object:announcement", "focus:", "window:activate")
        wait_for("the face", lambda: face(find_app()))
        check_face(app)
        press_face_buttons(app)
        check_face_tab(app, dict(os.environ, DISPLAY=display))
        check_setup(app, dict(os.environ, DISPLAY=display))
        check_quiet_time(app)
        check_second_instance(bin_dir, work, display, runtime)
        press(find(app, "push button", "Eject"))
        wait_for("no disc", lambda: status(find_app()) == ["No disc"])
        player.send_signal(signal.SIGTERM)
        if player.wait(timeout=30) != 0:
            fail("the player ended with %d" % player.returncode)
        player = None
        wait_for("the player gone from the tree", lambda: find_app() is None)
        check_welcome(bin_dir, work, display, runtime)
    finally:
        if player is not None:
            player.kill()
        launcher.terminate()
        server.terminate()
    print("access: ok")


if __name__ == "__main__":
    main()
