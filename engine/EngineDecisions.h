#pragma once
// The decisions of the engine as pure functions of their inputs: the track
// starts of a new disc, the next position in the order, the targets of the
// track step and the ten-second seek, the move on to the next entry, the title
// line and the regions to repaint. The engine's methods tie them to the device
// and the window; the tests call them directly.

#include <cstdint>
#include <string>

#include "engine/DiscState.h"
#include "library/DiscRecord.h"
#include "platform/Types.h"

// The starts of tracks 1..count (at most kMaxTracks) as MSF values measured
// from the start of track 1: the sums of the earlier lengths, frames carried
// at 75 and seconds at 60; the minutes keep their low byte. Entries past
// `count` are 0.
[[nodiscard]] TrackTable SumTrackStarts(const TrackTable& lengths, int count) noexcept;

// The order position after stepping `step` from `programIndex`: back to 1
// when the result is below 1, above trackCount or at a 0 entry.
[[nodiscard]] std::int16_t StepOrderPosition(std::int16_t programIndex, int step, int trackCount,
                                             const PlayOrder& order) noexcept;

// The track that previous or next goes to from `base`: base + step, 0 when
// below 1, trackCount when above it.
[[nodiscard]] std::int32_t StepTargetTrack(std::int32_t base, int step, int trackCount) noexcept;

// The TMSF target of a ten-second seek from the TMSF `position`: ten seconds
// back (direction -1) or forward (+1) in whole seconds, crossing track
// boundaries; the start of track 1 when it leaves the disc at either end.
[[nodiscard]] win::DWORD TenSecondTarget(win::DWORD position, std::int32_t direction, int trackCount,
                                         const TrackTable& lengths) noexcept;

// Whether the TMSF `position` is the end of the disc: the last track at its
// full length, where a drive that has played the disc through stands.
[[nodiscard]] bool AtEndOfDisc(win::DWORD position, int trackCount, const TrackTable& lengths) noexcept;
// Whether a poll that saw track `curTrack` at curMin:curSec may have been the
// last before the drive reached the end of the disc: the last track, within
// its final second or at its end.
[[nodiscard]] bool NearEndOfDisc(int curTrack, int curMin, int curSec, int trackCount,
                                 const TrackTable& lengths) noexcept;

// What the per-tick check of a random or programmed order sees.
struct AdvanceInputs {
  std::int16_t trackMode = 0;
  win::DWORD deviceMode = 0;
  int curTrack = 0;
  int curMin = 0;
  int curSec = 0;
  int entryInPlay = 0;  // the order's entry at programIndex; 0 before the order started
  int trackCount = 0;
  win::DWORD lastTrackLength = 0;  // MSF length of track trackCount
};

// Whether the order moves on to its next entry: the device has played on into
// another track and is within its first 15 seconds, or the poll caught the
// last second of the disc's last track. Never in normal mode or when not playing.
[[nodiscard]] bool ShouldMoveOn(const AdvanceInputs& inputs) noexcept;

// The entry after `programIndex`, or 0 when the order ends there (past
// trackCount, or a 0 entry).
[[nodiscard]] std::int16_t NextOrderPosition(std::int16_t programIndex, int trackCount,
                                             const PlayOrder& order) noexcept;

// The title line: "NO CD" without a disc; the disc title (or "UNKNOWN CD")
// during the first three seconds of track 1; otherwise the name of the current
// track (or "UNKNOWN TRACK", also for a track the record cannot hold). At most
// kDisplayTitleLength characters: a longer disc title is cut there.
struct TitleChoice {
  std::string text;
  bool discTitle = false;  // the disc title was chosen
};
[[nodiscard]] TitleChoice ChooseDisplayTitle(std::uint8_t mediaPresent, int curTrack, int curMin, int curSec,
                                             const DiscRecord& record, int tabledTrackCount);

// The regions 1..6 to repaint after a poll, as bit (1 << region). Clears
// current.discTitleShown when the title line leaves the disc title.
[[nodiscard]] unsigned ChangedRegions(const DiscStatus& previous, DiscStatus& current) noexcept;
