// Arbitrary text as an xmcd file: an entry that reads must write as a file
// that reads back as the same entry, every line within 256 characters.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "names/RecordText.h"
#include "names/Xmcd.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The writer drops carriage returns inside a value, which no name needs.
std::string WithoutReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = names::Utf8OfFileText(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::optional<names::XmcdEntry> entry = names::ReadXmcd(text);
  if (!entry) return 0;
  Check(!entry->frameOffsets.empty() && entry->trackTitles.size() == entry->frameOffsets.size());
  const std::string written = names::WriteXmcd(*entry);
  for (std::string_view rest = written; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    Check(end != std::string_view::npos && end <= 256);
    rest.remove_prefix(end + 1);
  }
  const std::optional<names::XmcdEntry> back = names::ReadXmcd(written);
  Check(back.has_value());
  Check(back->frameOffsets == entry->frameOffsets && back->discSeconds == entry->discSeconds);
  Check(back->discIds == entry->discIds);
  Check(back->title == WithoutReturns(entry->title));
  for (std::size_t i = 0; i < entry->trackTitles.size(); ++i) {
    Check(back->trackTitles[i] == WithoutReturns(entry->trackTitles[i]));
  }
  return 0;
}
