#include "names/ChoiceRule.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace names {

namespace {

bool IsRegionOfNoOne(std::string_view country) { return country == "XE" || country == "XW"; }

bool OfTheUser(const Candidate& candidate, std::string_view territory) {
  return !territory.empty() && candidate.country && *candidate.country == territory &&
         !IsRegionOfNoOne(*candidate.country);
}

// The number of `digits` digits at the start of `text`, or -1.
int DigitsAt(std::string_view text, std::size_t digits) {
  if (text.size() < digits) return -1;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + digits, value);
  return error == std::errc() && end == text.data() + digits ? value : -1;
}

}  // namespace

std::string TerritoryOfLocale(std::string_view locale) {
  const std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return {};
  std::string_view rest = locale.substr(underscore + 1);
  rest = rest.substr(0, std::min(rest.find('.'), rest.find('@')));
  if (rest.size() != 2 && rest.size() != 3) return {};
  std::string territory;
  for (const char c : rest) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return {};
    territory += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return territory;
}

std::string UserTerritory(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value != nullptr && *value != '\0') return TerritoryOfLocale(value);
  }
  return {};
}

std::string UserTerritory() {
  return UserTerritory(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::uint32_t DateKey(const std::optional<std::string>& date) noexcept {
  constexpr std::uint32_t kNoDate = std::numeric_limits<std::uint32_t>::max();
  if (!date) return kNoDate;
  const std::string_view text = *date;
  const int year = DigitsAt(text, 4);
  if (year < 0) return kNoDate;
  int month = 1;
  int day = 1;
  if (text.size() > 4) {
    if (text[4] != '-' || (month = DigitsAt(text.substr(5), 2)) < 1 || month > 12) return kNoDate;
    if (text.size() > 7) {
      if (text.size() != 10 || text[7] != '-' || (day = DigitsAt(text.substr(8), 2)) < 1 || day > 31) return kNoDate;
    } else if (text.size() != 7) {
      return kNoDate;
    }
  }
  return static_cast<std::uint32_t>(year) * 10000 + static_cast<std::uint32_t>(month) * 100 +
         static_cast<std::uint32_t>(day);
}

bool ComesFirst(const Candidate& a, const Candidate& b, std::string_view territory) {
  if (a.tocMatch != b.tocMatch) return !a.tocMatch;
  const bool aOfficial = a.status && *a.status == "Official";
  const bool bOfficial = b.status && *b.status == "Official";
  if (aOfficial != bOfficial) return aOfficial;
  const bool aHome = OfTheUser(a, territory);
  const bool bHome = OfTheUser(b, territory);
  if (aHome != bHome) return aHome;
  const std::uint32_t aDate = DateKey(a.date);
  const std::uint32_t bDate = DateKey(b.date);
  if (aDate != bDate) return aDate < bDate;
  return a.answerOrder < b.answerOrder;
}

void OrderByRule(std::vector<Candidate>& candidates, std::string_view territory) {
  std::stable_sort(candidates.begin(), candidates.end(),
                   [territory](const Candidate& a, const Candidate& b) { return ComesFirst(a, b, territory); });
}

}  // namespace names
