#pragma once
// The MusicBrainz web service: the disc-ID lookup and the reader of its JSON
// answer.

#include <optional>
#include <string>
#include <string_view>

#include "names/DiscIds.h"
#include "names/DiscNames.h"

namespace names {

// The User-Agent that MusicBrainz asks every client to send.
[[nodiscard]] std::string UserAgent();

// GET <server>/ws/2/discid/<id>?inc=recordings+artist-credits&fmt=json, with
// the disc's table of contents for a lookup by the table when the ID is not
// known.
[[nodiscard]] std::string MusicBrainzUrl(std::string_view server, const DiscIds& ids);

// The names in an answer: the first release with a medium that holds this
// disc ID, else (an answer found by the table) the first medium of
// `trackCount` tracks. std::nullopt for malformed JSON, or when no medium
// fits or nothing is named.
[[nodiscard]] std::optional<DiscNames> ReadMusicBrainzAnswer(std::string_view json, std::string_view discId,
                                                             int trackCount);

}  // namespace names
