#pragma once
// Where a seek within the current track lands: a position the desktop asks
// for (MPRIS Seek and SetPosition), counted in whole seconds as the
// ten-second jumps count them.

#include <cstdint>

#include "engine/DiscState.h"
#include "platform/Types.h"

// The TMSF target (frames 0) for the device position `position` (TMSF):
// `seconds` from the start of its track when `relative` is false, else that
// many seconds from the position. The target stays within the track: below
// 0:00 it is 0:00, past the track's length it is the length. A position on a
// track the disc does not have gives the start of track 1.
[[nodiscard]] win::DWORD WithinTrackTarget(win::DWORD position, std::int32_t seconds, bool relative, int trackCount,
                                           const TrackTable& lengths) noexcept;
