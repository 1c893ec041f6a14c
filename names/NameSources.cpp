#include "names/NameSources.h"

#include <algorithm>

#include "names/MusicBrainz.h"

namespace names {

namespace {

constexpr SourceRow kRows[] = {
    {NamesSource::Library, false, LookupInLibrary, LibraryCandidates},
    {NamesSource::MusicBrainz, false, LookupRemembered, RememberedCandidates},
    {NamesSource::CdText, false, LookupCdText, CdTextCandidates},
    {NamesSource::CddbFile, false, LookupCddbFiles, CddbFileCandidates},
    {NamesSource::MusicBrainz, true, LookupMusicBrainz, MusicBrainzCandidates},
    {NamesSource::Gnudb, true, LookupGnudb, GnudbCandidates},
};

// The place of a candidate's group in the rule's order.
int GroupOf(const Candidate& candidate, bool remembered) {
  if (remembered) return 1;
  switch (candidate.names.source) {
    case NamesSource::Library:
      return 0;
    case NamesSource::CdText:
      return 2;
    case NamesSource::CddbFile:
      return 3;
    case NamesSource::MusicBrainz:
      return 4;
    case NamesSource::Gnudb:
      return 5;
  }
  return 5;
}

}  // namespace

std::span<const SourceRow> SourceRows() noexcept { return kRows; }

std::optional<DiscNames> FirstAnswer(const DiscQuery& query, const LookupSettings& settings, NamesSource first,
                                     bool online, const std::atomic<bool>* stop) {
  bool reached = false;
  for (const SourceRow& row : kRows) {
    reached = reached || row.source == first;
    if (!reached || row.online != online) continue;
    if (stop != nullptr && stop->load()) return std::nullopt;
    std::optional<DiscNames> names = row.lookup(query, settings, stop);
    // A stored record names the disc even when every text in it is empty:
    // the user's own record wins over every other source.
    if (names && (row.source == NamesSource::Library || NamesAnything(*names))) {
      names->source = row.source;
      names->tracks.resize(static_cast<std::size_t>(std::max(query.trackCount, 0)));
      return names;
    }
  }
  return std::nullopt;
}

std::optional<DiscNames> FirstNaming(std::vector<Candidate> candidates) {
  for (Candidate& candidate : candidates) {
    if (NamesAnything(candidate.names)) return std::move(candidate.names);
  }
  return std::nullopt;
}

std::vector<Candidate> AllCandidates(const DiscQuery& query, const LookupSettings& settings, bool offline, bool online,
                                     const std::atomic<bool>* stop,
                                     const std::function<void(const std::vector<Candidate>&)>& found) {
  std::vector<Candidate> all;
  for (const SourceRow& row : kRows) {
    if ((row.online && !online) || (!row.online && !offline)) continue;
    if (stop != nullptr && stop->load()) break;
    std::vector<Candidate> candidates = row.candidates(query, settings, stop);
    for (Candidate& candidate : candidates) candidate.names.source = row.source;
    if (found) found(candidates);
    std::move(candidates.begin(), candidates.end(), std::back_inserter(all));
  }
  return OrderCandidates(std::move(all));
}

std::vector<Candidate> OrderCandidates(std::vector<Candidate> candidates) {
  // The release the user chose: MusicBrainz's own answer for it takes the
  // place of the kept copy, which then goes.
  const auto kept = std::find_if(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.remembered; });
  std::optional<Candidate> chosen;
  bool answered = false;
  if (kept != candidates.end()) {
    chosen = *kept;
    answered = std::any_of(candidates.begin(), candidates.end(),
                           [&](const Candidate& c) { return !c.remembered && SameReleaseMedium(c, *chosen); });
  }
  std::vector<std::pair<int, Candidate>> grouped;
  for (Candidate& candidate : candidates) {
    if (candidate.remembered && answered) continue;
    const bool remembered = candidate.remembered || (chosen && SameReleaseMedium(candidate, *chosen));
    grouped.emplace_back(GroupOf(candidate, remembered), std::move(candidate));
  }
  std::stable_sort(grouped.begin(), grouped.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Candidate> ordered;
  for (auto& [group, candidate] : grouped) ordered.push_back(std::move(candidate));
  return ordered;
}

std::vector<std::string> AudioTrackNames(const DiscQuery& query, const std::vector<std::string>& byDiscTrack) {
  std::vector<std::string> names;
  if (!query.identity) return byDiscTrack;
  for (std::size_t i = 0; i < query.identity->tracks.size(); ++i) {
    if (query.identity->tracks[i].audio) names.push_back(i < byDiscTrack.size() ? byDiscTrack[i] : std::string());
  }
  return names;
}

}  // namespace names
