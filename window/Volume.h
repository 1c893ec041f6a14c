#pragma once
// The loudness of the player: a linear gain from 0 (silent) to 1 (as the disc
// holds it), kept in section "Playback" of vantr.ini as "Volume" (Volume=0.5).
// The desktop sets it (MPRIS Volume); it is written as soon as it changes, so
// that it lasts across a restart however the player ends.

#include <string>

#include "engine/DiscState.h"

// The loudness of this run is playbackVolume (engine/DiscState.h); 1 until
// the settings are read.

// "Volume" of section "Playback" in the file `path`, taken to 0..1; 1 when it
// is missing or not a number.
[[nodiscard]] double ReadVolume(const std::string& path);
// Writes `gain` as "Volume", at most three decimals, trailing zeros dropped.
void WriteVolume(double gain, const std::string& path);
// The text WriteVolume stores: "0.5", "1", "0.333".
[[nodiscard]] std::string VolumeText(double gain);
// `gain` taken to 0..1 (a NaN is silence).
[[nodiscard]] double ClampVolume(double gain) noexcept;
// Hands playbackVolume to the open CD device.
void ApplyVolume();
