#pragma once
// The releases a person chose for their discs, kept in CHOICES.JSON beside
// LIBRARY.CDS (whose format stays as it is) and keyed by the disc's
// MusicBrainz ID. An entry holds the release's names and IDs, so that the
// choice names the disc, brings back its cover and gives its IDs also
// offline. The file:
//
//   {"format": "vantor-cd choices", "version": 1,
//    "discs": {"<disc ID>": {"source": "musicbrainz", "title": ..., "tracks": [...],
//              "date": ..., ..., "musicbrainz": {"release": ..., "releaseGroup": ...,
//              "medium": 1, "mediumCount": 1, "albumArtist": ..., "recordings": [...],
//              "trackIds": [...], "artists": [...]}}}}

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "names/Candidate.h"

namespace names {

inline constexpr const char* kChoicesFileName = "CHOICES.JSON";

using Choices = std::map<std::string, Candidate>;

// The file's entries; entries without a release, or under a key that is no
// disc ID, are passed over. std::nullopt when the text is not such a file.
[[nodiscard]] std::optional<Choices> ReadChoices(std::string_view text);
[[nodiscard]] std::string WriteChoices(const Choices& choices);

// The release chosen for `discId` in the file of `programDirectory` (ending
// in '/'), marked `remembered`; std::nullopt when there is none or the file
// cannot be read.
[[nodiscard]] std::optional<Candidate> RememberedChoice(const std::string& programDirectory, std::string_view discId);

// Keeps `chosen` (a candidate with a release) for `discId`, or forgets the
// disc's entry when `chosen` is std::nullopt. The file is written as the
// library is: a new file beside it, flushed to the disk, renamed over the old
// one, and the directory flushed. A damaged file is kept as CHOICES.BAD
// before the new one takes its place. False, with the old file untouched,
// when it cannot be written.
bool KeepChoice(const std::string& programDirectory, std::string_view discId, const std::optional<Candidate>& chosen);

}  // namespace names
