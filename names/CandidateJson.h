#pragma once
// Candidates as JSON: what `vantr-library lookup --all` prints, and the
// entries of the remembered-choices file. nlohmann-json stays inside the .cpp.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names/Candidate.h"

namespace names {

// A JSON array, one object a candidate with the members source, title,
// tracks, date, country, label, catalog, barcode, format, disc, discs, status,
// tocMatch and musicbrainz {release, releaseGroup, medium, recordings,
// artists}; what a source lacks is null, never an empty string. Text that is
// not UTF-8 is replaced, not refused.
[[nodiscard]] std::string CandidatesJson(const std::vector<Candidate>& candidates);

}  // namespace names
