// The libcdio row of the sources: drives through error correction, and the
// images libcdio reads (.cue with raw .bin files, .toc, .nrg).
#include <utility>

#include "platform/mci/drivers/cdio/CdioDisc.h"
#include "rip/AudioSource.h"

namespace rip {

namespace {

namespace cdio = win::mci::cdio;

class CdioAudioSource final : public AudioSource {
 public:
  CdioAudioSource(std::unique_ptr<cdio::CdioDisc> disc, std::string source, SourceDisc read)
      : disc_(std::move(disc)), source_(std::move(source)), read_(std::move(read)) {}

  [[nodiscard]] const SourceDisc& Disc() const noexcept override { return read_; }
  [[nodiscard]] bool IsImage() const noexcept override { return disc_->IsImage(); }
  [[nodiscard]] std::string Describe() const override {
    return (disc_->IsImage() ? "image " : "drive ") + (source_.empty() ? std::string("(the default drive)") : source_);
  }
  [[nodiscard]] bool ReadSectors(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer) override {
    return disc_->ReadAudio(lsn, count, buffer);
  }
  [[nodiscard]] std::optional<Corrections> CorrectionCounts() const override {
    const cdio::ParanoiaCounts counts = disc_->Paranoia();
    if (!counts.active) return std::nullopt;
    return Corrections{counts.reads, counts.repairs, counts.skips, counts.readErrors};
  }

 private:
  std::unique_ptr<cdio::CdioDisc> disc_;
  std::string source_;
  SourceDisc read_;
};

// The audio tracks of the layout, each reaching to the next one's start so
// that gaps stay with the track before them, with the disc's details.
SourceDisc DiscOf(const cdio::AudioLayout& layout, const win::mci::DiscIdentity& identity,
                  const cdio::DiscDetails& details) {
  SourceDisc disc{identity, {}, details.catalog, 0};
  std::size_t audio = 0;
  for (std::size_t i = 0; i < identity.tracks.size() && audio < layout.contents.trackStarts.size(); ++i) {
    const win::mci::TrackAddress& address = identity.tracks[i];
    if (!address.audio) continue;
    AudioTrack track;
    track.number = address.number;
    track.startLsn = layout.firstLsn + static_cast<std::int32_t>(layout.contents.trackStarts[audio]);
    track.sectors = layout.contents.trackLengths[audio];
    track.preEmphasis = layout.preEmphasis[audio];
    if (i < details.tracks.size()) {
      track.isrc = details.tracks[i].isrc;
      track.gapLsn = details.tracks[i].gapLsn;
    }
    disc.tracks.push_back(std::move(track));
    ++audio;
  }
  if (!identity.tracks.empty() && !identity.tracks.front().audio && !disc.tracks.empty()) {
    disc.audioBeginLsn = disc.tracks.front().startLsn;
  }
  return disc;
}

}  // namespace

std::unique_ptr<AudioSource> OpenCdioSource(const std::string& source, std::string& why) {
  cdio::DiscOptions options;
  std::unique_ptr<cdio::CdioDisc> disc = cdio::CdioDisc::Open(source, options, why);
  if (!disc) return nullptr;
  const std::optional<cdio::AudioLayout> layout = disc->ReadLayout();
  const std::optional<win::mci::DiscIdentity> identity = disc->ReadIdentity();
  if (!layout || !identity) {
    why = "it holds no audio track that can be read";
    return nullptr;
  }
  SourceDisc read = DiscOf(*layout, *identity, disc->ReadDetails());
  return std::make_unique<CdioAudioSource>(std::move(disc), source, std::move(read));
}

}  // namespace rip
