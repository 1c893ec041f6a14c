// Arbitrary bytes as a front cover: a picture that decodes has as many pixels
// as its size says, within the limits of a cover, and nothing crashes.
#include <cstdint>
#include <cstdlib>

#include "names/CoverPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const names::CoverDecode decoded = names::DecodeCover(data, size);
  if (!decoded.ok) {
    if (decoded.error.empty()) std::abort();
    return 0;
  }
  const names::CoverPixels& pixels = decoded.pixels;
  if (pixels.width == 0 || pixels.height == 0 || pixels.width > names::kMaxCoverSide ||
      pixels.height > names::kMaxCoverSide || std::uint64_t{pixels.width} * pixels.height > names::kMaxCoverPixels ||
      pixels.rgba.size() != std::size_t{pixels.width} * pixels.height * 4) {
    std::abort();
  }
  return 0;
}
