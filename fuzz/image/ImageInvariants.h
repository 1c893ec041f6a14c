#pragma once
// What every disc an image reader lays out must hold, whatever its input:
// extents from sector 0 to the lead-out without gap or overlap, tracks in
// order within them, each at or after its pre-gap.

#include <cstdlib>

#include "platform/mci/drivers/image/DiscImage.h"

namespace imagefuzz {

inline void CheckDisc(const win::mci::image::DiscImage& image, std::size_t files) {
  using win::mci::image::kFramesPerSector;
  std::uint64_t at = 0;
  for (const auto& extent : image.extents) {
    if (extent.discFrame != at || extent.frames == 0 || extent.file >= static_cast<int>(files)) std::abort();
    at += extent.frames;
  }
  if (image.leadout < 0 || image.leadout > win::mci::image::kMostSectors) std::abort();
  // The extents end within the lead-out's sector.
  if ((at + kFramesPerSector - 1) / kFramesPerSector != static_cast<std::uint64_t>(image.leadout)) std::abort();
  std::int32_t previous = -1;
  for (const auto& track : image.tracks) {
    if (track.pregapStart > track.start || track.start <= previous || track.start >= image.leadout) std::abort();
    previous = track.start;
  }
  (void)win::mci::image::LayoutOf(image);
  (void)win::mci::image::IdentityOf(image);
}

}  // namespace imagefuzz
