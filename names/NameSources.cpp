#include "names/NameSources.h"

#include <algorithm>

namespace names {

namespace {

constexpr SourceRow kRows[] = {
    {NamesSource::Library, false, LookupInLibrary},  {NamesSource::CdText, false, LookupCdText},
    {NamesSource::CddbFile, false, LookupCddbFiles}, {NamesSource::MusicBrainz, true, LookupMusicBrainz},
    {NamesSource::Gnudb, true, LookupGnudb},
};

}  // namespace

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

std::vector<std::string> AudioTrackNames(const DiscQuery& query, const std::vector<std::string>& byDiscTrack) {
  std::vector<std::string> names;
  if (!query.identity) return byDiscTrack;
  for (std::size_t i = 0; i < query.identity->tracks.size(); ++i) {
    if (query.identity->tracks[i].audio) names.push_back(i < byDiscTrack.size() ? byDiscTrack[i] : std::string());
  }
  return names;
}

}  // namespace names
