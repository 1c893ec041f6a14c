#include "platform/mci/drivers/cdio/CdioDrive.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/kernel/IdleTasks.h"
#include "platform/kernel/MessageBoxHook.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Profile.h"
#include "platform/mci/DriverRegistry.h"
#include "platform/mci/drivers/cdio/CdioDisc.h"
#include "platform/mci/drivers/cdio/Deemphasis.h"
#include "platform/mci/drivers/cdio/DigitalPlayback.h"

namespace win::mci::cdio {

namespace {

class CdioDrive final : public Drive {
 public:
  CdioDrive(std::unique_ptr<CdioDisc> disc, const CdioOptions& options)
      : disc_(std::move(disc)), analog_(options.analog && !disc_->IsImage()) {
    // Comes before the playback is made, so that the layout is there when sectors are first asked
    // for.
    ReadContents();
    if (!analog_) {
      playback_ = std::make_unique<DigitalPlayback>(
          [this](Frames frame, std::uint32_t count, std::uint8_t* buffer) { return ReadSectors(frame, count, buffer); },
          options.sound, options.soundIdleClose);
    }
  }

  // The playback's callback uses deemphasis_ and filteredTo_, which are declared after playback_
  // and would otherwise be destroyed before it.
  ~CdioDrive() override { playback_.reset(); }

  // Probes the sound device when that was not done yet.
  [[nodiscard]] bool HasSound() { return playback_ != nullptr && playback_->HasSound(); }
  // A disc is in the drive, but none of its tracks is audio.
  [[nodiscard]] bool DataOnly() { return !doorOpen_ && !layout_ && disc_->HasTracks(); }
  [[nodiscard]] PlaybackCounts Counts() {
    // In analog mode all counts stay at their defaults, those of the disc included.
    if (playback_ == nullptr) {
      return {};
    }
    PlaybackCounts counts;
    counts.underruns = playback_->Underruns();
    counts.readerWakeups = playback_->ReaderWakeups();
    counts.soundOpen = playback_->SoundOpen();
    counts.paranoia = disc_->Paranoia();
    counts.speedSet = disc_->SpeedSet();
    counts.contentsReads = contentsReads_;
    counts.mediaChecks = mediaChecks_;
    return counts;
  }

  std::optional<DriveStatus> QueryStatus() override {
    DriveStatus status;
    if (doorOpen_) {
      status.mode = DriveMode::Open;
      return status;
    }
    ++mediaChecks_;
    // The check comes before layout_ is looked at, so a disc put in or taken out shows in this
    // same answer.
    if (ReadContentsAgain(disc_->MediaChanged(), disc_->IsImage(), Playing())) {
      ReadContents();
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
      // Once stopped, the position is the one that Stop or Seek remembered, which is also where a
      // Play without a start begins.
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
    // The end may be a target but not a start. With an end of 20000, playing 19999 to 20000
    // passes, while a start at 20000 or an empty range is refused.
    if ((from && *from >= end) || to > end || (from && to <= *from)) {
      return DriveError::OutOfRange;
    }
    if (!analog_) {
      playback_->Play(from, to);
      return DriveError::None;
    }
    Frames start = from.value_or(held_);
    // Pause leaves held_ alone, so a paused drive is first asked to resume from its own place. If
    // it was not paused or refuses, a new play command is sent from start.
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
    // Asked before the stop, while the drive still reports where it plays. If it gives no answer,
    // the earlier held_ stays.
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
    // The analog side sends no seek to the drive: the position is only remembered, and the next
    // Play starts there.
    paused_ = false;
    held_ = position;
    return DriveError::None;
  }

  DriveError SetDoor(bool open) override {
    if (open == doorOpen_) {
      return DriveError::None;
    }
    if (open) {
      // Sound stops before the tray moves. If the tray then refuses, the door still counts as
      // closed and the play stays stopped.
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
    // Another disc may have been put in, so the table is read afresh and the position goes back to
    // the start.
    ReadContents();
    if (playback_) {
      playback_->Seek(0);
    }
    held_ = 0;
    return DriveError::None;
  }

  // Digital playback scales the samples it plays; a drive that plays on its
  // own audio output is asked to set its volume.
  bool SetVolume(double gain) override {
    if (playback_) {
      playback_->SetGain(gain);
      return true;
    }
    return disc_->AnalogVolume(gain);
  }

 private:
  // Play, Pause, Stop and Seek check this first; the code after it may use layout_ without asking
  // again.
  [[nodiscard]] DriveError Ready() const noexcept {
    return doorOpen_ || !layout_ ? DriveError::NotReady : DriveError::None;
  }
  [[nodiscard]] bool Playing() { return playback_ != nullptr && playback_->Current().mode == DriveMode::Playing; }
  void ReadContents() {
    // The reader thread uses layout_ and the disc under the same lock, so neither changes during
    // one of its reads.
    std::lock_guard lock(discMutex_);
    layout_ = disc_->ReadLayout();
    ++contentsReads_;
  }

  // On the reader thread: the sectors from the disc, a pre-emphasised
  // track's through the de-emphasis filter, which runs on from read to read
  // and starts afresh where the play jumps or a flagged track begins.
  bool ReadSectors(Frames frame, std::uint32_t count, std::uint8_t* buffer) {
    // Held for the whole read, so that the sectors and their pre-emphasis flags come from the same
    // layout.
    std::lock_guard lock(discMutex_);
    if (!layout_ || !disc_->ReadAudio(layout_->firstLsn + static_cast<std::int32_t>(frame), count, buffer)) {
      filteredTo_.reset();
      return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      Frames sector = frame + i;
      if (!PreEmphasised(sector)) {
        continue;
      }
      // After sectors 100 to 109 the value is 110: a read at 110 continues the filter, one at 500
      // resets it. An empty value, as after a failed read, differs from every sector and resets
      // too.
      if (filteredTo_ != sector) {
        deemphasis_.Reset();
      }
      // One stereo sample takes 4 bytes, so a sector is 2352 / 4 = 588 samples.
      deemphasis_.Process(buffer + i * kBytesPerSector, kBytesPerSector / 4);
      filteredTo_ = sector + 1;
    }
    return true;
  }
  // Needs layout_ to be set, and runs under the lock of ReadSectors. A track's end is not part of
  // it, and a sector between tracks counts as unflagged.
  [[nodiscard]] bool PreEmphasised(Frames sector) const {
    const DiscContents& contents = layout_->contents;
    for (int t = 0; t < contents.TrackCount(); ++t) {
      auto index = static_cast<std::size_t>(t);
      if (sector >= contents.trackStarts[index] &&
          sector < contents.trackStarts[index] + contents.trackLengths[index]) {
        return index < layout_->preEmphasis.size() && layout_->preEmphasis[index];
      }
    }
    return false;
  }

  [[nodiscard]] std::int32_t Absolute(Frames frame) const noexcept {
    return layout_->firstLsn + static_cast<std::int32_t>(frame);
  }
  // An address at or before the first audio track gives 0, so the subtraction cannot go below
  // zero.
  [[nodiscard]] Frames Relative(std::int32_t lsn) const noexcept {
    return lsn > layout_->firstLsn ? static_cast<Frames>(lsn - layout_->firstLsn) : 0;
  }

  // Must stay declared before analog_, whose initializer already asks disc_ whether it is an
  // image.
  std::unique_ptr<CdioDisc> disc_;
  bool analog_ = false;
  std::mutex discMutex_;
  std::optional<AudioLayout> layout_;
  std::unique_ptr<DigitalPlayback> playback_;
  bool doorOpen_ = false;
  bool paused_ = false;
  // Where the analog side stands while stopped; digital playback keeps its own position.
  Frames held_ = 0;
  std::uint64_t contentsReads_ = 0;
  std::uint64_t mediaChecks_ = 0;
  Deemphasis deemphasis_;             // reader thread only
  std::optional<Frames> filteredTo_;  // reader thread only: the sector after the last filtered
};

// Where the program keeps its settings.
std::string SettingsFile() {
  std::string program = ModuleFileName();
  std::size_t slash = program.rfind('/');
  // The slash is kept, so "/opt/app/run" gives "/opt/app/vantr.ini". A program name without a
  // slash gives a relative path.
  return (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + "vantr.ini";
}

}  // namespace

CdioOptions CdioOptionsFromEnvironment() {
  CdioOptions options;
  if (const char* source = std::getenv("VANTR_CDROM"); source != nullptr) {
    options.source = source;
  }
  if (const char* playback = std::getenv("VANTR_CDROM_PLAYBACK"); playback != nullptr) {
    // Only the exact word "analog" selects it; other values mean digital playback.
    options.analog = std::string(playback) == "analog";
  }
  std::string settings = SettingsFile();
  // A drive reading digital audio at full speed revs up and down and is loud;
  // four times the playing speed keeps it quiet with room for re-reads.
  options.disc.driveSpeed = static_cast<int>(GetPrivateProfileInt("Playback", "DriveSpeed", 4, settings.c_str()));
  options.disc.paranoiaOnImages = GetPrivateProfileInt("Playback", "Paranoia", 0, settings.c_str()) != 0;
  return options;
}

// A positive answer always leads to a new read, and zero never does. Below zero, an image counts
// as unchanged and a drive is read again unless it is playing.
bool ReadContentsAgain(int mediaChanged, bool isImage, bool playing) {
  if (mediaChanged > 0) {
    return true;
  }
  if (mediaChanged == 0 || isImage) {
    return false;
  }
  // A drive that cannot tell is asked for its table while it stands still.
  return !playing;
}

std::string OpenFailureLine(const std::string& source, const std::string& why) {
  if (source.empty()) {
    return "vantr: cannot open the CD drive: " + why;
  }
  return std::string("vantr: cannot open ") + (IsImagePath(source) ? "disc image " : "CD drive ") + source + ": " + why;
}

std::shared_ptr<Drive> OpenCdioDrive(const CdioOptions& options, std::string& why) {
  auto disc = CdioDisc::Open(options.source, options.disc, why);
  if (!disc) {
    return nullptr;
  }
  // An image without audio cannot gain any later and is refused. A drive is kept even when empty,
  // because a disc may still be put in.
  if (disc->IsImage() && !disc->ReadLayout()) {
    why = "it holds no audio track";
    return nullptr;
  }
  return std::make_shared<CdioDrive>(std::move(disc), options);
}

PlaybackCounts CountsOf(Drive& drive) {
  // A drive of another kind gives zero counts instead of an error.
  auto* cdioDrive = dynamic_cast<CdioDrive*>(&drive);
  return cdioDrive != nullptr ? cdioDrive->Counts() : PlaybackCounts{};
}

std::uint64_t PlaybackUnderruns(Drive& drive) { return CountsOf(drive).underruns; }

namespace {

// Says once in the process that a drive played digitally will not be heard.
void TellWhenSoundless(CdioDrive& drive) {
  static bool told = false;
  if (told || drive.HasSound()) {
    return;
  }
  told = true;
  ShowMessageBox(nullptr, "No sound device was found: the disc plays, but no sound can be heard.", "Vantor CD",
                 MB_OK | MB_ICONEXCLAMATION);
}

// Opens `source` for the device, with the sound and the options of the
// environment; says on standard error why a source gives no disc to play,
// and once in a message box when digital playback finds no sound device.
std::shared_ptr<Drive> OpenForDevice(const std::string& source, backend::SoundService* sound, std::string& why) {
  CdioOptions options = CdioOptionsFromEnvironment();
  options.source = source;
  options.sound = sound;
  auto drive = OpenCdioDrive(options, why);
  if (!drive) {
    // The device's open error box says that there is no drive; this says
    // which one and why, for whoever named it.
    std::fprintf(stderr, "%s\n", OpenFailureLine(options.source, why).c_str());
  } else if (static_cast<CdioDrive*>(drive.get())->DataOnly()) {
    std::fprintf(stderr, "%s\n", OpenFailureLine(options.source, "the disc in it holds no audio track").c_str());
  }
  // The sound device's probe takes longer than everything else before the
  // first face: it waits until the face is up, and so does its notice.
  if (drive && sound != nullptr && !options.analog) {
    RunWhenIdle([weak = std::weak_ptr<Drive>(drive)] {
      if (const std::shared_ptr<Drive> probed = weak.lock()) TellWhenSoundless(*static_cast<CdioDrive*>(probed.get()));
    });
  }
  return drive;
}

}  // namespace

void RegisterCdioDriver(backend::SoundService* sound) {
  // Every open of the device shares the drive that is in use; a disc changed
  // since then is the one the next open finds.
  auto opened = std::make_shared<std::weak_ptr<Drive>>();
  auto current = std::make_shared<std::optional<std::string>>();
  auto factory = [sound, opened, current] {
    if (auto drive = opened->lock()) {
      return drive;
    }
    // The source given at the start stands in for VANTR_CDROM.
    std::string source = current->value_or(GivenSource().value_or(CdioOptionsFromEnvironment().source));
    std::string why;
    auto drive = OpenForDevice(source, sound, why);
    *opened = drive;
    return drive;
  };
  auto sourceFactory = [sound, opened, current](const std::string& source, std::string& why) {
    auto drive = OpenForDevice(source, sound, why);
    if (drive) {
      *opened = drive;
      *current = source;
    }
    return drive;
  };
  RegisterDriver("cdio", factory, sourceFactory);
}

}  // namespace win::mci::cdio
