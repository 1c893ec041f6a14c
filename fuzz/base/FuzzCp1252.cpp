// Arbitrary bytes as UTF-8 and as Windows-1252, in both modes: every input
// byte is kept or refused, what is kept comes back unchanged through UTF-8,
// and any Windows-1252 bytes survive the round trip.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/base/Cp1252.h"

namespace {

void Check(std::string_view input, base::Cp1252Mode mode) {
  const base::Cp1252Text text = base::Cp1252FromUtf8(input, mode);
  if (text.bytes.size() + text.refused.size() > input.size()) std::abort();
  std::size_t last = 0;
  for (const base::Cp1252Refusal& refusal : text.refused) {
    if (refusal.offset >= input.size() || (refusal.offset < last && last != 0)) std::abort();
    last = refusal.offset + 1;
  }
  const base::Cp1252Text again = base::Cp1252FromUtf8(base::Utf8FromCp1252(text.bytes, mode), mode);
  if (!again.Complete() || again.bytes != text.bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Check(input, base::Cp1252Mode::Strict);
  Check(input, base::Cp1252Mode::RoundTrip);
  const auto mode = base::Cp1252Mode::RoundTrip;
  if (base::Cp1252FromUtf8(base::Utf8FromCp1252(input, mode), mode).bytes != input) std::abort();
  return 0;
}
