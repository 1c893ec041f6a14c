#include "platform/mci/drivers/cdio/CdioDrive.h"

#include <cstdlib>
#include <mutex>

#include "platform/kernel/MessageBoxHook.h"
#include "platform/mci/DriverRegistry.h"
#include "platform/mci/drivers/cdio/CdioDisc.h"
#include "platform/mci/drivers/cdio/DigitalPlayback.h"

namespace win::mci::cdio {

namespace {

class CdioDrive final : public Drive {
 public:
  CdioDrive(std::unique_ptr<CdioDisc> disc, const CdioOptions& options, std::unique_ptr<AudioOut> audio)
      : disc_(std::move(disc)), analog_(options.analog && !disc_->IsImage()) {
    layout_ = disc_->ReadLayout();
    if (!analog_) {
      playback_ = std::make_unique<DigitalPlayback>(
          [this](Frames frame, std::uint32_t count, std::uint8_t* buffer) {
            std::lock_guard lock(discMutex_);
            return layout_ && disc_->ReadAudio(layout_->firstLsn + static_cast<std::int32_t>(frame), count, buffer);
          },
          std::move(audio));
    }
  }

  ~CdioDrive() override { playback_.reset(); }

  [[nodiscard]] bool HasSound() const noexcept { return playback_ != nullptr && playback_->HasSound(); }
  [[nodiscard]] std::uint64_t Underruns() { return playback_ != nullptr ? playback_->Underruns() : 0; }

  std::optional<DriveStatus> QueryStatus() override {
    DriveStatus status;
    if (doorOpen_) {
      status.mode = DriveMode::Open;
      return status;
    }
    if (!disc_->IsImage() && !Playing()) {
      std::lock_guard lock(discMutex_);
      layout_ = disc_->ReadLayout();
    }
    if (!layout_) {
      status.mode = DriveMode::NotReady;
      return status;
    }
    status.mediaPresent = true;
    if (analog_) {
      auto state = disc_->AnalogStatus();
      if (!state) {
        return std::nullopt;
      }
      status.mode = state->mode;
      status.position = state->mode == DriveMode::Stopped ? held_ : Relative(state->lsn);
    } else {
      auto state = playback_->Current();
      status.mode = state.mode;
      status.position = state.position;
    }
    return status;
  }

  std::optional<DiscContents> Contents() override {
    if (doorOpen_ || !layout_) {
      return std::nullopt;
    }
    return layout_->contents;
  }

  std::optional<DiscIdentity> Identity() override {
    if (doorOpen_ || !layout_) {
      return std::nullopt;
    }
    std::lock_guard lock(discMutex_);
    return disc_->ReadIdentity();
  }

  DriveError Play(std::optional<Frames> from, Frames to) override {
    if (DriveError error = Ready(); error != DriveError::None) {
      return error;
    }
    Frames end = layout_->contents.PlayEnd();
    if ((from && *from >= end) || to > end || (from && to <= *from)) {
      return DriveError::OutOfRange;
    }
    if (!analog_) {
      playback_->Play(from, to);
      return DriveError::None;
    }
    Frames start = from.value_or(held_);
    bool resumed = !from && paused_ && disc_->AnalogResume();
    if (!resumed && !disc_->AnalogPlay(Absolute(start), Absolute(to))) {
      return DriveError::Hardware;
    }
    paused_ = false;
    return DriveError::None;
  }

  DriveError Pause() override {
    if (DriveError error = Ready(); error != DriveError::None) {
      return error;
    }
    if (!analog_) {
      playback_->Pause();
      return DriveError::None;
    }
    if (!disc_->AnalogPause()) {
      return DriveError::Hardware;
    }
    paused_ = true;
    return DriveError::None;
  }

  DriveError Stop() override {
    if (DriveError error = Ready(); error != DriveError::None) {
      return error;
    }
    if (!analog_) {
      playback_->Stop();
      return DriveError::None;
    }
    if (auto state = disc_->AnalogStatus()) {
      held_ = Relative(state->lsn);
    }
    paused_ = false;
    return disc_->AnalogStop() ? DriveError::None : DriveError::Hardware;
  }

  DriveError Seek(Frames position) override {
    if (DriveError error = Ready(); error != DriveError::None) {
      return error;
    }
    if (position > layout_->contents.PlayEnd()) {
      return DriveError::OutOfRange;
    }
    if (!analog_) {
      playback_->Seek(position);
      return DriveError::None;
    }
    (void)disc_->AnalogStop();
    paused_ = false;
    held_ = position;
    return DriveError::None;
  }

  DriveError SetDoor(bool open) override {
    if (open == doorOpen_) {
      return DriveError::None;
    }
    if (open) {
      if (playback_) {
        playback_->Stop();
      } else {
        (void)disc_->AnalogStop();
      }
      // An image is taken out by forgetting it for a while; the source stays
      // open, so nothing is freed twice and closing the door puts it back.
      if (!disc_->IsImage() && !disc_->OpenTray()) {
        return DriveError::Hardware;
      }
      doorOpen_ = true;
      return DriveError::None;
    }
    if (!disc_->IsImage() && !disc_->CloseTray()) {
      return DriveError::Hardware;
    }
    doorOpen_ = false;
    std::lock_guard lock(discMutex_);
    layout_ = disc_->ReadLayout();
    if (playback_) {
      playback_->Seek(0);
    }
    held_ = 0;
    return DriveError::None;
  }

 private:
  [[nodiscard]] DriveError Ready() const noexcept {
    return doorOpen_ || !layout_ ? DriveError::NotReady : DriveError::None;
  }
  [[nodiscard]] bool Playing() {
    return playback_ != nullptr && playback_->Current().mode == DriveMode::Playing;
  }
  [[nodiscard]] std::int32_t Absolute(Frames frame) const noexcept {
    return layout_->firstLsn + static_cast<std::int32_t>(frame);
  }
  [[nodiscard]] Frames Relative(std::int32_t lsn) const noexcept {
    return lsn > layout_->firstLsn ? static_cast<Frames>(lsn - layout_->firstLsn) : 0;
  }

  std::unique_ptr<CdioDisc> disc_;
  bool analog_ = false;
  std::mutex discMutex_;
  std::optional<AudioLayout> layout_;
  std::unique_ptr<DigitalPlayback> playback_;
  bool doorOpen_ = false;
  bool paused_ = false;
  Frames held_ = 0;
};

}  // namespace

CdioOptions CdioOptionsFromEnvironment() {
  CdioOptions options;
  if (const char* source = std::getenv("VANTR_CDROM"); source != nullptr) {
    options.source = source;
  }
  if (const char* playback = std::getenv("VANTR_CDROM_PLAYBACK"); playback != nullptr) {
    options.analog = std::string(playback) == "analog";
  }
  return options;
}

std::shared_ptr<Drive> OpenCdioDrive(const CdioOptions& options, std::string& why) {
  auto disc = CdioDisc::Open(options.source, why);
  if (!disc) {
    return nullptr;
  }
  if (disc->IsImage() && !disc->ReadLayout()) {
    why = options.source + " holds no audio track";
    return nullptr;
  }
  std::unique_ptr<AudioOut> audio;
  if (options.sound && !(options.analog && !disc->IsImage())) {
    std::string audioWhy;
    audio = AudioOut::Open(audioWhy);
  }
  return std::make_shared<CdioDrive>(std::move(disc), options, std::move(audio));
}

std::uint64_t PlaybackUnderruns(Drive& drive) {
  auto* cdioDrive = dynamic_cast<CdioDrive*>(&drive);
  return cdioDrive != nullptr ? cdioDrive->Underruns() : 0;
}

void RegisterCdioDriver() {
  RegisterDriver("cdio", [] {
    static std::weak_ptr<Drive> opened;
    if (auto drive = opened.lock()) {
      return drive;
    }
    std::string why;
    auto drive = OpenCdioDrive(CdioOptionsFromEnvironment(), why);
    static bool told = false;
    if (drive && !told && !static_cast<CdioDrive*>(drive.get())->HasSound() &&
        !CdioOptionsFromEnvironment().analog) {
      told = true;
      ShowMessageBox(nullptr, "No sound device was found: the disc plays, but no sound can be heard.",
                     "Vantor CD", MB_OK | MB_ICONEXCLAMATION);
    }
    opened = drive;
    return drive;
  });
}

}  // namespace win::mci::cdio
