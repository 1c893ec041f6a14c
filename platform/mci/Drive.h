#pragma once
// The one interface between the "cdaudio" device and a drive. The device turns
// MCI requests into these calls and the drive's answers into MCI values; a
// driver (the simulated drive, a real drive through libcdio, a disc image)
// implements it.
//
// Contract:
// - Positions are audio frames (75 a second) counted from the start of track 1,
//   which is frame 0. Track t (1-based) occupies the frames
//   [trackStarts[t-1], trackStarts[t-1] + trackLengths[t-1]).
// - The playable area ends at the end of the last track (PlayEnd()). A drive
//   that stops at the end of the disc, or at the `to` position of a play, is in
//   DriveMode::Stopped there with the position at that frame.
// - Every operation returns DriveError::None when it was carried out, and
//   otherwise changes nothing in the drive.
// - QueryStatus is called exactly once per MCI status request, so a drive may
//   fail it on its own (the device then fails the request); Contents, Play,
//   Seek and the others do not count as status requests.
// - All calls come from the program's one thread. A driver that works on
//   threads of its own answers from the state those threads keep.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win::mci {

using Frames = std::uint32_t;
inline constexpr Frames kFramesPerSecond = 75;

enum class DriveMode : std::uint8_t { NotReady, Stopped, Playing, Seeking, Paused, Open };

enum class DriveError : std::uint8_t {
  None,
  NotReady,    // no disc, or the door is open
  OutOfRange,  // a position or track the disc does not have
  Hardware,    // the drive could not carry the operation out
};

// The table of contents of the disc in the drive.
struct DiscContents {
  std::vector<Frames> trackStarts;   // one per track, from the start of track 1
  std::vector<Frames> trackLengths;  // one per track
  Frames discLength = 0;             // the length the drive reports for the disc

  [[nodiscard]] int TrackCount() const noexcept { return static_cast<int>(trackLengths.size()); }
  // The first frame past the last track; 0 for a disc without tracks.
  [[nodiscard]] Frames PlayEnd() const noexcept {
    return trackLengths.empty() ? 0 : trackStarts.back() + trackLengths.back();
  }
};

// The disc's CD-Text as the drive reads it: UTF-8 texts, empty where the disc
// has none; `tracks` holds one entry a track from track 1.
struct CdTextTrack {
  std::string title;
  std::string performer;
};
struct CdText {
  std::string title;
  std::string performer;
  std::vector<CdTextTrack> tracks;
};

// One track of the disc as it lies on the disc, data tracks included.
struct TrackAddress {
  int number = 0;           // as the disc numbers it (1..99)
  std::int32_t sector = 0;  // the logical sector address of its start
  bool audio = true;
};

// What names the disc beyond its playable table: every track's sector address
// (the disc's own addresses, without the 150 sectors of the lead-in), the
// lead-out, and the CD-Text when the disc carries any.
struct DiscIdentity {
  std::vector<TrackAddress> tracks;
  std::int32_t leadoutSector = 0;
  std::optional<CdText> cdText;
};

struct DriveStatus {
  DriveMode mode = DriveMode::NotReady;
  bool mediaPresent = false;
  Frames position = 0;  // meaningful while mediaPresent
};

class Drive {
 public:
  virtual ~Drive() = default;

  // Answers one status request; std::nullopt when the drive cannot answer.
  [[nodiscard]] virtual std::optional<DriveStatus> QueryStatus() = 0;
  // The disc's table of contents; std::nullopt when no disc can be read (none
  // in the drive, or the door open).
  [[nodiscard]] virtual std::optional<DiscContents> Contents() = 0;
  // The disc's addresses and CD-Text; std::nullopt when no disc can be read or
  // the driver cannot tell (the disc is then named only from its contents).
  // Not a status request; it may take as long as reading the disc's lead-in.
  [[nodiscard]] virtual std::optional<DiscIdentity> Identity() { return std::nullopt; }

  // Plays from `from` (std::nullopt: from where the drive stands, also when
  // paused) up to the frame `to`, which must lie after the start and no later
  // than PlayEnd().
  [[nodiscard]] virtual DriveError Play(std::optional<Frames> from, Frames to) = 0;
  // Holds the position; a later Play without `from` goes on from it.
  [[nodiscard]] virtual DriveError Pause() = 0;
  // Stops playing; the position stays where it was.
  [[nodiscard]] virtual DriveError Stop() = 0;
  // Stops and moves to `position` (at most PlayEnd()).
  [[nodiscard]] virtual DriveError Seek(Frames position) = 0;
  // Opens or closes the door (the tray). An open door means no medium present.
  [[nodiscard]] virtual DriveError SetDoor(bool open) = 0;
  // Sets the loudness of what the drive plays, a linear gain from 0 (silent)
  // to 1 (as the disc holds it); false when the drive has no volume of its own.
  [[nodiscard]] virtual bool SetVolume(double /*gain*/) { return false; }
};

}  // namespace win::mci
