#include "names/DiscNames.h"

namespace names {

const char* SourceName(NamesSource source) noexcept {
  switch (source) {
    case NamesSource::Library:
      return "library";
    case NamesSource::CdText:
      return "cdtext";
    case NamesSource::CddbFile:
      return "cddb-file";
    case NamesSource::MusicBrainz:
      return "musicbrainz";
    case NamesSource::Gnudb:
      return "gnudb";
  }
  return "library";
}

std::string TitleLine(std::string_view performer, std::string_view title) {
  if (performer.empty()) return std::string(title);
  if (title.empty()) return std::string(performer);
  return std::string(performer) + " / " + std::string(title);
}

std::string TrackLine(std::string_view discPerformer, std::string_view trackPerformer, std::string_view title) {
  if (trackPerformer.empty() || trackPerformer == discPerformer) return std::string(title);
  return TitleLine(trackPerformer, title);
}

bool NamesAnything(const DiscNames& names) noexcept {
  if (!names.title.empty()) return true;
  for (const std::string& track : names.tracks) {
    if (!track.empty()) return true;
  }
  return false;
}

}  // namespace names
