#!/usr/bin/env python3
"""Copies of a disc image checked against an AccurateRip entry served on 127.0.0.1.

The image is written here: audio from sox as raw CD samples and a cue sheet
with CD-Text, a catalogue number, ISRCs, a gap and a hidden track before
track 1. The entry is made here from the same audio by a plain reckoning of
the checksums and the disc's identifiers, written apart from the program's.

1. verify: every track matched with the entry's confidences; asked again, the
   entry comes from the cache; one sample changed: that track alone is not
   matched; a disc the service does not know: not in database (and the 404
   is cached); a file that is no image: exit 2.
2. The image shifted by 37 samples: not matched; rip --find-offset finds 37.
3. rip: FLAC files that decode to the image's exact samples, with their tags
   and the cover beside the image; the hidden track in its own file; the
   copy's cue sheet lays the files out as the disc was; the log.
4. An interrupted rip (a file missing, a partial one left) run again makes
   only what is missing.
5. rip --image: one file whose cue sheet block and samples are the disc's.

usage: rip_copy.py BIN_DIR WORK_DIR     Exits 77 (skipped) without sox, flac or metaflac.
"""

import json
import os
import shutil
import struct
import subprocess
import sys
import threading
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

BIN, WORK = sys.argv[1], sys.argv[2]
TOOL = os.path.join(BIN, "vantr-library")
SECTOR = 2352
SAMPLES = 588
# Sectors: the hidden track, then three tracks; track 3 has a gap of 75
# sectors before it (INDEX 00), which belongs to the end of track 2.
HIDDEN, LENGTHS, GAP = 75, [600, 450, 525], 75
TITLES = ["Opening: Light", "Second? <Song>", "Three/Four"]
ISRCS = ["USXYZ2400001", "", "USXYZ2400003"]
# A 1x1 PNG.
COVER = bytes.fromhex(
    "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
    "1f15c4890000000d49444154789c6360f8cf00000301010018dd8db00000000049454e44ae426082")

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, file=sys.stderr)


def run(*arguments, env=None):
    return subprocess.run([TOOL, *arguments], capture_output=True, text=True, env=env, timeout=300)


def cue_time(sectors):
    return "%02d:%02d:%02d" % (sectors // 4500, sectors // 75 % 60, sectors % 75)


# --- the reckoning, plainly ------------------------------------------------

def track_sums(samples, first, last):
    v1 = v2 = 0
    n = len(samples)
    for i, sample in enumerate(samples):
        multiplier = i + 1
        if first and multiplier < 5 * SAMPLES:
            continue
        if last and multiplier > n - 5 * SAMPLES:
            continue
        product = sample * multiplier
        v1 = (v1 + product) & 0xffffffff
        v2 = (v2 + (product & 0xffffffff) + (product >> 32)) & 0xffffffff
    return v1, v2


def disc_ids(starts, leadout):
    id1 = sum(starts) + leadout
    id2 = sum(max(s, 1) * (i + 1) for i, s in enumerate(starts)) + leadout * (len(starts) + 1)
    digits = sum(sum(int(d) for d in str((s + 150) // 75)) for s in starts)
    seconds = (leadout + 150) // 75 - (starts[0] + 150) // 75
    cddb = (digits % 255) << 24 | seconds << 8 | len(starts)
    return len(starts), id1 & 0xffffffff, id2 & 0xffffffff, cddb


def entry_path(ids):
    id1 = "%08x" % ids[1]
    return "accuraterip/%s/%s/%s/dBAR-%03d-%08x-%08x-%08x.bin" % (id1[7], id1[6], id1[5], *ids)


def entry_bytes(ids, checksums, confidences):
    data = struct.pack("<BIII", *ids)
    for (crc, confidence) in zip(checksums, confidences):
        data += struct.pack("<BII", confidence, crc, 0)
    return data


# --- the image --------------------------------------------------------------

def write_image(folder, name, audio):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".bin"), "wb") as f:
        f.write(audio)
    lines = ['CATALOG 0123456789012', 'PERFORMER "The Test Band"', 'TITLE "Rip: A/B Test"',
             'FILE "%s.bin" BINARY' % name]
    at = HIDDEN
    for number, length in enumerate(LENGTHS, start=1):
        lines += ["  TRACK %02d AUDIO" % number, '    TITLE "%s"' % TITLES[number - 1],
                  '    PERFORMER "The Test Band"']
        if ISRCS[number - 1]:
            lines.append("    ISRC " + ISRCS[number - 1])
        if number == 1:
            lines.append("    INDEX 00 00:00:00")
        if number == 3:
            lines.append("    INDEX 00 " + cue_time(at - GAP))
        lines.append("    INDEX 01 " + cue_time(at))
        at += length
    with open(os.path.join(folder, name + ".cue"), "w") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(folder, "cover.png"), "wb") as f:
        f.write(COVER)
    return os.path.join(folder, name + ".cue")


def track_audio(audio, index):
    start = (HIDDEN + sum(LENGTHS[:index])) * SECTOR
    return audio[start:start + LENGTHS[index] * SECTOR]


class Quiet(SimpleHTTPRequestHandler):
    requests = []

    def log_message(self, *args):
        pass

    def do_GET(self):
        Quiet.requests.append((self.path, self.headers.get("User-Agent", "")))
        super().do_GET()


def main():
    for program in ("sox", "flac", "metaflac"):
        if shutil.which(program) is None:
            print(program, "is missing: skipped", file=sys.stderr)
            return 77
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    served = os.path.join(WORK, "served")
    os.makedirs(served)
    server = ThreadingHTTPServer(("127.0.0.1", 0), lambda *a, **k: Quiet(*a, directory=served, **k))
    threading.Thread(target=server.serve_forever, daemon=True).start()

    env = dict(os.environ, HOME=WORK, XDG_CACHE_HOME=os.path.join(WORK, "cache"))
    env.pop("VANTR_CDROM", None)
    program_dir = os.path.join(WORK, "program")
    os.makedirs(program_dir)
    with open(os.path.join(program_dir, "vantr.ini"), "w") as f:
        f.write("[Lookup]\nMusicBrainz=0\n[Rip]\nAccurateRipServer=http://127.0.0.1:%d\nDirectory=%s\n"
                % (server.server_address[1], os.path.join(WORK, "Music")))
    tool = lambda *a: run(*a[:1], "--dir", program_dir, *a[1:], env=env)

    raw = os.path.join(WORK, "audio.raw")
    total = HIDDEN + sum(LENGTHS)
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", "-e", "signed-integer", "-L", "-t", "raw",
                    raw, "synth", str(total / 75), "sine", "300-900", "sine", "450-200", "vol", "0.6"], check=True)
    audio = open(raw, "rb").read()
    check(len(audio) == total * SECTOR, "sox wrote %d bytes" % len(audio))
    image = write_image(os.path.join(WORK, "disc"), "disc", audio)

    starts = [HIDDEN + sum(LENGTHS[:i]) for i in range(len(LENGTHS))]
    ids = disc_ids(starts, total)
    sums = []
    for i in range(len(LENGTHS)):
        data = track_audio(audio, i)
        samples = struct.unpack("<%dI" % (len(data) // 4), data)
        sums.append(track_sums(samples, i == 0, i == len(LENGTHS) - 1))
    entry = entry_bytes(ids, [s[0] for s in sums], [7, 5, 3]) + entry_bytes(ids, [s[1] for s in sums], [2, 0, 4])
    os.makedirs(os.path.dirname(os.path.join(served, entry_path(ids))), exist_ok=True)
    with open(os.path.join(served, entry_path(ids)), "wb") as f:
        f.write(entry)

    # 1. verify
    result = tool("verify", image)
    check(result.returncode == 0, "verify of the exact image exits 0: %d %s" % (result.returncode, result.stderr))
    report = json.loads(result.stdout)
    check(report["accuraterip"]["id"] == "%03d-%08x-%08x-%08x" % ids, "disc id " + report["accuraterip"]["id"])
    check(report["accuraterip"]["url"].endswith("/" + entry_path(ids)), "url " + report["accuraterip"]["url"])
    expected_confidence = [{"v1": 7, "v2": 2}, {"v1": 5, "v2": None}, {"v1": 3, "v2": 4}]
    for i, track in enumerate(report["tracks"]):
        check(track["number"] == i + 1 and track["result"] == "matched", "track %d matched: %s" % (i + 1, track))
        check(track["v1"] == "%08x" % sums[i][0] and track["v2"] == "%08x" % sums[i][1], "track %d sums" % (i + 1))
        check(track["confidence"] == expected_confidence[i], "track %d confidence %s" % (i + 1, track["confidence"]))
    check(len(Quiet.requests) == 1 and Quiet.requests[0][1].startswith("VantorCD/"),
          "one request with the player's User-Agent: %s" % Quiet.requests)
    check(tool("verify", image).returncode == 0 and len(Quiet.requests) == 1, "the entry comes from the cache")

    changed = bytearray(audio)
    at = (starts[1] + 100) * SECTOR + 8
    changed[at] ^= 1
    changed_image = write_image(os.path.join(WORK, "changed"), "changed", bytes(changed))
    result = tool("verify", changed_image)
    report = json.loads(result.stdout)
    check(result.returncode == 1, "verify of a changed sample exits 1")
    check([t["result"] for t in report["tracks"]] == ["matched", "not matched", "matched"],
          "only the changed track is not matched: %s" % report["tracks"])

    other = bytearray(audio[:-SECTOR * 75])
    unknown = write_image(os.path.join(WORK, "unknown"), "unknown", bytes(other))
    for attempt in range(2):
        result = tool("verify", unknown)
        check(result.returncode == 1, "an unknown disc exits 1")
        check(all(t["result"] == "not in database" for t in json.loads(result.stdout)["tracks"]),
              "an unknown disc is not in database")
    check(len(Quiet.requests) == 2, "the 404 is cached: %d requests" % len(Quiet.requests))
    broken = os.path.join(WORK, "broken.cue")
    with open(broken, "w") as f:
        f.write("FILE \"nothing.bin\" BINARY\n  TRACK 01 AUDIO\n")
    result = tool("verify", broken)
    check(result.returncode == 2 and result.stderr.strip() != "", "an image that cannot be read exits 2")

    # 2. a shifted offset
    shifted = bytes(37 * 4) + audio[:-37 * 4]
    shifted_image = write_image(os.path.join(WORK, "shifted"), "shifted", shifted)
    result = tool("verify", shifted_image)
    check(result.returncode == 1 and all(t["result"] == "not matched" for t in json.loads(result.stdout)["tracks"]),
          "the shifted image matches nothing")
    result = tool("rip", "--find-offset", shifted_image)
    check(result.returncode == 0 and json.loads(result.stdout) == {"offset": 37, "matched": [1, 2, 3]},
          "find-offset: %s %s" % (result.stdout, result.stderr))

    # 3. rip
    result = tool("rip", image)
    check(result.returncode == 0, "rip exits 0: %s" % result.stderr)
    folder = os.path.join(WORK, "Music", "The Test Band - Rip_ A_B Test")
    check(result.stdout.strip() == folder, "the copy's folder: " + result.stdout)
    names = ["01 - Opening_ Light.flac", "02 - Second_ _Song_.flac", "03 - Three_Four.flac"]
    check(sorted(f for f in os.listdir(folder) if not f.startswith(".")) ==
          sorted(["00 - Hidden track.flac", *names, "The Test Band - Rip_ A_B Test.cue",
                  "The Test Band - Rip_ A_B Test.log"]), "files: %s" % os.listdir(folder))

    def decoded(path):
        out = os.path.join(WORK, "decoded.raw")
        subprocess.run(["flac", "-d", "-s", "-f", "--force-raw-format", "--endian=little", "--sign=signed",
                        "-o", out, path], check=True)
        return open(out, "rb").read()

    check(decoded(os.path.join(folder, "00 - Hidden track.flac")) == audio[:HIDDEN * SECTOR], "the hidden track")
    for i, name in enumerate(names):
        path = os.path.join(folder, name)
        check(subprocess.run(["flac", "-t", "-s", path]).returncode == 0, name + " tests whole")
        check(decoded(path) == track_audio(audio, i), name + " decodes to the image's samples")
    tags = subprocess.run(["metaflac", "--export-tags-to=-", os.path.join(folder, names[0])],
                          capture_output=True, text=True).stdout.splitlines()
    for tag in ["TITLE=Opening: Light", "ARTIST=The Test Band", "ALBUM=Rip: A/B Test", "ALBUMARTIST=The Test Band",
                "TRACKNUMBER=1", "TRACKTOTAL=3", "ISRC=USXYZ2400001", "CDDB_DISCID=%08x" % ids[3]]:
        check(tag in tags, "tag %s in %s" % (tag, tags))
    check(any(t.startswith("MUSICBRAINZ_DISCID=") for t in tags), "the MusicBrainz disc ID is tagged")
    picture = os.path.join(WORK, "picture.png")
    subprocess.run(["metaflac", "--export-picture-to=" + picture, os.path.join(folder, names[1])], check=True)
    check(open(picture, "rb").read() == COVER, "the cover is the front-cover picture")

    cue = open(os.path.join(folder, "The Test Band - Rip_ A_B Test.cue")).read()
    check("CATALOG 0123456789012" in cue and "ISRC USXYZ2400003" in cue, "catalog and ISRC in the cue sheet")
    check(laid_out(cue, folder) == {1: {0: 0, 1: HIDDEN}, 2: {1: starts[1]}, 3: {0: starts[2] - GAP, 1: starts[2]}},
          "the cue sheet lays out the disc: %s" % laid_out(cue, folder))
    disc = json.loads(tool("disc", image).stdout)
    check([t["start"] for t in disc["tracks"]] == starts, "the image's own table: %s" % disc["tracks"])
    # The player opens cue sheets of FLAC files through its own image reader;
    # where this build reads them, the copy must be the same disc.
    reopened = tool("disc", os.path.join(folder, "The Test Band - Rip_ A_B Test.cue"))
    if reopened.returncode == 0:
        again = json.loads(reopened.stdout)
        check((again["musicbrainz"], again["cddb"], again["leadout"]) ==
              (disc["musicbrainz"], disc["cddb"], disc["leadout"]), "the copy opens as the same disc: %s" % again)
    else:
        print("note: this build does not open cue sheets of FLAC files:", reopened.stderr.strip(), file=sys.stderr)
    log = open(os.path.join(folder, "The Test Band - Rip_ A_B Test.log")).read()
    check("Read offset: 0" in log and log.count("matched, v1 confidence") == 3, "the log:\n" + log)
    check("CRC32 %08X" % crc32(track_audio(audio, 1)) in log, "the log's CRC32")

    # 4. interrupted and resumed
    first = os.stat(os.path.join(folder, names[0]))
    os.remove(os.path.join(folder, names[2]))
    with open(os.path.join(folder, names[2] + ".part"), "wb") as f:
        f.write(b"fLaC cut off")
    result = tool("rip", image)
    check(result.returncode == 0, "the resumed rip exits 0: " + result.stderr)
    check(os.stat(os.path.join(folder, names[0])).st_mtime_ns == first.st_mtime_ns, "a whole file is kept")
    check(decoded(os.path.join(folder, names[2])) == track_audio(audio, 2), "the missing file is made again")
    check(not os.path.exists(os.path.join(folder, names[2] + ".part")), "no partial file is left")

    # 5. one file of the disc
    result = tool("rip", "--image", "--to", os.path.join(WORK, "whole"), image)
    check(result.returncode == 0, "rip --image exits 0: " + result.stderr)
    whole = os.path.join(WORK, "whole", "The Test Band - Rip_ A_B Test", "The Test Band - Rip_ A_B Test.flac")
    check(decoded(whole) == audio, "the disc's file decodes to the whole image")
    sheet = subprocess.run(["metaflac", "--export-cuesheet-to=-", whole], capture_output=True, text=True).stdout
    check("INDEX 01 " + cue_time(starts[2]) in sheet and "INDEX 00 " + cue_time(starts[2] - GAP) in sheet,
          "the file's cue sheet:\n" + sheet)
    server.shutdown()
    return 1 if failures else 0


def crc32(data):
    import zlib
    return zlib.crc32(data) & 0xffffffff


def laid_out(cue, folder):
    """Each track's indices as disc sectors, from the cue sheet and its files' lengths."""
    tracks, track, base, length = {}, 0, 0, 0
    for line in cue.splitlines():
        words = line.split()
        if words[:1] == ["FILE"]:
            base += length
            name = line[line.index('"') + 1:line.rindex('"')]
            total = subprocess.run(["metaflac", "--show-total-samples", os.path.join(folder, name)],
                                   capture_output=True, text=True).stdout
            length = int(total) // SAMPLES
        elif words[:1] == ["TRACK"]:
            track = int(words[1])
            tracks[track] = {}
        elif words[:1] == ["INDEX"]:
            m, s, f = (int(x) for x in words[2].split(":"))
            tracks[track][int(words[1])] = base + (m * 60 + s) * 75 + f
    return tracks


if __name__ == "__main__":
    sys.exit(main())
