#pragma once
// What the player knows of where the names of the disc in the drive came
// from: its IDs and the source that named it, and the ticket that tells an
// online answer for this disc from one for a disc that has gone. Plain data,
// kept with the rest of the program's state (state/ProgramState.h); the
// worker thread of the online lookup is a service beside it.

#include <cstdint>
#include <optional>
#include <string>

#include "names/DiscIds.h"
#include "names/DiscNames.h"

namespace names {
class OnlineLookup;
}

struct DiscNamingState {
  std::optional<names::DiscIds> ids;         // of the disc in the drive; none without a disc
  std::optional<names::NamesSource> source;  // the source that named it; none when none did
  // The MusicBrainz release behind its names, when one is known (an answer of
  // MusicBrainz, or the release remembered for the disc); none otherwise.
  std::optional<names::ReleaseInfo> release;
  // The front cover of that release: the release it was asked for (empty:
  // none asked), and the cached picture once it has come (empty until then,
  // and for a release that has none).
  std::string coverRelease;
  std::string coverFile;
  // The lookup this disc is waiting for; 0 for none. Tickets are never used
  // twice in a process, also across resets of the state, so an answer still
  // on its way for a disc that has left is never taken for another.
  std::uint64_t ticket = 0;
};

extern DiscNamingState& discNaming;

// The worker of the player's online lookups, made on first use and ended
// (its lookup given up) when the process ends.
[[nodiscard]] names::OnlineLookup& PlayerOnlineLookup();
