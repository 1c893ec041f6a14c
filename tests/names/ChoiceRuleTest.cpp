// The rule that picks among MusicBrainz's releases, and its pieces: the
// user's territory from the locale, and the day a partial date stands for.
#include <gtest/gtest.h>

#include "names/ChoiceRule.h"

namespace {

TEST(ChoiceRule, TheTerritoryIsThatOfTheFirstLocaleVariableSet) {
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* territory;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "DE"},
      {"fr_CA.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8", "CA"},
      {"", "de_AT@euro", "en_GB.UTF-8", "AT"},  // an empty variable counts as unset
      {nullptr, nullptr, "sr_RS.UTF-8@latin", "RS"},
      {"C", nullptr, "de_DE.UTF-8", ""},  // C has no territory, and LANG is not asked then
      {nullptr, nullptr, "POSIX", ""},
      {nullptr, nullptr, "en", ""},
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "xx_D!.UTF-8", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names::UserTerritory(c.lcAll, c.lcMessages, c.lang), c.territory)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(ChoiceRule, APartialDateIsItsEarliestDayAndAMissingOneComesLast) {
  const struct {
    std::optional<std::string> date;
    std::uint32_t key;
  } cases[] = {
      {"2001-05-17", 20010517},   {"2001-05", 20010501},     {"2001", 20010101},
      {std::nullopt, UINT32_MAX}, {"", UINT32_MAX},          {"01-05-2001", UINT32_MAX},
      {"2001-13", UINT32_MAX},    {"2001-05-1", UINT32_MAX}, {"2001-05-17T", UINT32_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(names::DateKey(c.date), c.key) << c.date.value_or("(none)");
}

names::Candidate Release(const char* name, const char* status, const char* country, const char* date,
                         bool tocMatch = false) {
  names::Candidate candidate;
  candidate.names.title = name;
  if (status != nullptr) candidate.status = status;
  if (country != nullptr) candidate.country = country;
  if (date != nullptr) candidate.date = date;
  candidate.tocMatch = tocMatch;
  return candidate;
}

std::string Order(std::vector<names::Candidate> candidates, const char* territory) {
  for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i].answerOrder = static_cast<int>(i);
  names::OrderByRule(candidates, territory);
  std::string order;
  for (const names::Candidate& candidate : candidates) order += candidate.names.title;
  return order;
}

TEST(ChoiceRule, EachStepDecidesOnlyWhereTheOnesBeforeAreEven) {
  const struct {
    const char* name;
    std::vector<names::Candidate> candidates;
    const char* territory;
    const char* order;
  } cases[] = {
      {"the ID before the table",
       {Release("T", "Official", "DE", "1990", true), Release("I", nullptr, nullptr, nullptr)},
       "DE",
       "IT"},
      {"official before others",
       {Release("P", "Promotion", "DE", "1990"), Release("O", "Official", "GB", "2005")},
       "DE",
       "OP"},
      {"the user's country",
       {Release("G", "Official", "GB", "1990"), Release("D", "Official", "DE", "2005")},
       "DE",
       "DG"},
      {"the same the other way",
       {Release("G", "Official", "GB", "1990"), Release("D", "Official", "DE", "2005")},
       "GB",
       "GD"},
      {"Europe is no one's country",
       {Release("W", "Official", "XW", "1990"), Release("E", "Official", "XE", "1985")},
       "XE",
       "EW"},
      {"without a territory the date",
       {Release("G", "Official", "GB", "2001-05-02"), Release("D", "Official", "DE", "2001-05")},
       "",
       "DG"},
      {"a year is its first of January",
       {Release("M", "Official", nullptr, "2001-01-01"), Release("Y", "Official", nullptr, "2001")},
       "",
       "MY"},
      {"no date comes last",
       {Release("N", "Official", nullptr, nullptr), Release("L", "Official", nullptr, "2024")},
       "",
       "LN"},
      {"then the answer's order",
       {Release("B", "Official", "DE", "2001"), Release("A", "Official", "DE", "2001")},
       "DE",
       "BA"},
  };
  for (const auto& c : cases) EXPECT_EQ(Order(c.candidates, c.territory), c.order) << c.name;
}

}  // namespace
