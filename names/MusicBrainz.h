#pragma once
// The MusicBrainz web service: the disc-ID lookup and the reader of its JSON
// answer.

#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "names/Candidate.h"
#include "names/DiscIds.h"
#include "names/DiscNames.h"

namespace names {

// The User-Agent that MusicBrainz asks every client to send.
[[nodiscard]] std::string UserAgent();

// GET <server>/ws/2/discid/<id>?inc=...&fmt=json, with the disc's table of
// contents for a lookup by the table when the ID is not known.
[[nodiscard]] std::string MusicBrainzUrl(std::string_view server, const DiscIds& ids);
// GET <server>/ws/2/discid/-?toc=...: the lookup by the table alone, which
// also finds releases whose media carry other IDs of the same pressing.
[[nodiscard]] std::string MusicBrainzTocUrl(std::string_view server, const DiscIds& ids);
// The page where a person adds the disc's ID to a release: libdiscid's
// submission address, on the host of `server`. Empty when `ids` has none.
[[nodiscard]] std::string SubmissionUrl(std::string_view server, const DiscIds& ids);

// The names in an answer: the first release with a medium that holds this
// disc ID, else (an answer found by the table) the first medium of
// `trackCount` tracks. std::nullopt for malformed JSON, or when no medium
// fits or nothing is named.
[[nodiscard]] std::optional<DiscNames> ReadMusicBrainzAnswer(std::string_view json, std::string_view discId,
                                                             int trackCount);

// Every release and medium of an answer that fits the disc, in the answer's
// order: the media that hold the disc's ID and, in an answer found by the
// table (which has no "id" of the disc), the media of `trackCount` tracks,
// marked tocMatch. Empty for malformed JSON.
[[nodiscard]] std::vector<Candidate> ReadMusicBrainzCandidates(std::string_view json, std::string_view discId,
                                                               int trackCount);

// The candidates of the ID's answer, then those of the table's answer that
// the first did not list (release and medium), numbered in that order.
[[nodiscard]] std::vector<Candidate> MergeMusicBrainzCandidates(std::vector<Candidate> byId,
                                                                std::vector<Candidate> byToc);

// Whether two candidates stand for the same release and medium.
[[nodiscard]] bool SameReleaseMedium(const Candidate& a, const Candidate& b) noexcept;

}  // namespace names
