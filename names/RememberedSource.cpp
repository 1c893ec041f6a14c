// The release the user once chose for the disc, as a source: it names the
// disc offline, before CD-Text and every other source but the library.
#include "library/DiscLibrary.h"
#include "names/NameSources.h"
#include "names/RememberedChoices.h"

namespace names {

std::vector<Candidate> RememberedCandidates(const DiscQuery& query, const LookupSettings&, const std::atomic<bool>*) {
  std::vector<Candidate> candidates;
  if (!query.ids) return candidates;
  if (std::optional<Candidate> chosen = RememberedChoice(ProgramDirectory(), query.ids->musicbrainz)) {
    chosen->names.source = NamesSource::MusicBrainz;
    candidates.push_back(std::move(*chosen));
  }
  return candidates;
}

std::optional<DiscNames> LookupRemembered(const DiscQuery& query, const LookupSettings& settings,
                                          const std::atomic<bool>* stop) {
  return FirstNaming(RememberedCandidates(query, settings, stop));
}

}  // namespace names
