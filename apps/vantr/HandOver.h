#pragma once
// A source given to a later start of the player while one runs: handed to
// the running player over the session bus (MPRIS OpenUri on its name), which
// changes its disc, so that "Open with" in a file manager works while it plays.

#include <string>

enum class HandOver {
  NoPlayer,  // no player runs, or none answers on the bus: this one starts
  Done,      // the running player took the source
  Refused,   // the running player cannot open it; `why` says why
};

// Hands `source` (a path as given, made absolute here; empty: the default
// drive) to the running player, when one runs.
[[nodiscard]] HandOver HandToRunningPlayer(const std::string& source, std::string& why);
