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

}  // namespace win::mci
