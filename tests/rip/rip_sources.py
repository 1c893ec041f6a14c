#!/usr/bin/env python3
"""Every kind of image the player opens, checked and copied the same way.

One disc's audio (from sox) is written here as a cue sheet with one WAV file,
a cue sheet with one FLAC file, a cue sheet with a WAV file a track, a
cdrdao .toc, and a FLAC file with its own CUESHEET block (metaflac). An
AccurateRip entry made from the same audio is served on 127.0.0.1, with the
release's front cover. The disc's names come from the release the user once
chose for it (CHOICES.JSON). For each kind:

- verify matches every track against the entry;
- rip writes a copy whose cue sheet opens as the same disc (the same
  MusicBrainz and CDDB IDs), whose tags carry the release (date, album
  artist, disc number, the MusicBrainz IDs) and whose picture is the
  release's cover, fetched once and then taken from the covers' cache.

usage: rip_sources.py BIN_DIR WORK_DIR   Exits 77 (skipped) without sox, flac or metaflac.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import threading
from http.server import ThreadingHTTPServer

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import rip_copy  # noqa: E402  (the checksums and the entry, reckoned plainly)

BIN, WORK = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
TOOL = os.path.join(BIN, "vantr-library")
SECTOR = rip_copy.SECTOR
# Sectors a track, whole seconds so that the .toc can say them plainly; a gap
# of 75 sectors before track 3 where the sheet can say it.
LENGTHS, GAP = [450, 300, 375], 75
STARTS = [sum(LENGTHS[:i]) for i in range(len(LENGTHS))]
TOTAL = sum(LENGTHS)
RELEASE = "0a1b2c3d-0000-4000-8000-00000000a001"
GROUP = "0a1b2c3d-0000-4000-8000-00000000b001"
ARTIST = "0a1b2c3d-0000-4000-8000-00000000c001"
RECORDINGS = ["0a1b2c3d-0000-4000-8000-0000000d000%d" % n for n in (1, 2, 3)]
TRACK_IDS = ["0a1b2c3d-0000-4000-8000-0000000e000%d" % n for n in (1, 2, 3)]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, file=sys.stderr)


def small_jpeg():
    """The test JPEG of the C++ tests, read from its header."""
    with open(os.path.join(HERE, "..", "names", "CoverSamples.h")) as header:
        text = header.read()
    body = text[text.index("kSmallJpeg[] = {"):]
    return bytes(int(h, 16) for h in re.findall(r"0x([0-9a-f]{2})", body[:body.index("};")]))


def sh(*command):
    subprocess.run(command, check=True, capture_output=True)


def raw_to(raw, out):
    if out.endswith(".flac"):
        sh("flac", "-s", "-f", "--force-raw-format", "--endian=little", "--sign=signed", "--channels=2", "--bps=16",
           "--sample-rate=44100", "-o", out, raw)
    else:
        sh("sox", "-t", "raw", "-r", "44100", "-c", "2", "-b", "16", "-e", "signed-integer", "-L", raw, out)


def one_file_sheet(file, kind):
    lines = ['FILE "%s" %s' % (file, kind)]
    for number, start in enumerate(STARTS, start=1):
        lines.append("  TRACK %02d AUDIO" % number)
        if number == 3:
            lines.append("    INDEX 00 " + rip_copy.cue_time(start - GAP))
        lines.append("    INDEX 01 " + rip_copy.cue_time(start))
    return "\n".join(lines) + "\n"


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def write_images(audio):
    """Each kind of image in a folder of its own: its name and its path."""
    raw = os.path.join(WORK, "disc.raw")
    with open(raw, "wb") as f:
        f.write(audio)
    images = {}

    folder = os.path.join(WORK, "cue-wav")
    os.makedirs(folder)
    raw_to(raw, os.path.join(folder, "disc.wav"))
    write(os.path.join(folder, "disc.cue"), one_file_sheet("disc.wav", "WAVE"))
    images["cue+wav"] = os.path.join(folder, "disc.cue")

    folder = os.path.join(WORK, "cue-flac")
    os.makedirs(folder)
    raw_to(raw, os.path.join(folder, "disc.flac"))
    write(os.path.join(folder, "disc.cue"), one_file_sheet("disc.flac", "WAVE"))
    images["cue+flac"] = os.path.join(folder, "disc.cue")

    folder = os.path.join(WORK, "per-track")
    os.makedirs(folder)
    lines = []
    for number, (start, length) in enumerate(zip(STARTS, LENGTHS), start=1):
        part = os.path.join(folder, "part.raw")
        with open(part, "wb") as f:
            f.write(audio[start * SECTOR:(start + length) * SECTOR])
        raw_to(part, os.path.join(folder, "t%d.wav" % number))
        os.remove(part)
        lines += ['FILE "t%d.wav" WAVE' % number, "  TRACK %02d AUDIO" % number, "    INDEX 01 00:00:00"]
    write(os.path.join(folder, "disc.cue"), "\n".join(lines) + "\n")
    images["per-track cue"] = os.path.join(folder, "disc.cue")

    folder = os.path.join(WORK, "toc")
    os.makedirs(folder)
    raw_to(raw, os.path.join(folder, "disc.wav"))
    lines = ["CD_DA"]
    for start, length in zip(STARTS, LENGTHS):
        lines += ["TRACK AUDIO", 'FILE "disc.wav" %s %s' % (rip_copy.cue_time(start), rip_copy.cue_time(length))]
    write(os.path.join(folder, "disc.toc"), "\n".join(lines) + "\n")
    images[".toc"] = os.path.join(folder, "disc.toc")

    folder = os.path.join(WORK, "flac-cuesheet")
    os.makedirs(folder)
    raw_to(raw, os.path.join(folder, "disc.flac"))
    write(os.path.join(folder, "sheet.cue"), one_file_sheet("disc.flac", "WAVE"))
    sh("metaflac", "--import-cuesheet-from=" + os.path.join(folder, "sheet.cue"), os.path.join(folder, "disc.flac"))
    os.remove(os.path.join(folder, "sheet.cue"))
    images["flac with CUESHEET"] = os.path.join(folder, "disc.flac")
    return images


def choices(disc_id):
    return {"format": "vantor-cd choices", "version": 1, "discs": {disc_id: {
        "source": "musicbrainz", "title": "The Band / Far Shore", "tracks": ["One", "Two", "Three"],
        "date": "2001-05-07", "country": "GB", "disc": 2, "discs": 2,
        "musicbrainz": {"release": RELEASE, "releaseGroup": GROUP, "medium": 2, "mediumCount": 2,
                        "albumArtist": "The Band", "artists": [ARTIST], "recordings": RECORDINGS,
                        "trackIds": TRACK_IDS}}}}


def main():
    for program in ("sox", "flac", "metaflac"):
        if shutil.which(program) is None:
            print(program, "is missing: skipped", file=sys.stderr)
            return 77
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    served = os.path.join(WORK, "served")
    os.makedirs(served)
    server = ThreadingHTTPServer(("127.0.0.1", 0), lambda *a, **k: rip_copy.Quiet(*a, directory=served, **k))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = "http://127.0.0.1:%d" % server.server_address[1]

    env = dict(os.environ, HOME=WORK, XDG_CACHE_HOME=os.path.join(WORK, "cache"))
    env.pop("VANTR_CDROM", None)
    program_dir = os.path.join(WORK, "program")
    os.makedirs(program_dir)
    write(os.path.join(program_dir, "vantr.ini"),
          "[Lookup]\nMusicBrainz=0\nCddbDirectory=\nCoverArtServer=%s\n[Rip]\nAccurateRipServer=%s\n"
          % (address, address))

    def tool(command, *arguments):
        return subprocess.run([TOOL, command, "--dir", program_dir, *arguments], capture_output=True, text=True,
                              env=env, timeout=300)

    raw = os.path.join(WORK, "audio.raw")
    sh("sox", "-n", "-r", "44100", "-c", "2", "-b", "16", "-e", "signed-integer", "-L", "-t", "raw", raw,
       "synth", str(TOTAL / 75), "sine", "200-700", "sine", "520-330", "vol", "0.6")
    audio = open(raw, "rb").read()
    check(len(audio) == TOTAL * SECTOR, "sox wrote %d bytes" % len(audio))
    images = write_images(audio)

    ids = rip_copy.disc_ids(STARTS, TOTAL)
    sums = []
    for i, (start, length) in enumerate(zip(STARTS, LENGTHS)):
        data = audio[start * SECTOR:(start + length) * SECTOR]
        samples = rip_copy.struct.unpack("<%dI" % (len(data) // 4), data)
        sums.append(rip_copy.track_sums(samples, i == 0, i == len(LENGTHS) - 1))
    entry = rip_copy.entry_bytes(ids, [s[0] for s in sums], [9, 8, 7])
    entry += rip_copy.entry_bytes(ids, [s[1] for s in sums], [3, 2, 1])
    os.makedirs(os.path.dirname(os.path.join(served, rip_copy.entry_path(ids))), exist_ok=True)
    with open(os.path.join(served, rip_copy.entry_path(ids)), "wb") as f:
        f.write(entry)
    cover = os.path.join(served, "release", RELEASE, "front-500")
    os.makedirs(os.path.dirname(cover))
    with open(cover, "wb") as f:
        f.write(small_jpeg())

    first = json.loads(tool("disc", images["cue+wav"]).stdout)
    write(os.path.join(program_dir, "CHOICES.JSON"), json.dumps(choices(first["musicbrainz"])))

    for kind, image in images.items():
        source = tool("disc", image)
        check(source.returncode == 0, "%s: the player opens it: %s" % (kind, source.stderr))
        if source.returncode != 0:
            continue
        disc = json.loads(source.stdout)
        check((disc["musicbrainz"], disc["cddb"]) == (first["musicbrainz"], "%08x" % ids[3]),
              "%s: the disc's IDs: %s %s" % (kind, disc["musicbrainz"], disc["cddb"]))

        result = tool("verify", image)
        check(result.returncode == 0, "%s: verify exits 0: %d %s" % (kind, result.returncode, result.stderr))
        tracks = json.loads(result.stdout)["tracks"] if result.stdout else []
        check([t["result"] for t in tracks] == ["matched"] * 3 and
              [t["confidence"] for t in tracks] == [{"v1": 9, "v2": 3}, {"v1": 8, "v2": 2}, {"v1": 7, "v2": 1}],
              "%s: every track matched: %s" % (kind, tracks))

        out = os.path.join(WORK, "copies", re.sub(r"[^a-z0-9+]+", "-", kind).strip("-"))
        result = tool("rip", "--to", out, image)
        check(result.returncode == 0, "%s: rip exits 0: %s" % (kind, result.stderr))
        folder = os.path.join(out, "The Band - Far Shore")
        copy_cue = os.path.join(folder, "The Band - Far Shore.cue")
        if not os.path.exists(copy_cue):
            check(False, "%s: the copy's cue sheet in %s" % (kind, result.stdout))
            continue
        again = tool("disc", copy_cue)
        reopened = json.loads(again.stdout) if again.returncode == 0 else {}
        check((reopened.get("musicbrainz"), reopened.get("cddb")) == (disc["musicbrainz"], disc["cddb"]),
              "%s: the copy opens as the same disc: %s %s" % (kind, reopened, again.stderr))

        second = os.path.join(folder, "02 - Two.flac")
        tags = subprocess.run(["metaflac", "--export-tags-to=-", second], capture_output=True,
                              text=True).stdout.splitlines()
        for tag in ["TITLE=Two", "ALBUM=Far Shore", "ALBUMARTIST=The Band", "DATE=2001-05-07", "DISCNUMBER=2",
                    "TRACKNUMBER=2", "MUSICBRAINZ_ALBUMID=" + RELEASE, "MUSICBRAINZ_TRACKID=" + RECORDINGS[1],
                    "MUSICBRAINZ_RELEASETRACKID=" + TRACK_IDS[1], "MUSICBRAINZ_ARTISTID=" + ARTIST,
                    "MUSICBRAINZ_DISCID=" + disc["musicbrainz"], "CDDB_DISCID=" + disc["cddb"]]:
            check(tag in tags, "%s: tag %s in %s" % (kind, tag, tags))
        picture = os.path.join(WORK, "picture.jpg")
        shown = subprocess.run(["metaflac", "--export-picture-to=" + picture, second], capture_output=True)
        check(shown.returncode == 0 and open(picture, "rb").read() == small_jpeg(),
              "%s: the release's cover is the front-cover picture" % kind)

    covers = [path for path, _ in rip_copy.Quiet.requests if path.startswith("/release/")]
    check(covers == ["/release/%s/front-500" % RELEASE], "the cover is fetched once: %s" % covers)
    server.shutdown()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
