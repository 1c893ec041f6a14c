#pragma once
// The MPRIS2 interfaces of the player (org.mpris.MediaPlayer2 and its
// .Player) at /org/mpris/MediaPlayer2, served on a SessionBus.

#include <string>

#include "platform/bus/BusObject.h"
#include "platform/bus/MprisPlayer.h"

namespace bus {

class SessionBus;

inline constexpr const char kMprisPath[] = "/org/mpris/MediaPlayer2";
inline constexpr const char kMprisRoot[] = "org.mpris.MediaPlayer2";
inline constexpr const char kMprisPlayerInterface[] = "org.mpris.MediaPlayer2.Player";

// The pure parts, for tests: the properties of the Player interface for a
// state, and those that differ between two states (Position never counts).
[[nodiscard]] Dict PlayerProperties(const MprisState& state);
[[nodiscard]] Dict ChangedPlayerProperties(const MprisState& before, const MprisState& after);
[[nodiscard]] const char* StatusName(PlaybackStatus status) noexcept;

class Mpris final : public BusObject {
 public:
  // Serves on `bus` for `player`; both must outlive this object.
  Mpris(SessionBus& bus, MprisPlayer& player);

  // Compares the player's state with the last one announced and sends
  // PropertiesChanged for what differs; `seeked` also sends Seeked with the
  // position (after a jump the user asked for). Answers the state announced.
  const MprisState& Announce(bool seeked);

  std::optional<Reply> Call(const std::string& interface, const std::string& member,
                            const std::vector<Value>& args) override;
  [[nodiscard]] std::optional<Value> Get(const std::string& interface, const std::string& name) override;
  [[nodiscard]] Dict GetAll(const std::string& interface) override;
  Reply Set(const std::string& interface, const std::string& name, const Value& value) override;
  [[nodiscard]] std::string Introspection() override;

 private:
  std::optional<Reply> CallPlayer(const std::string& member, const std::vector<Value>& args);
  Reply OpenUri(const std::vector<Value>& args);

  SessionBus& bus_;
  MprisPlayer& player_;
  MprisState announced_;
};

}  // namespace bus
