// Arbitrary text as gnudb's answer to a query with several or inexact
// matches, and as a read answer of a gateway: every match names a category
// and an ID that are plain words (they go into the next URL), there are at
// most as many as are read, and an entry read without the comment block
// names at most 99 tracks.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "names/Gnudb.h"
#include "names/Xmcd.h"

namespace {

bool PlainWord(const std::string& word) {
  if (word.empty() || word.size() > 32) return false;
  for (const char c : word) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const std::vector<names::CddbMatch> matches = names::ReadCddbQueryMatches(answer);
  if (matches.size() > names::kMaxCddbMatches) std::abort();
  for (const names::CddbMatch& match : matches) {
    if (!PlainWord(match.category) || !PlainWord(match.discId)) std::abort();
    if (match.title.find('\n') != std::string::npos) std::abort();
  }
  // The first match is the one the automatic lookup reads.
  const std::optional<names::CddbMatch> first = names::ReadCddbQueryAnswer(answer);
  if (first.has_value() != !matches.empty()) std::abort();
  if (first && (first->category != matches[0].category || first->discId != matches[0].discId)) std::abort();
  if (const std::optional<names::XmcdEntry> entry = names::ReadXmcdAnswer(answer)) {
    if (entry->trackTitles.size() > 99) std::abort();
    if (entry->title.empty() && entry->trackTitles.empty()) std::abort();
  }
  return 0;
}
