// Arbitrary bytes read as a walk of numbers whose widths the bytes choose:
// the reader never reads past the end, a read that fails moves nothing, and
// the writer gives back the bytes in order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/base/LittleEndian.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  base::ByteReader in(bytes);
  base::ByteWriter out;
  std::uint8_t choice = 0;
  while (in.Byte(choice)) {
    out.Byte(choice);
    const std::size_t before = in.Position();
    bool read = false;
    if (choice % 4 == 0) {
      std::uint16_t value = 0;
      read = in.Word16(value);
      if (read) out.Word16(value);
    } else if (choice % 4 == 1) {
      std::uint32_t value = 0;
      read = in.Word32(value);
      if (read) out.Word32(value);
    } else {
      std::vector<std::uint8_t> chunk(choice / 4);
      read = in.Bytes(chunk.data(), chunk.size());
      if (read) out.Append(chunk);
    }
    if (!read && in.Position() != before) std::abort();
    if (in.Position() + in.Rest().size() != size) std::abort();
  }
  // A number that did not fit was read again byte by byte as choices, so the
  // writer holds every byte once, in order.
  const std::vector<std::uint8_t> written = out.Take();
  if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) std::abort();
  return 0;
}
