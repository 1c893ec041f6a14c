#pragma once
// What a source answers for a disc: the title/artist line and one name a
// track, as UTF-8, and which source it was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace names {

enum class NamesSource : std::uint8_t { Library, CdText, CddbFile, MusicBrainz, Gnudb };

// "library", "cdtext", "cddb-file", "musicbrainz" or "gnudb".
[[nodiscard]] const char* SourceName(NamesSource source) noexcept;

// The MusicBrainz release behind a disc's names: what brings back its cover
// and its IDs. Empty strings where the answer did not say.
struct ReleaseInfo {
  std::string release;                  // the release's MBID
  std::string releaseGroup;             // its release group's MBID
  int medium = 0;                       // the medium's position in the release (1-based); 0 unknown
  int mediumCount = 0;                  // how many media the release has; 0 unknown
  std::string albumArtist;              // the release's artist credit, as one line
  std::vector<std::string> artists;     // the release's artist MBIDs
  std::vector<std::string> recordings;  // one a track of the disc: the recording's MBID
  std::vector<std::string> trackIds;    // one a track of the disc: the release track's MBID
};

struct DiscNames {
  NamesSource source = NamesSource::Library;
  std::string title;                // "Performer / Title", or the title alone
  std::vector<std::string> tracks;  // track 1 first
  std::optional<ReleaseInfo> release;  // when a MusicBrainz release is behind the names
};

// The title line of a disc: "Performer / Title", or whichever of the two the
// source gave when the other is empty.
[[nodiscard]] std::string TitleLine(std::string_view performer, std::string_view title);
// A track's name: "Performer / Title" when the track has a performer of its
// own that differs from the disc's (a compilation), else the title alone.
[[nodiscard]] std::string TrackLine(std::string_view discPerformer, std::string_view trackPerformer,
                                    std::string_view title);
// Whether the answer names anything at all (a title or any track name).
[[nodiscard]] bool NamesAnything(const DiscNames& names) noexcept;

}  // namespace names
