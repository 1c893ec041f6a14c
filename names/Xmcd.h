#pragma once
// The xmcd format of CDDB entries: the files that Unix players keep in
// ~/.cddb, what gnudb answers to a read, and the player's own cache of
// answers. Comments carry the track frame offsets and the disc length; keys
// DISCID, DTITLE ("Artist / Title") and TTITLEn (from 0) carry the rest, a
// long value continued on further lines of the same key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace names {

struct XmcdEntry {
  std::vector<std::int32_t> frameOffsets;  // lead-in included, track 1 first
  std::int32_t discSeconds = 0;
  std::vector<std::string> discIds;      // DISCID may list several (8 hex digits each)
  std::string title;                     // DTITLE
  std::vector<std::string> trackTitles;  // TTITLE0 is track 1
};

// Reads an entry (UTF-8 text; see Utf8OfFileText for files). std::nullopt
// when the text is no xmcd entry: no "# xmcd" first line, no DISCID, no frame
// offsets, or a track number out of the offsets' range.
[[nodiscard]] std::optional<XmcdEntry> ReadXmcd(std::string_view text);

// Reads the entry of a server's "cddb read" answer. The server has matched
// the disc's table already, and gateways to other databases send entries
// without the "# xmcd" comment block and its offsets: those are taken too,
// with no frameOffsets and a track for each TTITLEn up to the highest. Still
// std::nullopt for text that names no track and no title, or a track number
// beyond 99.
[[nodiscard]] std::optional<XmcdEntry> ReadXmcdAnswer(std::string_view text);

// The entry as an xmcd file, UTF-8, lines ended by '\n'.
[[nodiscard]] std::string WriteXmcd(const XmcdEntry& entry);

// Whether the entry is the disc with CDDB ID `cddbId` and these offsets
// (lead-in included): IDs collide, so the offsets must be equal too.
[[nodiscard]] bool XmcdMatches(const XmcdEntry& entry, std::string_view cddbId,
                               const std::vector<std::int32_t>& offsets);

}  // namespace names
