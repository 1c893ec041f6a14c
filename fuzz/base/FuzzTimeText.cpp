// Arbitrary text as an "M:SS.FF" time: what parses is in range and formats
// back to a text that parses to the same time.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/base/TimeText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<base::DiscTime> time = base::ParseTimeText(text);
  if (!time) return 0;
  if (time->minutes > 255 || time->seconds > 59 || time->frames > 74) std::abort();
  const std::optional<base::DiscTime> again = base::ParseTimeText(base::TimeText(*time));
  if (!again || again->Msf() != time->Msf()) std::abort();
  if (base::DiscTime::FromFrames(time->TotalFrames()).Msf() != time->Msf()) std::abort();
  return 0;
}
