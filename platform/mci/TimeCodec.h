#pragma once
// Conversions between drive positions (frames from the start of track 1) and
// the MCI time values MSF and TMSF. Pure functions; the device and its tests
// use them.

#include <optional>

#include "platform/Types.h"
#include "platform/mci/Drive.h"

namespace win::mci {

// MSF of a frame count; minutes beyond 255 are held at 255.
[[nodiscard]] DWORD FramesToMsf(Frames frames) noexcept;
// Frames of an MSF value; std::nullopt when its seconds exceed 59 or its frames 74.
[[nodiscard]] std::optional<Frames> MsfToFrames(DWORD msf) noexcept;

// The 1-based track that holds `position`: a position at a track's end is the
// start of the next track, and the end of the last track belongs to the last
// track. 0 for a disc without tracks.
[[nodiscard]] int TrackAt(const DiscContents& disc, Frames position) noexcept;
// TMSF of a position: its track and the time into that track.
[[nodiscard]] DWORD FramesToTmsf(const DiscContents& disc, Frames position) noexcept;
// The position of a TMSF value; std::nullopt for a track the disc does not have,
// an invalid time, or a position past the end of the last track.
[[nodiscard]] std::optional<Frames> TmsfToFrames(const DiscContents& disc, DWORD tmsf) noexcept;

}  // namespace win::mci
