// The disc library as a source: the player's own LIBRARY.CDS.
#include <memory>

#include "library/DiscLibrary.h"
#include "names/NameSources.h"
#include "platform/base/Cp1252.h"

namespace names {

std::optional<DiscNames> LookupInLibrary(const DiscQuery& query, const LookupSettings&, const std::atomic<bool>*) {
  auto found = std::make_unique<DiscRecord>();
  if (!FindDisc(ProgramDirectory() + libraryFileName, query.toc, *found).found) return std::nullopt;
  DiscNames names;
  names.title = base::Utf8FromCp1252(found->title.data(), base::Cp1252Mode::Strict);
  for (int track = 0; track < query.trackCount && track < maxTracks; ++track) {
    names.tracks.push_back(
        base::Utf8FromCp1252(found->trackNames[static_cast<std::size_t>(track)].data(), base::Cp1252Mode::Strict));
  }
  return names;
}

}  // namespace names

namespace names {

std::vector<Candidate> LibraryCandidates(const DiscQuery& query, const LookupSettings& settings,
                                         const std::atomic<bool>* stop) {
  std::vector<Candidate> candidates;
  if (std::optional<DiscNames> names = LookupInLibrary(query, settings, stop)) {
    candidates.push_back({});
    candidates.back().names = std::move(*names);
  }
  return candidates;
}

}  // namespace names
