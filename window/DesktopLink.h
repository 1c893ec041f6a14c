#pragma once
// The player as the desktop sees it on the session bus: MPRIS2, with every
// call carried out as the face's own command. Made by the player window once
// it is set up, when the program wants the bus (SetSessionBusWanted) and a
// session bus is there; without one the player runs as it always did.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/DiscState.h"
#include "platform/bus/MprisPlayer.h"

class PlayerWindow;
namespace rip {
class ImageCheck;
}
namespace bus {
class SessionBus;
class BusPump;
class Mpris;
}  // namespace bus

// Whether the player serves the session bus (the desktop program does; the
// scripted host only when asked). Off until set.
void SetSessionBusWanted(bool wanted) noexcept;
[[nodiscard]] bool SessionBusWanted() noexcept;

// The metadata names of track `track` of currentRecord: its name or "Track N";
// album and artist from the disc title, split at " / " when it has one.
// With the release behind the disc's names known, also its IDs (the
// recording of the track, the release, its artists), the album artist and the
// disc's number in the release; with its cover cached, the cover's file URL.
[[nodiscard]] bus::MprisTrack TrackMetadata(int track);

// The file:// URL of an absolute path, its bytes escaped where a URL asks.
[[nodiscard]] std::string FileUrl(const std::string& path);

// Whether face command Next (step +1) or Previous (-1) would move to another
// track or order entry: in the normal order not past the first or last track
// (`currentTrack` the track the step starts from); in the random and
// programmed orders (`mode` above 0) to another entry, past the end back to
// the first.
[[nodiscard]] bool CanStepTrack(int step, std::int16_t mode, std::int16_t programIndex, std::int32_t currentTrack,
                                int tracks, const PlayOrder& order);

class DesktopLink final : public bus::MprisPlayer {
 public:
  // Connects and claims the player's name; nullptr without a session bus.
  [[nodiscard]] static std::unique_ptr<DesktopLink> Create(PlayerWindow& player);
  ~DesktopLink() override;

  // After every tick of the player's timer: announces what changed.
  void Ticked();
  // A face command ran (from a button, a key or the bus).
  void CommandRan(std::int16_t command);
  // The position jumped as the user asked: Seeked goes out once the next poll
  // has seen where to.
  void Jumped() noexcept { jumped_ = true; }

  [[nodiscard]] bus::MprisState State() override;
  void Command(bus::MprisCommand command) override;
  void Seek(std::int64_t offsetUs) override;
  void SetPosition(const std::string& trackId, std::int64_t positionUs) override;
  void SetShuffle(bool on) override;
  void SetVolume(double gain) override;
  void Raise() override;
  void Quit() override;
  [[nodiscard]] std::string OpenSource(const std::string& source) override;

 private:
  DesktopLink(PlayerWindow& player, std::unique_ptr<bus::SessionBus> sessionBus);

  // The desktop's notification of a new track, when [Desktop] Notify=1: one
  // bubble, replaced at each change.
  void NotifyTrackChange(const bus::MprisState& state);
  // Starts the AccurateRip check of the image being played, once, in the
  // desktop program when [Rip] AccurateRip=1.
  void StartImageCheck();

  PlayerWindow& player_;
  std::unique_ptr<bus::SessionBus> bus_;
  std::unique_ptr<bus::Mpris> mpris_;
  std::unique_ptr<bus::BusPump> pump_;
  bool jumped_ = false;  // a seek or a track change the user asked for since the last tick
  bool notify_ = false;
  std::string notifiedTrack_;         // the track id of the last bubble, or of the start
  std::uint32_t notificationId_ = 0;  // the bubble to replace; 0 none yet
  bool imageCheckStarted_ = false;
  std::unique_ptr<rip::ImageCheck> imageCheck_;
};
