#pragma once
// What the player knows of where the names of the disc in the drive came
// from: its IDs, the source that named it, and the online lookup that may
// still be looking. One record, reset with the rest of the disc state.

#include <cstdint>
#include <memory>
#include <optional>

#include "names/DiscIds.h"
#include "names/DiscNames.h"
#include "names/OnlineLookup.h"

struct DiscNamingState {
  std::optional<names::DiscIds> ids;           // of the disc in the drive; none without a disc
  std::optional<names::NamesSource> source;    // the source that named it; none when none did
  // Counts the discs that came and went: an online answer is taken only for
  // the ticket it was started with, so one for a disc that has left is dropped.
  std::uint64_t ticket = 0;
  std::unique_ptr<names::OnlineLookup> online;  // made by the first online lookup
};

extern DiscNamingState discNaming;

// Gives up any lookup and forgets everything above (the ticket goes on
// counting, so an answer still on its way is never taken).
void ResetDiscNaming() noexcept;
