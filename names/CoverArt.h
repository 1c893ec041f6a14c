#pragma once
// Front covers of MusicBrainz releases from the cover archive: where a cover
// is asked for, the cache of those fetched, and the fetch itself (any thread).
//
// A cover is asked for at <CoverArtServer>/release/<release MBID>/front-250
// (or front-500); a 404 means the release has none. The archive answers with
// a redirect to where the picture is stored: at most three are followed, and
// only to https unless the server setting itself names http. A cover larger
// than kMaxCoverBytes, or one that is no picture, is not taken. Fetched
// covers are kept in LookupSettings::coverDirectory as <MBID>-<size>.jpg or
// .png, each written whole before it takes its name.

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "names/LookupSettings.h"

namespace names {

enum class CoverSize { Small = 250, Large = 500 };

inline constexpr std::size_t kMaxCoverBytes = 2 * 1024 * 1024;
inline constexpr int kMaxCoverRedirects = 3;

// Whether `id` is a MusicBrainz ID as the services write one (36 characters:
// lower-case hex digits in groups of 8-4-4-4-12). Only such an ID is put into
// an address or a file name.
[[nodiscard]] bool IsMusicBrainzId(std::string_view id) noexcept;

// <server>/release/<release>/front-<size>, the server's trailing slashes dropped.
[[nodiscard]] std::string CoverUrl(std::string_view server, std::string_view release, CoverSize size);

// Whether a redirect of the server `server` may lead to plain http: only when
// the setting itself names plain http (a local server); https otherwise.
[[nodiscard]] bool RedirectsMayUseHttp(std::string_view server) noexcept;

// The cached cover of `release` in `directory` (ending in '/'), when one is kept.
[[nodiscard]] std::optional<std::string> CachedCover(const std::string& directory, std::string_view release,
                                                     CoverSize size);

struct CoverAnswer {
  enum class Kind { Found, None, Failed };
  Kind kind = Kind::Failed;
  std::string file;  // the cached picture, when Found
  std::string why;   // when Failed
};

// The cover from the cache, else from the server (waiting for its turn in the
// pacing of the lookups), kept in the cache once it has come. Gives up, as
// Failed, when `stop` is set.
[[nodiscard]] CoverAnswer FetchCover(const LookupSettings& settings, std::string_view release, CoverSize size,
                                     const std::atomic<bool>* stop);

}  // namespace names
