// Arbitrary text as the JSON input of the library tool. What the reader takes
// must come out of the writer as text that reads back to the same value, and
// a record taken from it must survive a second trip through JSON unchanged.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "apps/vantr-library/Json.h"
#include "apps/vantr-library/RecordJson.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckRecord(const json::Value& value) {
  std::string error;
  const std::optional<DiscRecord> record = RecordFromJson(value, error);
  if (!record) {
    Check(!error.empty());
    return;
  }
  const std::optional<DiscRecord> again = RecordFromJson(RecordToJson(*record), error);
  Check(again.has_value());
  // The order is cut at its first 0 on the way out; everything else is kept.
  DiscRecord expected = *record;
  for (std::size_t k = 0, ended = 0; k < expected.playOrder.size(); ++k) {
    ended |= expected.playOrder[k] == 0 ? 1u : 0u;
    if (ended != 0) expected.playOrder[k] = 0;
  }
  Check(std::memcmp(&expected, &*again, sizeof expected) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<json::Value> value = json::Parse(text, error);
  if (!value) {
    Check(!error.empty());
    return 0;
  }
  const std::string written = json::Write(*value);
  const std::optional<json::Value> reread = json::Parse(written, error);
  Check(reread.has_value());
  Check(json::Write(*reread) == written);
  if (value->is_array()) {
    for (const json::Value& item : *value) CheckRecord(item);
  } else {
    CheckRecord(*value);
  }
  return 0;
}
