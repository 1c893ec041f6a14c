// Arbitrary text as a MusicBrainz answer: it gives names for exactly the
// disc's tracks, or none, and never throws. The first byte is the disc's
// track count.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "names/MusicBrainz.h"
#include "names/RecordNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int trackCount = data[0] % 100;
  const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::optional<names::DiscNames> found =
      names::ReadMusicBrainzAnswer(json, "KTV2L6kgTp6FfQgKSjmSJoEZWq8-", trackCount);
  if (!found) return 0;
  if (found->tracks.size() != static_cast<std::size_t>(trackCount) || !names::NamesAnything(*found)) std::abort();
  // The texts go into a record as they came: any bytes must fit.
  DiscRecord record;
  record.trackCount = trackCount;
  names::PutNames(*found, record);
  return 0;
}
