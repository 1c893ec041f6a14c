// The disc that a .toc describes: its tracks one after another, each made of
// its pieces in order and filled up to a whole block; a track's table entry
// is its START, the audio before it the track's pre-gap.

#include "platform/mci/drivers/image/TocFile.h"

namespace win::mci::image {

namespace {

class TocLayout {
 public:
  TocLayout(const TocSheet& toc, const std::vector<std::uint64_t>& fileUnits, std::string& why)
      : toc_(toc), fileUnits_(fileUnits), why_(why) {}

  std::optional<DiscImage> Run() {
    image_.catalog = toc_.catalog;
    image_.title = toc_.title;
    image_.performer = toc_.performer;
    image_.songwriter = toc_.songwriter;
    for (std::size_t t = 0; t < toc_.tracks.size(); ++t) {
      if (!Track(toc_.tracks[t], static_cast<int>(t) + 1)) return std::nullopt;
    }
    image_.leadout = static_cast<std::int32_t>(frame_ / kFramesPerSector);
    return std::move(image_);
  }

 private:
  static constexpr std::uint64_t kMostFrames = std::uint64_t{kMostSectors} * kFramesPerSector;

  bool Fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  bool Track(const TocTrack& track, int number) {
    // Audio counts in sample frames, data in bytes; a block is a sector of either.
    const std::uint64_t block = track.audio ? kFramesPerSector : track.blockBytes;
    const std::uint64_t begin = frame_;
    std::uint64_t units = 0;
    std::uint64_t startUnits = 0;
    for (std::size_t k = 0; k < track.pieces.size(); ++k) {
      if (track.hasStart && k == track.startAfter) startUnits = units;
      std::uint64_t length = 0;
      if (!Piece(track, number, block, begin + units, track.pieces[k], length)) return false;
      units += length;
      if (units > kMostFrames) return Fail("it is longer than any disc");
    }
    if (track.hasStart && track.startAfter >= track.pieces.size()) startUnits = units;
    const std::uint64_t blocks = (units + block - 1) / block;
    if (blocks == 0) return Fail("track " + std::to_string(number) + " holds nothing");
    if (track.audio) {
      Silence(begin + units, blocks * block - units, false);
    } else {
      Silence(begin, blocks * kFramesPerSector, true);
    }
    std::uint64_t startBlocks = (startUnits + block - 1) / block;
    if (track.hasStart && track.start.given) startBlocks = track.start.value;
    if (startBlocks >= blocks) return Fail("the START of track " + std::to_string(number) + " lies past its end");
    frame_ = begin + blocks * kFramesPerSector;
    if (frame_ > kMostFrames) return Fail("it is longer than any disc");

    ImageTrack out;
    out.number = number;
    out.audio = track.audio;
    out.pregapStart = static_cast<std::int32_t>(begin / kFramesPerSector);
    out.start = out.pregapStart + static_cast<std::int32_t>(startBlocks);
    out.indexes.push_back(out.start);
    for (const TocAmount& index : track.indexes) {
      const std::uint64_t at = index.blocks ? index.value : index.value / block;
      if (at <= static_cast<std::uint64_t>(out.indexes.back() - out.start) || startBlocks + at >= blocks) {
        return Fail("an INDEX of track " + std::to_string(number) + " lies outside the track or before the one ahead");
      }
      out.indexes.push_back(out.start + static_cast<std::int32_t>(at));
    }
    out.preEmphasis = track.preEmphasis;
    out.copyPermitted = track.copyPermitted;
    out.fourChannel = track.fourChannel;
    out.isrc = track.isrc;
    out.title = track.title;
    out.performer = track.performer;
    out.songwriter = track.songwriter;
    image_.tracks.push_back(std::move(out));
    return true;
  }

  // Lays one piece at `at` (a disc frame for audio); `length` is what it adds to the track.
  bool Piece(const TocTrack& track, int number, std::uint64_t block, std::uint64_t at, const TocPiece& piece,
             std::uint64_t& length) {
    const auto units = [&](const TocAmount& amount) { return amount.blocks ? amount.value * block : amount.value; };
    if (piece.kind == TocPiece::Kind::Silence) {
      length = units(piece.length);
      if (length > kMostFrames) return Fail("it is longer than any disc");
      if (track.audio) Silence(at, length, false);
      return true;
    }
    const auto file = static_cast<std::size_t>(piece.file);
    const std::string& name = toc_.files[file].name;
    const std::uint64_t size = file < fileUnits_.size() ? fileUnits_[file] : 0;
    const std::uint64_t start = units(piece.start);
    if (start > size || (start == size && !(piece.length.given && piece.length.value > 0))) {
      return Fail("track " + std::to_string(number) + " starts past the end of " + name);
    }
    length = piece.length.given && piece.length.value > 0 ? units(piece.length) : size - start;
    if (length > kMostFrames) return Fail("it is longer than any disc");
    if (start + length > size) {
      image_.warnings.push_back(name + " ends before the length that the .toc gives it: the rest of track " +
                                std::to_string(number) + " plays as silence");
    }
    if (track.audio) AppendExtent(image_.extents, {at, length, piece.file, start, false});
    return true;
  }

  void Silence(std::uint64_t at, std::uint64_t frames, bool data) {
    AppendExtent(image_.extents, {at, frames, -1, 0, data});
  }

  const TocSheet& toc_;
  const std::vector<std::uint64_t>& fileUnits_;
  std::string& why_;
  DiscImage image_;
  std::uint64_t frame_ = 0;
};

}  // namespace

std::optional<DiscImage> LayoutToc(const TocSheet& toc, const std::vector<std::uint64_t>& fileUnits, std::string& why) {
  return TocLayout(toc, fileUnits, why).Run();
}

}  // namespace win::mci::image
