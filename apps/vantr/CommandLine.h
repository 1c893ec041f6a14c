#pragma once
// The player's command line: `vantr [SOURCE]`, where SOURCE is a drive, a
// disc image, or a file:// or cdda:// URI of one (as a desktop's file
// manager hands it over). Nothing else is taken.

#include <optional>
#include <string>

struct CommandLine {
  bool valid = true;                  // false: `why` says what is wrong
  std::optional<std::string> source;  // the source given; empty text: the default drive
  std::string why;
};

// Reads the arguments after the program's name. A name of a file that exists
// is that file, whatever it looks like; otherwise a URI is read as one, and a
// word beginning with "-" is an option, which the player has none of.
[[nodiscard]] CommandLine ReadCommandLine(int argc, const char* const* argv);
