#pragma once
// The global disc state of the player: the drive's status as of the last poll,
// the table of contents of the disc in the drive, the working play order and the
// program-wide options. These are plain records that live for the whole run
// (in the program's one record of globals, state/ProgramState.h); the engine
// writes them and the face, the dialogs and the settings read them.
//
// Tables are indexed from 0 for track 1: entry t - 1 holds track t. The helpers
// below take 1-based track numbers and positions and answer 0 for any number
// outside 1..kMaxTracks, so that no caller ever reads outside a table.

#include <array>
#include <cstdint>

#include "platform/Types.h"

// The capacity of every track table and of a play order.
inline constexpr int kMaxTracks = 90;
// The capacity of the display title, without its terminating NUL.
inline constexpr int kDisplayTitleLength = 100;

// 90 one-byte track numbers; position 1 is played first. The order ends at the
// first 0 or after position trackCount.
using PlayOrder = std::array<std::uint8_t, kMaxTracks>;
// 90 MSF values (byte 0 minutes, byte 1 seconds, byte 2 frames) for tracks 1..90.
using TrackTable = std::array<win::DWORD, kMaxTracks>;

struct DiscStatus {
  std::uint8_t curTrack = 0;  // 1-based; 0 when no disc is present
  std::uint16_t curMin = 0;   // minutes into the current track
  std::uint16_t curSec = 0;   // seconds into the current track
  // Frames (of 75 a second) past curSec, from the same position answer; for
  // the desktop's position in microseconds. The face and the readout go by
  // whole seconds and never look at it.
  std::uint8_t curFrame = 0;
  win::DWORD deviceMode = 0;                        // MCI_MODE_* as the device reports it
  std::uint8_t isPlaying = 0;                       // 1 exactly when deviceMode is MCI_MODE_PLAY
  std::uint8_t mediaPresent = 0;                    // low byte of the media-present answer
  char displayTitle[kDisplayTitleLength + 1] = {};  // title line and caption text
  std::uint8_t discTitleShown = 0;                  // the disc title was put in at the start of track 1
};

// The drive's status as of the last poll.
extern DiscStatus& discStatus;

// The table of contents of the disc in the drive, as read by the last new disc.
// The number of tracks: at most kMaxTracks once a disc has been read (a disc
// of 91 to 255 tracks is read as its first 90). A disc that reports more than
// 255 is ejected unread and leaves the reported number here, so every use as
// an index goes through the helpers below.
extern std::int16_t& trackCount;
extern win::DWORD& discLength;    // MSF
extern TrackTable& trackLengths;  // MSF
extern TrackTable& trackStarts;   // MSF from the start of track 1

// The working order of the random and programmed track modes.
extern PlayOrder& playOrder;

// The identifier of the open CD-audio device; 0 until it has been opened.
extern std::uint16_t& deviceId;

// 1 while the Setup dialog is open.
extern std::uint8_t& setupOpen;

// Program-wide options, read and written by the settings.
extern std::uint8_t& timeMode;  // 0..3: bit 0 remaining time, above 1 the whole disc
extern std::uint8_t& onTop;     // 1: the windows stay on top
extern std::uint8_t& autoPlay;  // 1: a newly read disc starts playing
// The loudness of what the device plays, a linear gain 0..1 (window/Volume.h).
extern double& playbackVolume;

// Entry `track` (1-based) of a track table; 0 outside 1..kMaxTracks.
[[nodiscard]] win::DWORD TrackEntry(const TrackTable& table, int track) noexcept;
// Entry `position` (1-based) of a play order; 0 outside 1..kMaxTracks.
[[nodiscard]] std::uint8_t OrderEntry(const PlayOrder& order, int position) noexcept;
// The number of tracks that the tables hold entries for: trackCount within 0..kMaxTracks.
[[nodiscard]] int TabledTrackCount() noexcept;
