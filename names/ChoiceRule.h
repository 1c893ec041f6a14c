#pragma once
// Which of several candidates names the disc by itself. The sources are asked
// offline first (library, a release the user once chose, CD-Text, CDDB files,
// then MusicBrainz and gnudb); among MusicBrainz's releases the rule is:
//
//   1. a release found by the disc's own ID before one found by its table;
//   2. an official release before any other;
//   3. a release of the user's country before others (XE and XW, Europe and
//      the world, are no one's country);
//   4. the earliest date (a year alone counts as its first of January, a
//      month as its first day; a release without a date comes last);
//   5. the order of the answer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "names/Candidate.h"

namespace names {

// The territory of a locale name ("de_DE.UTF-8@euro" is "DE"); empty for "C",
// "POSIX", or a name without one.
[[nodiscard]] std::string TerritoryOfLocale(std::string_view locale);

// The user's territory: that of LC_ALL, else LC_MESSAGES, else LANG (an unset
// or empty variable is passed over). Null arguments stand for unset ones.
[[nodiscard]] std::string UserTerritory(const char* lcAll, const char* lcMessages, const char* lang);
// The same from the process's environment.
[[nodiscard]] std::string UserTerritory();

// The day a date stands for as YYYYMMDD, with missing parts at their earliest;
// a missing or malformed date gives the largest value, after every date.
[[nodiscard]] std::uint32_t DateKey(const std::optional<std::string>& date) noexcept;

// Whether `a` comes before `b` by the rule, for `territory` (see above).
[[nodiscard]] bool ComesFirst(const Candidate& a, const Candidate& b, std::string_view territory);

// Sorts MusicBrainz candidates by the rule, the automatic choice first.
void OrderByRule(std::vector<Candidate>& candidates, std::string_view territory);

}  // namespace names
