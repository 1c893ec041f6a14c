// Arbitrary text as a MusicBrainz answer listing releases: every candidate
// is a medium of a release with a track for each of its recordings, its
// details are never empty texts, the rule orders them without a fault, and
// the JSON written of them reads back as as many candidates. The first byte
// is the disc's track count.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "names/CandidateJson.h"
#include "names/ChoiceRule.h"
#include "names/MusicBrainz.h"

namespace {

void Check(const names::Candidate& candidate) {
  if (!candidate.names.release || candidate.names.tracks.empty()) std::abort();
  const names::ReleaseInfo& release = *candidate.names.release;
  if (release.recordings.size() != candidate.names.tracks.size()) std::abort();
  if (release.trackIds.size() != candidate.names.tracks.size()) std::abort();
  for (const auto* text : {&candidate.date, &candidate.country, &candidate.label, &candidate.catalog,
                           &candidate.barcode, &candidate.format, &candidate.status}) {
    if (*text && (*text)->empty()) std::abort();
  }
  (void)names::DateKey(candidate.date);
  (void)names::CandidateLine(candidate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int trackCount = data[0] % 100;
  const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<names::Candidate> found =
      names::ReadMusicBrainzCandidates(json, "KTV2L6kgTp6FfQgKSjmSJoEZWq8-", trackCount);
  for (const names::Candidate& candidate : found) Check(candidate);
  std::vector<names::Candidate> merged = names::MergeMusicBrainzCandidates(found, found);
  // Every release and medium is listed once: the second copy adds only what
  // has no release ID to tell it by.
  for (std::size_t i = 0; i < merged.size(); ++i) {
    for (std::size_t j = i + 1; j < merged.size(); ++j) {
      if (names::SameReleaseMedium(merged[i], merged[j]) && j >= found.size()) std::abort();
    }
  }
  names::OrderByRule(merged, "DE");
  const nlohmann::json written = nlohmann::json::parse(names::CandidatesJson(merged), nullptr, false);
  if (written.is_discarded() || written.size() != merged.size()) std::abort();
  return 0;
}
