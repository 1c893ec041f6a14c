"""A stand-in for MusicBrainz and gnudb on 127.0.0.1, for the lookup tests.

usage: fake_server.py DIR
DIR/answers.json maps a key to a list of answers, handed out in turn (the
last one again once the list is used up):
  "mb:<discid>"             a MusicBrainz disc-ID request
  "query:<cddbid>"          a gnudb cddb query
  "read:<category>:<id>"    a gnudb cddb read
Each answer: {"status": 200, "body": "...", "headers": {...}, "stall": true}.
A stalled answer waits until the file DIR/release exists. Every request is
appended to DIR/requests.jsonl (key, path, user agent, wall time). The port
is printed on the first line of standard output once the server listens.
"""
import json
import os
import re
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DIRECTORY = sys.argv[1]
USER_AGENT = re.compile(r"^VantorCD/\S+ \( \S.* \)$")
lock = threading.Lock()
served = {}


def key_of(path):
    url = urllib.parse.urlsplit(path)
    if url.path.startswith("/ws/2/discid/"):
        return "mb:" + url.path[len("/ws/2/discid/"):]
    if url.path == "/~cddb/cddb.cgi":
        words = urllib.parse.parse_qs(url.query).get("cmd", [""])[0].split(" ")
        if words[:2] == ["cddb", "query"] and len(words) > 2:
            return "query:" + words[2]
        if words[:2] == ["cddb", "read"] and len(words) > 3:
            return "read:" + words[2] + ":" + words[3]
    return "unknown"


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        key = key_of(self.path)
        agent = self.headers.get("User-Agent", "")
        with lock:
            with open(os.path.join(DIRECTORY, "requests.jsonl"), "a") as log:
                log.write(json.dumps({"key": key, "path": self.path, "agent": agent, "time": time.time()}) + "\n")
            with open(os.path.join(DIRECTORY, "answers.json")) as f:
                answers = (json.load(f) or {}).get(key, [{"status": 404, "body": "{}"}])
            turn = served.get(key, 0)
            served[key] = turn + 1
        answer = answers[min(turn, len(answers) - 1)]
        if not USER_AGENT.match(agent):
            answer = {"status": 400, "body": "no proper User-Agent"}
        if answer.get("stall"):
            while not os.path.exists(os.path.join(DIRECTORY, "release")):
                time.sleep(0.02)
        body = answer.get("body", "").encode("utf-8")
        self.send_response(answer.get("status", 200))
        for name, value in answer.get("headers", {}).items():
            self.send_header(name, value)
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
