// Arbitrary text as gnudb's answer to a query and to a read: a match names a
// category and an ID that are plain words (they go into the next URL), and a
// read answer's entry goes on to the xmcd reader.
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
  if (const std::optional<names::CddbMatch> match = names::ReadCddbQueryAnswer(answer)) {
    if (!PlainWord(match->category) || !PlainWord(match->discId)) std::abort();
  }
  if (const std::optional<std::string> entry = names::ReadCddbReadAnswer(answer)) {
    if (entry->find("\n.\n") != std::string::npos) std::abort();
    (void)names::ReadXmcd(*entry);
  }
  return 0;
}
