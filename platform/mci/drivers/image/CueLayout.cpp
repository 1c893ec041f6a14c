// The disc that a cue sheet describes: its files one after another, each
// index at its place in its file, the silence of PREGAP and POSTGAP put in
// between, and the gap before a later session.

#include "platform/mci/drivers/image/CueSheet.h"

#include <algorithm>

namespace win::mci::image {

namespace {

constexpr std::uint32_t kSessionGapSectors = 11400;

class CueLayout {
 public:
  CueLayout(const CueSheet& sheet, const std::vector<std::uint64_t>& fileBytes, std::string& why)
      : sheet_(sheet), fileBytes_(fileBytes), why_(why) {}

  std::optional<DiscImage> Run() {
    image_.catalog = sheet_.catalog;
    image_.title = sheet_.title;
    image_.performer = sheet_.performer;
    image_.songwriter = sheet_.songwriter;
    image_.remarks = sheet_.remarks;
    for (std::size_t t = 0; t < sheet_.tracks.size(); ++t) {
      if (!Track(t)) return std::nullopt;
    }
    if (!FinishFile(file_, current_) || !PastLastFile()) return std::nullopt;
    FlushPostgap();
    if (tooLong_) {
      why_ = "it is longer than any disc";
      return std::nullopt;
    }
    image_.leadout = lsn_;
    for (std::size_t t = 0; t < image_.tracks.size(); ++t) {
      std::int32_t next = t + 1 < image_.tracks.size() ? image_.tracks[t + 1].pregapStart : image_.leadout;
      if (next <= image_.tracks[t].start) {
        why_ = "track " + std::to_string(image_.tracks[t].number) + " starts past the end of its file";
        return std::nullopt;
      }
    }
    return std::move(image_);
  }

 private:
  bool Track(std::size_t t) {
    const CueTrack& cue = sheet_.tracks[t];
    ImageTrack track;
    track.number = cue.number;
    track.audio = cue.audio;
    track.preEmphasis = cue.preEmphasis;
    track.copyPermitted = cue.copyPermitted;
    track.fourChannel = cue.fourChannel;
    track.isrc = cue.isrc;
    track.title = cue.title;
    track.performer = cue.performer;
    track.songwriter = cue.songwriter;
    bool first = true;
    for (const CueIndex& index : cue.indexes) {
      if (!MoveTo(index, first ? current_ : &cue)) return false;
      if (first) {
        FlushPostgap();
        if (t > 0 && cue.session > sheet_.tracks[t - 1].session) {
          Place(kSessionGapSectors, -1, 0, true);
        }
        track.pregapStart = lsn_;
        Place(cue.pregap, -1, 0, !cue.audio);
        first = false;
      }
      if (index.number == 1) {
        track.start = lsn_;
      } else if (index.number > 1) {
        track.indexes.push_back(lsn_);
      }
      if (index.number == 0) track.pregapStart = lsn_;
    }
    track.indexes.insert(track.indexes.begin(), track.start);
    current_ = &cue;
    postgap_ = cue.postgap;
    postgapData_ = !cue.audio;
    image_.tracks.push_back(std::move(track));
    return true;
  }

  // Places the file data up to `index`, the sectors before it belonging to `owner`.
  bool MoveTo(const CueIndex& index, const CueTrack* owner) {
    std::uint32_t bytesPerSector = owner != nullptr ? owner->bytesPerSector : 2352;
    bool audio = owner == nullptr || owner->audio;
    while (file_ < index.file) {
      if (!FinishFile(file_, owner)) return false;
      ++file_;
      consumedSectors_ = 0;
      consumedBytes_ = 0;
      if (file_ < index.file) FlushPostgap();
    }
    if (index.position < consumedSectors_) {
      why_ = "line " + std::to_string(index.line) + ": expected an INDEX no earlier than the one before it";
      return false;
    }
    const std::uint64_t sectors = index.position - consumedSectors_;
    const std::uint64_t bytes = consumedBytes_ + sectors * bytesPerSector;
    if (bytes > FileBytes(file_)) {
      why_ = "line " + std::to_string(index.line) + ": the INDEX lies past the end of " +
             sheet_.files[static_cast<std::size_t>(file_)].name;
      return false;
    }
    Place(sectors, file_, consumedBytes_, !audio);
    consumedSectors_ = index.position;
    consumedBytes_ = bytes;
    return true;
  }

  // Places what is left of `file` (its last sector filled up with silence), as part of `owner`.
  bool FinishFile(int file, const CueTrack* owner) {
    if (file < 0 || static_cast<std::size_t>(file) >= sheet_.files.size()) return true;
    std::uint32_t bytesPerSector = owner != nullptr ? owner->bytesPerSector : 2352;
    std::uint64_t left = FileBytes(file) - consumedBytes_;
    std::uint64_t sectors = (left + bytesPerSector - 1) / bytesPerSector;
    Place(sectors, file, consumedBytes_, owner != nullptr && !owner->audio);
    consumedBytes_ = FileBytes(file);
    consumedSectors_ += static_cast<std::uint32_t>(std::min<std::uint64_t>(sectors, kMostSectors));
    return true;
  }

  // Files named after the last track's last index are part of that track.
  bool PastLastFile() {
    while (static_cast<std::size_t>(file_ + 1) < sheet_.files.size()) {
      ++file_;
      consumedBytes_ = 0;
      consumedSectors_ = 0;
      if (!FinishFile(file_, current_)) return false;
    }
    return true;
  }

  void FlushPostgap() {
    Place(postgap_, -1, 0, postgapData_);
    postgap_ = 0;
  }

  // Places `sectors` from `file` at `byte` (silence when `file` < 0).
  void Place(std::uint64_t sectors, int file, std::uint64_t byte, bool data) {
    if (tooLong_ || sectors > static_cast<std::uint64_t>(kMostSectors - lsn_)) {
      tooLong_ = true;
      return;
    }
    AppendExtent(image_.extents, {std::uint64_t{static_cast<std::uint32_t>(lsn_)} * kFramesPerSector,
                                  sectors * kFramesPerSector, file, byte / 4, data});
    lsn_ += static_cast<std::int32_t>(sectors);
  }

  [[nodiscard]] std::uint64_t FileBytes(int file) const {
    auto index = static_cast<std::size_t>(file);
    return index < fileBytes_.size() ? fileBytes_[index] : 0;
  }

  const CueSheet& sheet_;
  const std::vector<std::uint64_t>& fileBytes_;
  std::string& why_;
  DiscImage image_;
  std::int32_t lsn_ = 0;
  int file_ = 0;
  std::uint32_t consumedSectors_ = 0;
  std::uint64_t consumedBytes_ = 0;
  const CueTrack* current_ = nullptr;
  std::uint32_t postgap_ = 0;
  bool postgapData_ = false;
  bool tooLong_ = false;
};

}  // namespace

std::optional<DiscImage> LayoutCueSheet(const CueSheet& sheet, const std::vector<std::uint64_t>& fileBytes,
                                        std::string& why) {
  return CueLayout(sheet, fileBytes, why).Run();
}

}  // namespace win::mci::image
