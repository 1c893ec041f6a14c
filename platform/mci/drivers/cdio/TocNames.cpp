#include "platform/mci/drivers/cdio/TocNames.h"

#include <array>
#include <cctype>
#include <string_view>

namespace win::mci::cdio {

namespace {

// Characters that end a name in libcdio's reading of a .toc.
constexpr std::string_view kNameEnds = "\"\t\r\n";

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The keyword that starts at `at` and is a whole word, or empty.
std::string_view FileKeywordAt(const std::string& text, std::size_t at) {
  static constexpr std::array<std::string_view, 3> kKeywords = {"AUDIOFILE", "DATAFILE", "FILE"};
  if (at > 0 && IsWordChar(text[at - 1])) {
    return {};
  }
  for (std::string_view keyword : kKeywords) {
    if (text.compare(at, keyword.size(), keyword) == 0 &&
        (at + keyword.size() >= text.size() || !IsWordChar(text[at + keyword.size()]))) {
      return keyword;
    }
  }
  return {};
}

}  // namespace

std::optional<std::string> ResolveTocNames(const std::string& toc, const std::string& folder) {
  if (folder.empty() || folder.front() != '/' || folder.find_first_of(kNameEnds) != std::string::npos) {
    return std::nullopt;
  }
  std::string prefix = folder.back() == '/' ? folder : folder + "/";
  std::string out;
  out.reserve(toc.size());
  std::size_t at = 0;
  while (at < toc.size()) {
    // Comments run to the end of the line.
    if (toc.compare(at, 2, "//") == 0) {
      std::size_t end = toc.find('\n', at);
      end = end == std::string::npos ? toc.size() : end;
      out.append(toc, at, end - at);
      at = end;
      continue;
    }
    std::string_view keyword = FileKeywordAt(toc, at);
    if (keyword.empty()) {
      out += toc[at++];
      continue;
    }
    std::size_t quote = toc.find_first_not_of(" \t", at + keyword.size());
    out.append(toc, at, (quote == std::string::npos ? toc.size() : quote) - at);
    if (quote == std::string::npos || toc[quote] != '"') {
      at = quote == std::string::npos ? toc.size() : quote;
      continue;  // not a name in quotes: libcdio refuses it as it stands
    }
    std::size_t close = toc.find_first_of(kNameEnds, quote + 1);
    if (close == std::string::npos || toc[close] != '"') {
      return std::nullopt;
    }
    std::string name = toc.substr(quote + 1, close - quote - 1);
    out += '"';
    if (!name.empty() && name.front() != '/') {
      out += prefix;
    }
    out += name;
    out += '"';
    at = close + 1;
  }
  return out;
}

}  // namespace win::mci::cdio
