// Arbitrary bytes as a FLAC file with its own cue sheet: its metadata read
// through libFLAC (from a file in memory), its cue sheet block or tag turned
// into the disc, which must hold together (ImageInvariants.h) or be refused
// with a reason.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/image/ImageInvariants.h"
#include "platform/mci/drivers/image/FlacCue.h"
#include "platform/mci/drivers/image/FlacMetadata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = ::memfd_create("fuzz-flac", 0);
  if (fd < 0) return 0;
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  std::string why;
  const auto cues = win::mci::image::ReadFlacCues(path, why);
  if (!cues) {
    if (why.empty()) std::abort();
    return 0;
  }
  const auto sheet = win::mci::image::CueSheetOfFlac(*cues, "disc.flac", why);
  if (!sheet) {
    if (why.empty()) std::abort();
    return 0;
  }
  // The file's length as its cue sheet's lead-out says, else a few minutes.
  std::uint64_t samples = 588 * 75 * 200;
  if (cues->block && !cues->block->tracks.empty()) samples = cues->block->tracks.back().offset;
  const auto image = win::mci::image::LayoutCueSheet(*sheet, {samples * 4}, why);
  if (!image) {
    if (why.empty()) std::abort();
    return 0;
  }
  imagefuzz::CheckDisc(*image, 1);
  return 0;
}
