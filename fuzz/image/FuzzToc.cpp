// Arbitrary bytes as a cdrdao .toc: parsed and laid out against files of
// lengths taken from the input, the disc must hold together
// (ImageInvariants.h) or be refused with a reason.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/image/ImageInvariants.h"
#include "platform/mci/drivers/image/TocFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  win::mci::image::SheetError error;
  const auto toc = win::mci::image::ParseToc(text, error);
  if (!toc) {
    if (error.line < 1 || error.expected.empty()) std::abort();
    return 0;
  }
  std::vector<std::uint64_t> lengths;
  for (std::size_t i = 0; i < toc->files.size(); ++i) {
    const std::uint64_t seed = size > 0 ? data[i % size] : 0;
    lengths.push_back(seed * 588 * 41 + seed % 7);
  }
  std::string why;
  const auto image = win::mci::image::LayoutToc(*toc, lengths, why);
  if (!image) {
    if (why.empty()) std::abort();
    return 0;
  }
  imagefuzz::CheckDisc(*image, lengths.size());
  return 0;
}
