#pragma once
// The disc IDs that the online databases and CDDB files are keyed by, computed
// by libdiscid from a disc's addresses. This file and its .cpp are the only
// ones that know libdiscid.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/mci/Drive.h"

namespace names {

// The sectors of the lead-in that every address on a disc is counted after.
inline constexpr std::int32_t kLeadInSectors = 150;

struct DiscIds {
  std::string musicbrainz;  // 28 characters
  std::string cddb;         // 8 lower-case hex digits
  // MusicBrainz's table of contents, "first last leadout offset...", for a
  // lookup by the table when the ID is not known.
  std::string musicbrainzToc;
  // The CDDB view of the disc: every track's offset (lead-in included) and the
  // disc's length in whole seconds.
  std::vector<std::int32_t> cddbOffsets;
  std::int32_t cddbSeconds = 0;
  // libdiscid's address of the page that adds this ID to a MusicBrainz release.
  std::string submissionUrl;
};

// The IDs of `disc`. A data track after the audio (an Enhanced CD) is left out
// of the MusicBrainz ID, whose lead-out then ends the audio session, and kept
// in the CDDB ID, as the two databases require. std::nullopt when the
// addresses cannot be a disc (no track, more than 99, out of order).
[[nodiscard]] std::optional<DiscIds> ComputeDiscIds(const win::mci::DiscIdentity& disc);

}  // namespace names
