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

struct DiscNames {
  NamesSource source = NamesSource::Library;
  std::string title;                // "Performer / Title", or the title alone
  std::vector<std::string> tracks;  // track 1 first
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
