#include "platform/mci/drivers/image/DiscImage.h"

namespace win::mci::image {

namespace {

// The lead-out, lead-in and pre-gap between the sessions of an enhanced disc.
constexpr std::int32_t kSessionGapSectors = 11400;

}  // namespace

void AppendExtent(std::vector<Extent>& extents, const Extent& run) {
  if (run.frames == 0) {
    return;
  }
  if (!extents.empty()) {
    Extent& last = extents.back();
    bool sameSource = last.file == run.file && last.data == run.data &&
                      (run.file < 0 || last.firstFrame + last.frames == run.firstFrame);
    if (sameSource && last.discFrame + last.frames == run.discFrame) {
      last.frames += run.frames;
      return;
    }
  }
  extents.push_back(run);
}

std::optional<cdio::AudioLayout> LayoutOf(const DiscImage& image) {
  cdio::AudioLayout layout;
  bool started = false;
  const std::size_t count = image.tracks.size();
  for (std::size_t i = 0; i < count; ++i) {
    const ImageTrack& track = image.tracks[i];
    if (!track.audio) {
      continue;
    }
    std::int32_t next = i + 1 < count ? image.tracks[i + 1].start : image.leadout;
    if (i + 2 == count && !image.tracks[i + 1].audio && next - track.start > kSessionGapSectors) {
      next -= kSessionGapSectors;
    }
    if (next <= track.start) {
      continue;
    }
    if (!started) {
      layout.firstLsn = track.start;
      started = true;
    }
    layout.contents.trackStarts.push_back(static_cast<Frames>(track.start - layout.firstLsn));
    layout.contents.trackLengths.push_back(static_cast<Frames>(next - track.start));
    layout.preEmphasis.push_back(track.preEmphasis);
  }
  if (!started) {
    return std::nullopt;
  }
  layout.contents.discLength = layout.contents.PlayEnd();
  return layout;
}

DiscIdentity IdentityOf(const DiscImage& image) {
  DiscIdentity identity;
  CdText text;
  text.title = image.title;
  text.performer = image.performer;
  bool any = !text.title.empty() || !text.performer.empty();
  const int first = image.tracks.empty() ? 1 : image.tracks.front().number;
  // CD-Text is numbered from track 1 even when the disc's first track has another number.
  for (int number = 1; number < first; ++number) {
    text.tracks.push_back({});
  }
  for (const ImageTrack& track : image.tracks) {
    identity.tracks.push_back({track.number, track.start, track.audio});
    text.tracks.push_back({track.title, track.performer});
    any = any || !track.title.empty() || !track.performer.empty();
  }
  identity.leadoutSector = image.leadout;
  if (any) {
    identity.cdText = std::move(text);
  }
  return identity;
}

std::string ErrorText(const SheetError& error) {
  return "line " + std::to_string(error.line) + ": expected " + error.expected;
}

}  // namespace win::mci::image
