#include "platform/mci/drivers/image/ImageDisc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/mci/drivers/image/ImageSources.h"

namespace win::mci::image {

namespace {

class ImageDisc final : public cdio::DiscSource {
 public:
  explicit ImageDisc(OpenedImage opened) : opened_(std::move(opened)) {}

  [[nodiscard]] bool IsImage() const noexcept override { return true; }
  [[nodiscard]] std::optional<cdio::AudioLayout> ReadLayout() override { return LayoutOf(opened_.image); }
  [[nodiscard]] std::optional<DiscIdentity> ReadIdentity() override { return IdentityOf(opened_.image); }
  // An image does not change under the player.
  [[nodiscard]] int MediaChanged() override { return 0; }
  [[nodiscard]] bool HasTracks() override { return !opened_.image.tracks.empty(); }
  [[nodiscard]] std::vector<cdio::SourceFile> Files() const override { return opened_.list; }
  [[nodiscard]] cdio::DiscDetails ReadDetails() override {
    cdio::DiscDetails details;
    details.catalog = opened_.image.catalog;
    for (const ImageTrack& track : opened_.image.tracks) {
      details.tracks.push_back({track.isrc, track.pregapStart < track.start ? track.pregapStart : -1});
    }
    return details;
  }

  [[nodiscard]] bool ReadAudio(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer) override {
    const DiscImage& image = opened_.image;
    if (lsn < 0 || count > static_cast<std::uint32_t>(kMostSectors) || lsn > image.leadout ||
        static_cast<std::int64_t>(lsn) + count > image.leadout) {
      return false;
    }
    std::uint64_t at = std::uint64_t{static_cast<std::uint32_t>(lsn)} * kFramesPerSector;
    const std::uint64_t end = at + std::uint64_t{count} * kFramesPerSector;
    const auto& extents = image.extents;
    auto extent = std::upper_bound(extents.begin(), extents.end(), at,
                                   [](std::uint64_t frame, const Extent& run) { return frame < run.discFrame; });
    if (extent == extents.begin()) return false;
    --extent;
    std::uint8_t* out = buffer;
    while (at < end) {
      if (extent == extents.end() || at < extent->discFrame || at >= extent->discFrame + extent->frames) return false;
      const auto frames = static_cast<std::uint32_t>(std::min(end, extent->discFrame + extent->frames) - at);
      if (extent->data) return false;
      if (extent->file < 0) {
        std::memset(out, 0, std::size_t{frames} * 4);
      } else {
        AudioFile* file = opened_.files[static_cast<std::size_t>(extent->file)].get();
        if (file == nullptr || !file->Read(extent->firstFrame + (at - extent->discFrame), frames, out)) return false;
      }
      out += std::size_t{frames} * 4;
      at += frames;
      ++extent;
    }
    return true;
  }

 private:
  OpenedImage opened_;
};

}  // namespace

bool ReadsImage(const std::string& source) { return ImageSourceFor(source) != nullptr; }

std::unique_ptr<cdio::DiscSource> OpenImage(const std::string& source, std::string& why) {
  const ImageSourceRow* row = ImageSourceFor(source);
  if (row == nullptr) {
    why = "it is not a disc image that the player reads";
    return nullptr;
  }
  std::optional<OpenedImage> opened = row->open(source, why);
  if (!opened) return nullptr;
  for (const std::string& warning : opened->image.warnings) {
    std::fprintf(stderr, "vantr: disc image %s: %s\n", source.c_str(), warning.c_str());
  }
  return std::make_unique<ImageDisc>(std::move(*opened));
}

}  // namespace win::mci::image
