"""A stand-in for the cover archive (and MusicBrainz) on 127.0.0.1.

usage: cover_server.py DIR
DIR/routes.json maps a request's path (without its query) to an answer:
  {"status": 200, "file": "NAME"}      the bytes of DIR/NAME
  {"status": 200, "body": "text"}
  {"status": 307, "location": "/x"}    a redirect; a location starting with
                                       "/" is on this server
A path no route names gets 404, as does "*" when routes.json has it (the
answer of every path not named). Every request is appended to
DIR/requests.jsonl (path). The port is printed on the first line of
standard output once the server listens.
"""
import json
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DIRECTORY = sys.argv[1]
lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        with lock:
            with open(os.path.join(DIRECTORY, "requests.jsonl"), "a") as log:
                log.write(json.dumps({"path": self.path}) + "\n")
            with open(os.path.join(DIRECTORY, "routes.json")) as f:
                routes = json.load(f)
        answer = routes.get(path, routes.get("*", {"status": 404, "body": "not here"}))
        if "file" in answer:
            with open(os.path.join(DIRECTORY, answer["file"]), "rb") as f:
                body = f.read()
        else:
            body = answer.get("body", "").encode("utf-8")
        self.send_response(answer.get("status", 200))
        if "location" in answer:
            location = answer["location"]
            if location.startswith("/"):
                location = "http://127.0.0.1:%d%s" % (self.server.server_address[1], location)
            self.send_header("Location", location)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
