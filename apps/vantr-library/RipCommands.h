#pragma once
// vantr-library's commands that copy and check discs: "verify" checks an
// image or a copy against AccurateRip and prints a JSON report; "rip" copies
// a disc or an image to FLAC files with their names, cover, cue sheet and
// log, or with --find-offset finds the drive's read offset.

#include <string>
#include <vector>

// `arguments` follow the command's name. Exit 0 when every track matched, 1
// when any did not or the disc is not in the database, 2 when the source
// could not be read (or the copy not written, or a usage error).
[[nodiscard]] int VerifyCommand(const std::vector<std::string>& arguments);
[[nodiscard]] int RipCommand(const std::vector<std::string>& arguments);
