// A .toc's data file names resolved against its folder: the only change is
// the folder put in front of relative names, so taking every inserted folder
// out again gives back the file as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/mci/drivers/cdio/TocNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string toc(reinterpret_cast<const char*>(data), size);
  const std::string folder = "/\x01toc-folder";
  const std::optional<std::string> resolved = win::mci::cdio::ResolveTocNames(toc, folder);
  if (!resolved || toc.find(folder) != std::string::npos) {
    return 0;
  }
  std::string restored = *resolved;
  const std::string inserted = "\"" + folder + "/";
  for (std::size_t at = restored.find(inserted); at != std::string::npos; at = restored.find(inserted, at + 1)) {
    restored.erase(at + 1, inserted.size() - 1);
  }
  if (restored != toc) {
    std::abort();
  }
  return 0;
}
