#pragma once
// What the "cdaudio" device tells of its disc beyond the MCI status items: the
// tracks' sector addresses and the CD-Text, for naming the disc. Outside the
// request set of the device, so it is not logged as a request and never counts
// as a status request of the drive.

#include <optional>

#include "platform/mci/Drive.h"
#include "platform/mci/Mci.h"

namespace win::mci {

// The identity of the disc in the open device `deviceId`; std::nullopt for an
// unknown device, no disc, or a driver that cannot tell.
[[nodiscard]] std::optional<DiscIdentity> QueryDiscIdentity(MCIDEVICEID deviceId);

// Sets the loudness of the open device `deviceId`: a linear gain, clamped to
// 0..1. False for an unknown device or a drive that has no volume of its own.
bool SetDeviceVolume(MCIDEVICEID deviceId, double gain);

}  // namespace win::mci
