// Arbitrary bytes as a cue sheet: read as people's files are (any encoding),
// parsed, and laid out against files of lengths taken from the input, the
// disc must hold together (ImageInvariants.h) or be refused with a reason.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/image/ImageInvariants.h"
#include "platform/mci/drivers/image/CueSheet.h"
#include "platform/mci/drivers/image/SheetText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  win::mci::image::SheetError error;
  const auto sheet = win::mci::image::ParseCueSheet(win::mci::image::CueSheetText(bytes), error);
  if (!sheet) {
    if (error.line < 1 || error.expected.empty()) std::abort();
    return 0;
  }
  std::vector<std::uint64_t> lengths;
  for (std::size_t i = 0; i < sheet->files.size(); ++i) {
    // Lengths from the input's own bytes, so that the fuzzer steers them.
    const std::uint64_t seed = size > 0 ? data[i % size] : 0;
    lengths.push_back(seed * 2352 * 37 + (seed % 3) * 1000);
  }
  std::string why;
  const auto image = win::mci::image::LayoutCueSheet(*sheet, lengths, why);
  if (!image) {
    if (why.empty()) std::abort();
    return 0;
  }
  imagefuzz::CheckDisc(*image, lengths.size());
  return 0;
}
