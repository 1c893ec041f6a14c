#!/usr/bin/python3
"""A stand-in for the desktop's notification server on the session bus: each
Notify call is printed as one line of JSON (replaces_id, summary, body, icon,
the image-path hint) and
answered with the bubble's id, a new one unless an id is to be replaced.
Prints "ready" once it holds its name. Needs python3-dbus and python3-gi."""

import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib


class Server(dbus.service.Object):
    def __init__(self, connection):
        super().__init__(connection, "/org/freedesktop/Notifications")
        self.last = 0

    @dbus.service.method("org.freedesktop.Notifications", in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        print(json.dumps({"replaces": int(replaces), "summary": str(summary), "body": str(body), "icon": str(icon),
                          "image": str(hints.get("image-path", ""))}), flush=True)
        if replaces == 0:
            self.last += 1
            return self.last
        return replaces


def main():
    DBusGMainLoop(set_as_default=True)
    connection = dbus.SessionBus()
    name = dbus.service.BusName("org.freedesktop.Notifications", connection)
    server = Server(connection)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del name, server


if __name__ == "__main__":
    sys.exit(main())
