#pragma once
// gnudb over CDDB-over-HTTP: a "cddb query" finds the disc's category, a
// "cddb read" fetches its xmcd entry. The service refuses anonymous clients,
// so every command carries the user's e-mail address in its hello.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names/DiscIds.h"

namespace names {

// GET <server>/~cddb/cddb.cgi?cmd=<command>&hello=<user>+<host>+VantorCD+<version>&proto=6
[[nodiscard]] std::string CddbQueryUrl(std::string_view server, std::string_view email, const DiscIds& ids);
[[nodiscard]] std::string CddbReadUrl(std::string_view server, std::string_view email, std::string_view category,
                                      std::string_view discId);

struct CddbMatch {
  std::string category;
  std::string discId;
  std::string title;  // "Artist / Title" as the list gives it
};

// The most matches of one query that are read.
inline constexpr std::size_t kMaxCddbMatches = 10;

// Every match of a query answer: the one of "200 cat id title", or each line
// of a 210 (several exact) or 211 (inexact) list up to its "." line, at most
// kMaxCddbMatches; lines whose category or ID is not a plain word are passed
// over. Empty for "202 no match", an error or a malformed answer.
[[nodiscard]] std::vector<CddbMatch> ReadCddbQueryMatches(std::string_view answer);

// The first match of a query answer ("200 cat id title", or a 210/211 list);
// std::nullopt for "202 no match", an error or a malformed answer. A category
// or ID that is not a plain word is refused, since both go into the next URL.
[[nodiscard]] std::optional<CddbMatch> ReadCddbQueryAnswer(std::string_view answer);

// The xmcd text of a read answer ("210 ..." then the entry, ended by a line
// "."); std::nullopt for any other answer.
[[nodiscard]] std::optional<std::string> ReadCddbReadAnswer(std::string_view answer);

}  // namespace names
