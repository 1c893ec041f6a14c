#pragma once
// Changing the disc of the "cdaudio" device while the program runs, as taking
// one disc out and putting another in would: for a disc image or a drive the
// user opens (a file dropped on the window, a desktop's request). Outside the
// request set of the device, so nothing here is logged as a request.
//
// Order of calls: ChangeDiscSource takes the disc out at once, so that the
// next status poll finds the drive empty (its door open, no medium); after
// that poll, InsertWaitingDisc puts the new disc in, and the poll after it
// finds a new disc, which the program reads as it reads any new disc.

#include <string>

#include "platform/mci/Mci.h"

namespace win::mci {

// Opens `source` (a device or a disc image) with the selected driver and, when
// that works, takes the disc out of open device `deviceId` and makes the new
// one wait. False with `why` set when the device is unknown or the source
// cannot be opened; the disc in the drive then stays and plays on.
[[nodiscard]] bool ChangeDiscSource(MCIDEVICEID deviceId, const std::string& source, std::string& why);

// Puts the waiting disc of `deviceId` in; false when none waits.
bool InsertWaitingDisc(MCIDEVICEID deviceId);

}  // namespace win::mci
