// The device link and the status poll of the player engine.

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/EngineDecisions.h"
#include "engine/PlayerEngine.h"
#include "engine/Regions.h"
#include "library/DiscLibrary.h"
#include "platform/kernel/MessageBoxHook.h"
#include "platform/mci/DeviceIdentity.h"
#include "platform/user/User.h"

namespace {
constexpr const char* kCaptionPrefix = "Vantor CD - ";
// The Setup dialog's controls that belong to the disc: title edit, name edit,
// track list and the "&Play Order" button, disabled in this order, then the
// "Look Up" button, which asks for a disc that has gone no longer.
constexpr int kSetupDiscControls[] = {110, 111, 112, 103, 104};
}  // namespace

void PlayerEngine::OpenCdDevice() {
  openBlock.dwCallback = 0;
  openBlock.lpstrDeviceType = "cdaudio";
  const win::MCIERROR result = win::mciSendCommand(0, win::MCI_OPEN, win::MCI_OPEN_TYPE | win::MCI_WAIT, &openBlock);
  const auto error = static_cast<std::int16_t>(win::LOWORD(result));
  if (error != 0) {
    win::ShowMessageBox(EngineWindow(), "Open Error - A CD drive is necessary to use this program.",
                        std::to_string(error).c_str(), win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  pendingTrack = 0;
  deviceId = static_cast<std::uint16_t>(openBlock.wDeviceID);
  // The loudness kept from the last run, before anything plays; a drive's own
  // volume is left as it is while the player asks for none.
  if (playbackVolume != 1.0) (void)win::mci::SetDeviceVolume(deviceId, playbackVolume);
  SetTimeFormat(win::MCI_FORMAT_TMSF);
  // All zero, so that a disc already in the drive is read as a new disc by the
  // first poll.
  discStatus = DiscStatus{};
  RefreshStatus();
  // The first poll is over: a damaged library it met is reported now.
  ShowDamageNotice();
  timerAllocated = win::SetTimer(EngineWindow(), kTimerId, kTimerPeriodMs, nullptr) != 0 ? 1 : 0;
  if (timerAllocated == 0) {
    win::ShowMessageBox(EngineWindow(), "Cannot allocate timer!", "Error", win::MB_OK | win::MB_ICONEXCLAMATION);
  }
}

win::DWORD PlayerEngine::StatusRequest(win::DWORD item) {
  // The return value is deliberately left as it is: a failing request leaves
  // the answer of the last successful one, and that is what the poll uses.
  statusBlock.dwCallback = 0;
  statusBlock.dwItem = item;
  (void)win::mciSendCommand(deviceId, win::MCI_STATUS, win::MCI_STATUS_ITEM, &statusBlock);
  return statusBlock.dwReturn;
}

win::DWORD PlayerEngine::QueryMode() { return StatusRequest(win::MCI_STATUS_MODE); }

std::uint8_t PlayerEngine::QueryMediaPresent() { return win::LOBYTE(StatusRequest(win::MCI_STATUS_MEDIA_PRESENT)); }

void PlayerEngine::SetTimeFormat(win::DWORD format) {
  setBlock.dwCallback = 0;
  setBlock.dwTimeFormat = format;
  setBlock.dwAudio = 0;
  (void)win::mciSendCommand(deviceId, win::MCI_SET, win::MCI_SET_TIME_FORMAT, &setBlock);
}

void PlayerEngine::SetDoor(win::DWORD doorFlag) {
  // The time format field goes with the request but has no effect on the door.
  setBlock.dwCallback = 0;
  setBlock.dwTimeFormat = win::MCI_FORMAT_TMSF;
  setBlock.dwAudio = 0;
  (void)win::mciSendCommand(deviceId, win::MCI_SET, doorFlag, &setBlock);
}

void PlayerEngine::RefreshStatus() {
  previousStatus = discStatus;
  if (pendingTrack != 0) {
    discStatus.curTrack = win::LOBYTE(static_cast<std::uint16_t>(pendingTrack));
    discStatus.curMin = 0;
    discStatus.curSec = 0;
    discStatus.curFrame = 0;
  } else {
    discStatus.curTrack = win::LOBYTE(StatusRequest(win::MCI_STATUS_CURRENT_TRACK));
    const win::DWORD position = StatusRequest(win::MCI_STATUS_POSITION);
    discStatus.curMin = win::MCI_TMSF_MINUTE(position);
    discStatus.curSec = win::MCI_TMSF_SECOND(position);
    discStatus.curFrame = win::MCI_TMSF_FRAME(position);
  }
  discStatus.deviceMode = QueryMode();
  discStatus.isPlaying = discStatus.deviceMode == win::MCI_MODE_PLAY ? 1 : 0;
  discStatus.mediaPresent = QueryMediaPresent();
  if (discStatus.mediaPresent == 0) {
    discStatus.curTrack = 0;
    discStatus.curMin = 0;
    discStatus.curSec = 0;
    discStatus.curFrame = 0;
    pendingTrack = 0;
    if (previousStatus.mediaPresent != 0) {
      ForgetDiscNames();
      if (setupOpen == 1) {
        DisableSetupDiscControls();
      }
    }
  } else if (previousStatus.mediaPresent == 0) {
    ReadNewDisc();
  }
  const TitleChoice title = ChooseDisplayTitle(discStatus.mediaPresent, discStatus.curTrack, discStatus.curMin,
                                               discStatus.curSec, currentRecord, TabledTrackCount());
  if (title.discTitle) {
    discStatus.discTitleShown = 1;
  }
  ShowTitle(title.text);
}

void PlayerEngine::ShowTitle(const std::string& text) {
  std::memset(discStatus.displayTitle, 0, sizeof discStatus.displayTitle);
  std::memcpy(discStatus.displayTitle, text.data(), std::min<std::size_t>(text.size(), kDisplayTitleLength));
  if (std::memcmp(discStatus.displayTitle, previousStatus.displayTitle, sizeof discStatus.displayTitle) != 0) {
    const std::string caption = kCaptionPrefix + std::string(discStatus.displayTitle);
    win::SetWindowText(EngineWindow(), caption.c_str());
  }
}

void PlayerEngine::DisableSetupDiscControls() {
  if (setupDialog == nullptr) {
    return;
  }
  for (const int control : kSetupDiscControls) {
    win::EnableWindow(win::GetDlgItem(setupDialog->DialogWindow(), control), win::FALSE);
  }
  setupDialog->ClearHasDisc();
}

void PlayerEngine::ReadNewDisc() {
  const win::WORD reported = win::LOWORD(StatusRequest(win::MCI_STATUS_NUMBER_OF_TRACKS));
  trackCount = static_cast<std::int16_t>(reported);
  if (reported > 255) {
    SetDoor(win::MCI_SET_DOOR_OPEN);
    return;
  }
  // The tables hold 90 tracks: a longer disc is read, looked up and played as
  // its first 90, and the device plays on into the rest in normal mode.
  trackCount = static_cast<std::int16_t>(std::min<int>(reported, kMaxTracks));
  SetTimeFormat(win::MCI_FORMAT_MSF);
  discLength = StatusRequest(win::MCI_STATUS_LENGTH);
  for (int track = 1; track <= trackCount; ++track) {
    statusBlock.dwCallback = 0;
    statusBlock.dwItem = win::MCI_STATUS_LENGTH;
    statusBlock.dwTrack = static_cast<win::DWORD>(track);
    (void)win::mciSendCommand(deviceId, win::MCI_STATUS, win::MCI_STATUS_ITEM | win::MCI_TRACK, &statusBlock);
    trackLengths[static_cast<std::size_t>(track - 1)] = statusBlock.dwReturn;
  }
  const TrackTable starts = SumTrackStarts(trackLengths, trackCount);
  std::copy(starts.begin(), starts.begin() + trackCount, trackStarts.begin());
  SetTimeFormat(win::MCI_FORMAT_TMSF);

  currentRecord = DiscRecord{};
  currentRecord.discLength = discLength;
  currentRecord.trackCount = trackCount;
  currentRecord.trackLengths = trackLengths;
  currentRecord.playOrder = playOrder;
  NameNewDisc(LookupDisc());
  if (currentRecord.playOrder[0] == 0) {
    currentRecord.playOrder[0] = 1;
  }
  PrepareOrder();
  if (autoPlay == 1) {
    PlayPause();
  }
}

void PlayerEngine::InvalidateChanged() {
  const unsigned regions = ChangedRegions(previousStatus, discStatus);
  for (int region = 1; region <= kRegionCount; ++region) {
    if ((regions & (1u << region)) != 0) {
      InvalidateRegion(static_cast<std::uint8_t>(region));
    }
  }
}

void PlayerEngine::OnTimer() {
  RefreshStatus();
  TakeOnlineNames();
  AutoAdvance();
  InvalidateChanged();
  // Shown only now that the poll is over, so that the box's modal loop, in
  // which the timer goes on, never runs a poll inside a poll.
  ShowDamageNotice();
}

void PlayerEngine::InvalidateRegion(std::uint8_t region) {
  if (region < 1 || region > kRegionCount) {
    return;
  }
  const win::RECT rect = RegionOnFace(region);
  win::InvalidateRect(EngineWindow(), &rect, win::FALSE);
}

void PlayerEngine::RepaintFace() { win::InvalidateRect(EngineWindow(), nullptr, win::FALSE); }
