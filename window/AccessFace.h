#pragma once
// The face and the title window as a screen reader hears them: the ten
// buttons named for what they do now, the track number, the time readout,
// the status and the title line as labels; a track change announced once.
// The platform's accessibility tree asks for them through its provider
// interface; none of this runs while the session's accessibility is off.

#include <cstdint>
#include <string>

#include "engine/DiscState.h"

// Starts following the session's accessibility for the player (the desktop
// program). Once, before the player window is made.
void StartAccessLink();
// Ends it (the end of the program).
void StopAccessLink();

// After every tick of the player's timer: announces a new track.
void AccessTicked();

// The name of face button 1..10 as it acts now.
[[nodiscard]] std::string FaceButtonName(std::int16_t button, bool playing, std::int16_t trackMode,
                                         std::uint8_t timeMode);
// The time readout as spoken: "Track time elapsed 1:23" for the readout
// "001:23" in time mode 0.
[[nodiscard]] std::string SpokenTime(std::uint8_t timeMode, const std::string& readout);
// The status as spoken.
[[nodiscard]] std::string SpokenStatus(bool mediaPresent, win::DWORD deviceMode);
