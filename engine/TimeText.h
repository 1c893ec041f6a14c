#pragma once
// The minutes-and-seconds readout of the face: "MMM:SS", the minutes padded
// with zeros to at least three characters (a minus sign counting as one), the
// seconds to two. Frames take no part.

#include <cstdint>
#include <string>

#include "platform/Types.h"

// Everything the readout depends on, taken from the global disc state.
struct TimeInputs {
  std::uint8_t mediaPresent = 0;
  std::uint16_t curMin = 0;
  std::uint16_t curSec = 0;
  // The track's entries exist only for a current track within 1..trackCount.
  bool trackKnown = false;
  win::DWORD trackLength = 0;  // MSF
  win::DWORD trackStart = 0;   // MSF
  win::DWORD discLength = 0;   // MSF
  std::uint8_t timeMode = 0;   // bit 0 remaining, above 1 the whole disc
};

// The readout for the given inputs. A current track without entries in the
// tables reads as the time elapsed in it, whatever the mode.
[[nodiscard]] std::string ComposeTimeText(const TimeInputs& inputs);

// The readout of the global disc state (discStatus, the track tables, timeMode).
[[nodiscard]] std::string TimeText();
