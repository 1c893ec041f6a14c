#pragma once
// vantr-library's commands on a disc rather than a library: "disc" reads a
// drive or an image and says what it holds, its IDs and CD-Text, and what the
// player shows for it at once; "lookup" asks every source the player asks,
// the online ones included, and prints the names found (with --all every
// candidate of every source, in the order of the choice rule); "submit"
// prints the address where the disc's ID is added to MusicBrainz.

#include <string>
#include <vector>

// `arguments` follow the command's name: [--dir DIR] [--offline] [--all] [SOURCE]
// (--offline and --all for "lookup" only).
// Exit 0 when the disc was read, 1 (with one line on standard error) when it
// could not be, 2 for a usage error.
[[nodiscard]] int DiscCommand(const std::vector<std::string>& arguments);
[[nodiscard]] int LookupCommand(const std::vector<std::string>& arguments);
[[nodiscard]] int SubmitCommand(const std::vector<std::string>& arguments);
