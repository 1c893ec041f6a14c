#pragma once
// A fixture with a virtual clock and the simulated drive installed as the
// driver of the "cdaudio" device, and helpers that send single requests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/Clock.h"
#include "platform/mci/DriverRegistry.h"
#include "platform/mci/Mci.h"
#include "platform/mci/RequestLog.h"
#include "platform/mci/drivers/sim/SimDrive.h"

namespace mcitest {

// Frames of "M:SS.FF".
constexpr win::mci::Frames Time(unsigned minutes, unsigned seconds, unsigned frames = 0) {
  return (minutes * 60 + seconds) * 75 + frames;
}

class MciFixture : public ::testing::Test {
 protected:
  win::mci::ScopedRequestLog requests;

  void SetUp() override {
    win::SetCurrentClock(&clock);
    win::mci::CloseAllDevices();
    win::mci::ClearDrivers();
    drive = win::mci::InstallSimDrive();
    requests.Clear();
  }
  void TearDown() override {
    win::mci::CloseAllDevices();
    win::mci::ClearDrivers();
    requests.Clear();
    win::SetCurrentClock(nullptr);
  }

  // Opens the device in `format`; fails the test when the open fails.
  win::MCIDEVICEID Open(win::DWORD format = win::MCI_FORMAT_TMSF) {
    win::MCI_OPEN_PARMS open;
    open.lpstrDeviceType = "cdaudio";
    EXPECT_EQ(win::mciSendCommand(0, win::MCI_OPEN, win::MCI_OPEN_TYPE | win::MCI_WAIT, &open), 0u);
    win::MCI_SET_PARMS set;
    set.dwTimeFormat = format;
    EXPECT_EQ(win::mciSendCommand(open.wDeviceID, win::MCI_SET, win::MCI_SET_TIME_FORMAT, &set), 0u);
    return open.wDeviceID;
  }

  // The answer to a status item (and track), or `failed` when the request fails.
  win::DWORD Status(win::MCIDEVICEID id, win::DWORD item, win::DWORD track = 0, win::DWORD failed = 0xDEADBEEF) {
    win::MCI_STATUS_PARMS status;
    status.dwReturn = failed;
    status.dwItem = item;
    status.dwTrack = track;
    const win::DWORD flags = win::MCI_STATUS_ITEM | (track != 0 ? win::MCI_TRACK : 0);
    const win::MCIERROR error = win::mciSendCommand(id, win::MCI_STATUS, flags, &status);
    return error == 0 ? status.dwReturn : failed;
  }

  win::MCIERROR Play(win::MCIDEVICEID id, win::DWORD flags, win::DWORD from = 0, win::DWORD to = 0) {
    win::MCI_PLAY_PARMS play;
    play.dwFrom = from;
    play.dwTo = to;
    return win::mciSendCommand(id, win::MCI_PLAY, flags, &play);
  }

  win::MCIERROR Seek(win::MCIDEVICEID id, win::DWORD flags, win::DWORD to = 0) {
    win::MCI_SEEK_PARMS seek;
    seek.dwTo = to;
    return win::mciSendCommand(id, win::MCI_SEEK, flags, &seek);
  }

  win::MCIERROR Generic(win::MCIDEVICEID id, win::UINT command) {
    win::MCI_GENERIC_PARMS generic;
    return win::mciSendCommand(id, command, win::MCI_WAIT, &generic);
  }

  win::MCIERROR Door(win::MCIDEVICEID id, win::DWORD flag) {
    win::MCI_SET_PARMS set;
    set.dwTimeFormat = win::MCI_FORMAT_TMSF;
    return win::mciSendCommand(id, win::MCI_SET, flag, &set);
  }

  void Seconds(int count) { clock.Advance(count * 1000); }

  win::VirtualClock clock;
  std::shared_ptr<win::mci::SimDrive> drive;
};

}  // namespace mcitest
