#pragma once
// What the MPRIS2 service needs of a player: a look at its state and the
// commands it can be given. The player carries out each command exactly as
// its own controls would.

#include <cstdint>
#include <optional>
#include <string>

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
  bool verified = false;  // AccurateRip confirmed the track (of an image)
  friend bool operator==(const MprisTrack&, const MprisTrack&) = default;
};

struct MprisState {
  PlaybackStatus status = PlaybackStatus::Stopped;
  bool shuffle = false;
  bool hasDisc = false;
  std::optional<MprisTrack> track;  // none without a disc
  std::int64_t positionUs = 0;      // into the current track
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
  virtual void Raise() = 0;
  // Ends the player as its own close control does.
  virtual void Quit() = 0;
};

}  // namespace bus
