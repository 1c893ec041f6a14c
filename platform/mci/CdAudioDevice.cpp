#include "platform/mci/CdAudioDevice.h"

#include "platform/mci/TimeCodec.h"

namespace win::mci {

namespace {

// The drive between two discs: its door open, no medium, nothing to play.
class EmptyTray final : public Drive {
 public:
  std::optional<DriveStatus> QueryStatus() override { return DriveStatus{DriveMode::Open, false, 0}; }
  std::optional<DiscContents> Contents() override { return std::nullopt; }
  DriveError Play(std::optional<Frames> /*from*/, Frames /*to*/) override { return DriveError::NotReady; }
  DriveError Pause() override { return DriveError::NotReady; }
  DriveError Stop() override { return DriveError::NotReady; }
  DriveError Seek(Frames /*position*/) override { return DriveError::NotReady; }
  // The tray is the changer's: the next disc goes in when the device says.
  DriveError SetDoor(bool /*open*/) override { return DriveError::NotReady; }
};

}  // namespace

void CdAudioDevice::TakeOutFor(std::shared_ptr<Drive> next) {
  (void)drive_->Stop();
  drive_ = std::make_shared<EmptyTray>();
  waiting_ = std::move(next);
}

bool CdAudioDevice::InsertWaiting() {
  if (waiting_ == nullptr) {
    return false;
  }
  drive_ = std::move(waiting_);
  if (volume_) {
    (void)drive_->SetVolume(*volume_);
  }
  return true;
}

MCIERROR ToMciError(DriveError error) noexcept {
  switch (error) {
    case DriveError::None:
      return 0;
    case DriveError::NotReady:
      return MCIERR_DEVICE_NOT_READY;
    case DriveError::OutOfRange:
      return MCIERR_OUTOFRANGE;
    case DriveError::Hardware:
      return MCIERR_HARDWARE;
  }
  return MCIERR_HARDWARE;
}

DWORD ToMciMode(DriveMode mode) noexcept {
  switch (mode) {
    case DriveMode::NotReady:
      return MCI_MODE_NOT_READY;
    case DriveMode::Stopped:
      return MCI_MODE_STOP;
    case DriveMode::Playing:
      return MCI_MODE_PLAY;
    case DriveMode::Seeking:
      return MCI_MODE_SEEK;
    case DriveMode::Paused:
      return MCI_MODE_PAUSE;
    case DriveMode::Open:
      return MCI_MODE_OPEN;
  }
  return MCI_MODE_NOT_READY;
}

MCIERROR CdAudioDevice::Set(DWORD flags, const MCI_SET_PARMS& block) {
  const bool doorOpen = (flags & MCI_SET_DOOR_OPEN) != 0;
  const bool doorClosed = (flags & MCI_SET_DOOR_CLOSED) != 0;
  const bool format = (flags & MCI_SET_TIME_FORMAT) != 0;
  if (doorOpen && doorClosed) {
    return MCIERR_FLAGS_NOT_COMPATIBLE;
  }
  if (!doorOpen && !doorClosed && !format) {
    return MCIERR_MISSING_PARAMETER;
  }
  if (format && block.dwTimeFormat != MCI_FORMAT_MSF && block.dwTimeFormat != MCI_FORMAT_TMSF) {
    return MCIERR_BAD_TIME_FORMAT;
  }
  if (doorOpen || doorClosed) {
    if (const MCIERROR error = ToMciError(drive_->SetDoor(doorOpen)); error != 0) {
      return error;
    }
  }
  if (format) {
    timeFormat_ = block.dwTimeFormat;
  }
  return 0;
}

MCIERROR CdAudioDevice::Status(DWORD flags, MCI_STATUS_PARMS& block) {
  if ((flags & MCI_STATUS_ITEM) == 0) {
    return MCIERR_MISSING_PARAMETER;
  }
  const std::optional<DriveStatus> status = drive_->QueryStatus();
  if (!status) {
    return MCIERR_HARDWARE;
  }
  const Answer answer = StatusAnswer(flags, block, *status);
  if (answer.error == 0) {
    block.dwReturn = answer.value;
  }
  return answer.error;
}

CdAudioDevice::Answer CdAudioDevice::StatusAnswer(DWORD flags, const MCI_STATUS_PARMS& block,
                                                  const DriveStatus& status) {
  switch (block.dwItem) {
    case MCI_STATUS_MODE:
      return {0, ToMciMode(status.mode)};
    case MCI_STATUS_MEDIA_PRESENT:
      return {0, status.mediaPresent ? 1u : 0u};
    case MCI_STATUS_TIME_FORMAT:
      return {0, timeFormat_};
    case MCI_STATUS_READY:
      return {0, status.mode != DriveMode::NotReady && status.mode != DriveMode::Open ? 1u : 0u};
    case MCI_STATUS_LENGTH:
    case MCI_STATUS_POSITION:
    case MCI_STATUS_NUMBER_OF_TRACKS:
    case MCI_STATUS_CURRENT_TRACK:
      if (!status.mediaPresent) {
        return {MCIERR_DEVICE_NOT_READY, 0};
      }
      return DiscAnswer(flags, block, status.position);
    default:
      return {MCIERR_UNSUPPORTED_FUNCTION, 0};
  }
}

CdAudioDevice::Answer CdAudioDevice::DiscAnswer(DWORD flags, const MCI_STATUS_PARMS& block, Frames position) {
  const std::optional<DiscContents> disc = drive_->Contents();
  if (!disc) {
    return {MCIERR_DEVICE_NOT_READY, 0};
  }
  const bool ofTrack = (flags & MCI_TRACK) != 0;
  const int count = disc->TrackCount();
  if (ofTrack && (block.dwTrack < 1 || block.dwTrack > static_cast<DWORD>(count))) {
    return {MCIERR_OUTOFRANGE, 0};
  }
  const std::size_t index = ofTrack ? block.dwTrack - 1 : 0;
  switch (block.dwItem) {
    case MCI_STATUS_NUMBER_OF_TRACKS:
      return {0, static_cast<DWORD>(count)};
    case MCI_STATUS_CURRENT_TRACK:
      return {0, static_cast<DWORD>(TrackAt(*disc, position))};
    case MCI_STATUS_LENGTH:
      // Lengths are durations, which MCI gives in MSF in either time format.
      return {0, FramesToMsf(ofTrack ? disc->trackLengths[index] : disc->discLength)};
    default:  // MCI_STATUS_POSITION: of the drive, or of a track's start
      return {0, FromFrames(*disc, ofTrack ? disc->trackStarts[index] : position)};
  }
}

std::optional<Frames> CdAudioDevice::ToFrames(const DiscContents& disc, DWORD value, bool asTrack) const {
  if (asTrack || timeFormat_ == MCI_FORMAT_TMSF) {
    return TmsfToFrames(disc, value);
  }
  const std::optional<Frames> position = MsfToFrames(value);
  if (!position || *position > disc.PlayEnd()) {
    return std::nullopt;
  }
  return position;
}

DWORD CdAudioDevice::FromFrames(const DiscContents& disc, Frames position) const {
  return timeFormat_ == MCI_FORMAT_TMSF ? FramesToTmsf(disc, position) : FramesToMsf(position);
}

MCIERROR CdAudioDevice::Play(DWORD flags, const MCI_PLAY_PARMS& block) {
  const std::optional<DiscContents> disc = drive_->Contents();
  if (!disc) {
    return MCIERR_DEVICE_NOT_READY;
  }
  const bool asTrack = (flags & MCI_TRACK) != 0;
  std::optional<Frames> from;
  if ((flags & MCI_FROM) != 0) {
    from = ToFrames(*disc, block.dwFrom, asTrack);
    if (!from) {
      return MCIERR_OUTOFRANGE;
    }
  }
  Frames to = disc->PlayEnd();
  if ((flags & MCI_TO) != 0) {
    const std::optional<Frames> given = ToFrames(*disc, block.dwTo, asTrack);
    if (!given || (from && *given < *from)) {
      return MCIERR_OUTOFRANGE;
    }
    to = *given;
  }
  return ToMciError(drive_->Play(from, to));
}

MCIERROR CdAudioDevice::Seek(DWORD flags, const MCI_SEEK_PARMS& block) {
  const DWORD targets = flags & (MCI_SEEK_TO_START | MCI_SEEK_TO_END | MCI_TO);
  if (targets == 0) {
    return MCIERR_MISSING_PARAMETER;
  }
  if ((targets & (targets - 1)) != 0) {
    return MCIERR_FLAGS_NOT_COMPATIBLE;
  }
  const std::optional<DiscContents> disc = drive_->Contents();
  if (!disc) {
    return MCIERR_DEVICE_NOT_READY;
  }
  std::optional<Frames> position;
  if (targets == MCI_SEEK_TO_START) {
    position = 0;
  } else if (targets == MCI_SEEK_TO_END) {
    position = disc->PlayEnd();
  } else {
    position = ToFrames(*disc, block.dwTo, false);
  }
  if (!position) {
    return MCIERR_OUTOFRANGE;
  }
  return ToMciError(drive_->Seek(*position));
}

MCIERROR CdAudioDevice::Pause() { return ToMciError(drive_->Pause()); }

MCIERROR CdAudioDevice::Stop() { return ToMciError(drive_->Stop()); }

}  // namespace win::mci
