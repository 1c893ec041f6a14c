// The disc's CD-Text as a source.
#include "names/NameSources.h"

namespace names {

std::optional<DiscNames> LookupCdText(const DiscQuery& query, const LookupSettings& settings,
                                      const std::atomic<bool>*) {
  if (!settings.cdText || !query.identity || !query.identity->cdText) return std::nullopt;
  const win::mci::CdText& text = *query.identity->cdText;
  DiscNames names;
  names.title = TitleLine(text.performer, text.title);
  std::vector<std::string> byDiscTrack;
  for (const win::mci::CdTextTrack& track : text.tracks) {
    byDiscTrack.push_back(TrackLine(text.performer, track.performer, track.title));
  }
  names.tracks = AudioTrackNames(query, byDiscTrack);
  return names;
}

}  // namespace names

namespace names {

std::vector<Candidate> CdTextCandidates(const DiscQuery& query, const LookupSettings& settings,
                                        const std::atomic<bool>* stop) {
  std::vector<Candidate> candidates;
  std::optional<DiscNames> names = LookupCdText(query, settings, stop);
  if (names && NamesAnything(*names)) {
    candidates.push_back({});
    candidates.back().names = std::move(*names);
  }
  return candidates;
}

}  // namespace names
