// The face commands and the track order of the player engine.

#include <algorithm>
#include <utility>

#include "engine/EngineDecisions.h"
#include "engine/PlayerEngine.h"
#include "library/DiscRecord.h"
#include "platform/user/User.h"

void PlayerEngine::SeedRandom() noexcept { random_.Seed(RandomSeedFromClock()); }

void PlayerEngine::RunCommand(std::int16_t command) {
  switch (command) {
    case 1:
      PlayPause();
      break;
    case 2:
      StopPlay();
      break;
    case 3:
      StepTrack(-1);
      break;
    case 4:
      SeekTenSeconds(-1);
      break;
    case 5:
      StepTrack(+1);
      break;
    case 6:
      SeekTenSeconds(+1);
      break;
    case 7:
      RunSetupCommand();
      break;
    case 8:
      // The mode wraps as the 16-bit value it is stored in.
      trackMode = static_cast<std::int16_t>(static_cast<std::int16_t>(trackMode + 1) % 3);
      PrepareOrder();
      break;
    case 9:
      ToggleDoor();
      break;
    case 10:
      timeMode = static_cast<std::uint8_t>(static_cast<std::uint8_t>(timeMode + 1) % 4);
      RepaintFace();
      break;
    default:
      break;
  }
}

void PlayerEngine::PlayFromTrack(int track) {
  playBlock.dwCallback = 0;
  playBlock.dwFrom = win::MCI_MAKE_TMSF(static_cast<win::BYTE>(track), 0, 0, 0);
  (void)win::mciSendCommand(deviceId, win::MCI_PLAY, win::MCI_FROM | win::MCI_TRACK, &playBlock);
}

void PlayerEngine::StopDevice() {
  genericBlock.dwCallback = 0;
  (void)win::mciSendCommand(deviceId, win::MCI_STOP, win::MCI_WAIT, &genericBlock);
}

void PlayerEngine::SeekToStart() {
  seekBlock.dwCallback = 0;
  seekBlock.dwTo = 0;
  (void)win::mciSendCommand(deviceId, win::MCI_SEEK, win::MCI_SEEK_TO_START, &seekBlock);
}

void PlayerEngine::SeekTo(win::DWORD tmsf) {
  seekBlock.dwCallback = 0;
  seekBlock.dwTo = tmsf;
  (void)win::mciSendCommand(deviceId, win::MCI_SEEK, win::MCI_TO, &seekBlock);
}

void PlayerEngine::PlayPause() {
  pendingTrack = 0;
  if (trackMode > 0 && programIndex == 0) {
    // An order that has not started begins with its first entry, whatever it holds.
    programIndex = 1;
    PlayFromTrack(OrderEntry(playOrder, 1));
    return;
  }
  const win::DWORD mode = QueryMode();
  playBlock.dwCallback = 0;
  playBlock.dwFrom = 0;
  playBlock.dwTo = 0;
  // A disc played to its end in order would play on from its end, which is
  // nothing: Play starts it again, as a person pressing Play expects. The
  // device is asked where it stands only when the last poll saw it near there.
  if (mode == win::MCI_MODE_STOP && trackMode == 0 &&
      NearEndOfDisc(discStatus.curTrack, discStatus.curMin, discStatus.curSec, trackCount, trackLengths) &&
      AtEndOfDisc(StatusRequest(win::MCI_STATUS_POSITION), trackCount, trackLengths)) {
    PlayFromTrack(1);
  } else if (mode == win::MCI_MODE_STOP || mode == win::MCI_MODE_PAUSE) {
    (void)win::mciSendCommand(deviceId, win::MCI_PLAY, 0, &playBlock);
  } else {
    genericBlock.dwCallback = 0;
    (void)win::mciSendCommand(deviceId, win::MCI_PAUSE, win::MCI_WAIT, &genericBlock);
  }
}

void PlayerEngine::StopPlay() {
  pendingTrack = 0;
  if (trackMode > 0) {
    programIndex = 0;
  }
  StopDevice();
  SeekToStart();
  RefreshStatus();
  RepaintFace();
}

void PlayerEngine::StepTrack(std::int8_t step) {
  if (trackMode > 0) {
    programIndex = StepOrderPosition(programIndex, step, trackCount, playOrder);
  }
  const std::int32_t base =
      pendingTrack != 0 ? pendingTrack : static_cast<std::int32_t>(StatusRequest(win::MCI_STATUS_CURRENT_TRACK));
  const win::DWORD modeBefore = QueryMode();
  std::int32_t target = StepTargetTrack(base, step, trackCount);
  if (trackMode > 0) {
    target = OrderEntry(playOrder, programIndex);
  }
  StopDevice();
  // A target of 0 names no track; the device refuses the seek and stays put.
  SeekTo(win::MCI_MAKE_TMSF(win::LOBYTE(static_cast<std::uint32_t>(target)), 0, 0, 0));
  if (modeBefore == win::MCI_MODE_PLAY) {
    PlayPause();
  } else {
    pendingTrack = static_cast<std::int16_t>(target);
    InvalidateRegion(2);
  }
}

void PlayerEngine::SeekTenSeconds(std::int32_t direction) {
  const win::DWORD position = StatusRequest(win::MCI_STATUS_POSITION);
  const win::DWORD target = TenSecondTarget(position, direction, trackCount, trackLengths);
  StopDevice();
  SeekTo(target);
  PlayPause();
}

void PlayerEngine::ToggleDoor() {
  SetDoor(QueryMediaPresent() == 1 ? win::MCI_SET_DOOR_OPEN : win::MCI_SET_DOOR_CLOSED);
}

void PlayerEngine::AutoAdvance() {
  AdvanceInputs inputs;
  inputs.trackMode = trackMode;
  inputs.deviceMode = discStatus.deviceMode;
  inputs.curTrack = discStatus.curTrack;
  inputs.curMin = discStatus.curMin;
  inputs.curSec = discStatus.curSec;
  inputs.entryInPlay = programIndex == 0 ? 0 : OrderEntry(playOrder, programIndex);
  inputs.trackCount = trackCount;
  inputs.lastTrackLength = TrackEntry(trackLengths, trackCount);
  if (!ShouldMoveOn(inputs)) {
    return;
  }
  const std::int16_t next = NextOrderPosition(programIndex, trackCount, playOrder);
  programIndex = static_cast<std::int16_t>(programIndex + 1);
  if (next == 0) {
    StopPlay();
  } else {
    PlayFromTrack(OrderEntry(playOrder, next));
  }
}

void PlayerEngine::BuildRandomOrder() {
  playOrder.fill(0);
  const int count = TabledTrackCount();
  for (int position = 1; position <= count; ++position) {
    playOrder[static_cast<std::size_t>(position - 1)] = static_cast<std::uint8_t>(position);
  }
  for (int swap = 0; swap < count * 16; ++swap) {
    const int first = random_.Random(count);
    const int second = random_.Random(count);
    std::swap(playOrder[static_cast<std::size_t>(first)], playOrder[static_cast<std::size_t>(second)]);
  }
}

void PlayerEngine::LoadProgrammedOrder() { playOrder = currentRecord.playOrder; }

void PlayerEngine::PrepareOrder() {
  programIndex = 0;
  if (trackMode == 1) {
    BuildRandomOrder();
  } else if (trackMode == 2) {
    LoadProgrammedOrder();
  }
  StopPlay();
  InvalidateRegion(6);
}
