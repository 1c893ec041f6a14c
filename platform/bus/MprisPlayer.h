#pragma once
// What the MPRIS2 service needs of a player: a look at its state and the
// commands it can be given. The player carries out each command exactly as
// its own controls would.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bus {

enum class PlaybackStatus { Playing, Paused, Stopped };

struct MprisTrack {
  std::string trackId;  // an object path naming the disc and the track
  std::int64_t lengthUs = 0;
  std::string title;
  std::string album;
  std::string artist;
  std::int32_t trackNumber = 0;
  std::string url;
  // Known once the release behind the disc's names is: empty (0) until then.
  std::string artUrl;  // file:// of the front cover
  std::string albumArtist;
  std::int32_t discNumber = 0;
  std::string musicBrainzTrackId;  // the recording
  std::string musicBrainzAlbumId;  // the release
  std::vector<std::string> musicBrainzArtistIds;
  bool verified = false;  // AccurateRip confirmed the track (of an image)
  friend bool operator==(const MprisTrack&, const MprisTrack&) = default;
};

struct MprisState {
  PlaybackStatus status = PlaybackStatus::Stopped;
  bool shuffle = false;
  bool hasDisc = false;
  std::optional<MprisTrack> track;  // none without a disc
  std::int64_t positionUs = 0;      // into the current track
  double volume = 1.0;              // a linear gain, 0..1
  bool canGoNext = false;           // whether Next would move to another track
  bool canGoPrevious = false;
  friend bool operator==(const MprisState&, const MprisState&) = default;
};

enum class MprisCommand { PlayPause, Play, Pause, Stop, Next, Previous };

class MprisPlayer {
 public:
  virtual ~MprisPlayer() = default;
  [[nodiscard]] virtual MprisState State() = 0;
  virtual void Command(MprisCommand command) = 0;
  // Moves by `offsetUs` within the current track (clamped to it).
  virtual void Seek(std::int64_t offsetUs) = 0;
  // Moves to `positionUs` of the track named `trackId`, when it is the current one.
  virtual void SetPosition(const std::string& trackId, std::int64_t positionUs) = 0;
  virtual void SetShuffle(bool on) = 0;
  // Sets the loudness: a linear gain, taken to 0..1.
  virtual void SetVolume(double gain) = 0;
  virtual void Raise() = 0;
  // Ends the player as its own close control does.
  virtual void Quit() = 0;
  // Changes the disc to that of `source` (a device or a disc image; empty:
  // the default drive). Empty once the change is under way, else why not.
  [[nodiscard]] virtual std::string OpenSource(const std::string& /*source*/) {
    return "this player plays the disc in its drive only";
  }
};

}  // namespace bus
