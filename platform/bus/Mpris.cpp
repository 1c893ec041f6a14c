#include "platform/bus/Mpris.h"

#include <algorithm>
#include <utility>

#include "platform/base/SourceUri.h"
#include "platform/bus/SessionBus.h"

namespace bus {

namespace {

constexpr const char kNoTrack[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
constexpr const char kUnknownMethod[] = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr const char kInvalidArgs[] = "org.freedesktop.DBus.Error.InvalidArgs";
constexpr const char kReadOnly[] = "org.freedesktop.DBus.Error.PropertyReadOnly";
constexpr const char kFailed[] = "org.freedesktop.DBus.Error.Failed";

Dict Metadata(const MprisState& state) {
  if (!state.track) return {{"mpris:trackid", Value{ObjectPath{kNoTrack}}}};
  const MprisTrack& track = *state.track;
  Dict metadata{
      {"mpris:trackid", Value{ObjectPath{track.trackId}}},
      {"mpris:length", Value{track.lengthUs}},
      {"xesam:title", Value{track.title}},
      {"xesam:trackNumber", Value{track.trackNumber}},
      {"xesam:url", Value{track.url}},
  };
  if (!track.album.empty()) metadata.push_back({"xesam:album", Value{track.album}});
  if (!track.artist.empty()) metadata.push_back({"xesam:artist", Value{StringList{track.artist}}});
  if (!track.artUrl.empty()) metadata.push_back({"mpris:artUrl", Value{track.artUrl}});
  if (!track.albumArtist.empty()) metadata.push_back({"xesam:albumArtist", Value{StringList{track.albumArtist}}});
  if (track.discNumber > 0) metadata.push_back({"xesam:discNumber", Value{track.discNumber}});
  if (!track.musicBrainzTrackId.empty())
    metadata.push_back({"xesam:musicBrainzTrackID", Value{StringList{track.musicBrainzTrackId}}});
  if (!track.musicBrainzAlbumId.empty())
    metadata.push_back({"xesam:musicBrainzAlbumID", Value{StringList{track.musicBrainzAlbumId}}});
  if (!track.musicBrainzArtistIds.empty())
    metadata.push_back({"xesam:musicBrainzArtistID", Value{StringList{track.musicBrainzArtistIds}}});
  if (track.verified) metadata.push_back({"xesam:comment", Value{StringList{"verified"}}});
  return metadata;
}

Dict RootProperties() {
  return {
      {"CanQuit", Value{true}},
      {"CanRaise", Value{true}},
      {"HasTrackList", Value{false}},
      {"Identity", Value{std::string("Vantor CD")}},
      {"DesktopEntry", Value{std::string("vantor-cd")}},
      {"SupportedUriSchemes", Value{StringList{"file", "cdda"}}},
      {"SupportedMimeTypes", Value{StringList{"application/x-cue", "application/x-cdrdao-toc", "application/x-nrg"}}},
  };
}

std::optional<Value> Find(const Dict& dict, const std::string& name) {
  const auto found = std::find_if(dict.begin(), dict.end(), [&](const DictEntry& entry) { return entry.key == name; });
  if (found == dict.end()) return std::nullopt;
  return found->value;
}

template <typename T>
const T* Arg(const std::vector<Value>& args, std::size_t index) {
  return index < args.size() ? std::get_if<T>(&args[index].data) : nullptr;
}

const char kIntrospection[] = R"(<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
 <interface name="org.freedesktop.DBus.Introspectable">
  <method name="Introspect"><arg name="xml" type="s" direction="out"/></method>
 </interface>
 <interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
  <method name="Set"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="in"/></method>
  <signal name="PropertiesChanged"><arg type="s"/><arg type="a{sv}"/><arg type="as"/></signal>
 </interface>
 <interface name="org.mpris.MediaPlayer2">
  <method name="Raise"/>
  <method name="Quit"/>
  <property name="CanQuit" type="b" access="read"/>
  <property name="CanRaise" type="b" access="read"/>
  <property name="HasTrackList" type="b" access="read"/>
  <property name="Identity" type="s" access="read"/>
  <property name="DesktopEntry" type="s" access="read"/>
  <property name="SupportedUriSchemes" type="as" access="read"/>
  <property name="SupportedMimeTypes" type="as" access="read"/>
 </interface>
 <interface name="org.mpris.MediaPlayer2.Player">
  <method name="Next"/>
  <method name="Previous"/>
  <method name="Pause"/>
  <method name="PlayPause"/>
  <method name="Stop"/>
  <method name="Play"/>
  <method name="Seek"><arg name="Offset" type="x" direction="in"/></method>
  <method name="SetPosition"><arg name="TrackId" type="o" direction="in"/><arg name="Position" type="x" direction="in"/></method>
  <method name="OpenUri"><arg name="Uri" type="s" direction="in"/></method>
  <signal name="Seeked"><arg name="Position" type="x"/></signal>
  <property name="PlaybackStatus" type="s" access="read"/>
  <property name="Rate" type="d" access="readwrite"/>
  <property name="Shuffle" type="b" access="readwrite"/>
  <property name="Metadata" type="a{sv}" access="read"/>
  <property name="Volume" type="d" access="readwrite"/>
  <property name="Position" type="x" access="read"/>
  <property name="MinimumRate" type="d" access="read"/>
  <property name="MaximumRate" type="d" access="read"/>
  <property name="CanGoNext" type="b" access="read"/>
  <property name="CanGoPrevious" type="b" access="read"/>
  <property name="CanPlay" type="b" access="read"/>
  <property name="CanPause" type="b" access="read"/>
  <property name="CanSeek" type="b" access="read"/>
  <property name="CanControl" type="b" access="read"/>
 </interface>
</node>
)";

}  // namespace

const char* StatusName(PlaybackStatus status) noexcept {
  switch (status) {
    case PlaybackStatus::Playing:
      return "Playing";
    case PlaybackStatus::Paused:
      return "Paused";
    case PlaybackStatus::Stopped:
      return "Stopped";
  }
  return "Stopped";
}

Dict PlayerProperties(const MprisState& state) {
  const bool disc = state.hasDisc;
  return {
      {"PlaybackStatus", Value{std::string(StatusName(state.status))}},
      {"Rate", Value{1.0}},
      {"Shuffle", Value{state.shuffle}},
      {"Metadata", Value{Metadata(state)}},
      {"Volume", Value{state.volume}},
      {"Position", Value{state.positionUs}},
      {"MinimumRate", Value{1.0}},
      {"MaximumRate", Value{1.0}},
      {"CanGoNext", Value{disc && state.canGoNext}},
      {"CanGoPrevious", Value{disc && state.canGoPrevious}},
      {"CanPlay", Value{disc}},
      {"CanPause", Value{disc}},
      {"CanSeek", Value{disc}},
      {"CanControl", Value{true}},
  };
}

Dict ChangedPlayerProperties(const MprisState& before, const MprisState& after) {
  const Dict old = PlayerProperties(before);
  Dict changed;
  for (const DictEntry& entry : PlayerProperties(after)) {
    if (entry.key == "Position") continue;
    if (Find(old, entry.key) != entry.value) changed.push_back(entry);
  }
  return changed;
}

Mpris::Mpris(SessionBus& bus, MprisPlayer& player) : bus_(bus), player_(player), announced_(player.State()) {}

const MprisState& Mpris::Announce(bool seeked) {
  MprisState now = player_.State();
  const Dict changed = ChangedPlayerProperties(announced_, now);
  announced_ = std::move(now);
  if (!changed.empty()) bus_.EmitPropertiesChanged(kMprisPath, kMprisPlayerInterface, changed);
  if (seeked) bus_.EmitSignal(kMprisPath, kMprisPlayerInterface, "Seeked", {Value{announced_.positionUs}});
  return announced_;
}

std::optional<Reply> Mpris::Call(const std::string& interface, const std::string& member,
                                 const std::vector<Value>& args) {
  if (interface == kMprisRoot) {
    if (member == "Raise") {
      player_.Raise();
      return Reply{};
    }
    if (member == "Quit") {
      player_.Quit();
      return Reply{};
    }
    return std::nullopt;
  }
  if (interface == kMprisPlayerInterface) return CallPlayer(member, args);
  return std::nullopt;
}

std::optional<Reply> Mpris::CallPlayer(const std::string& member, const std::vector<Value>& args) {
  static constexpr struct {
    const char* name;
    MprisCommand command;
  } kCommands[] = {
      {"PlayPause", MprisCommand::PlayPause}, {"Play", MprisCommand::Play}, {"Pause", MprisCommand::Pause},
      {"Stop", MprisCommand::Stop},           {"Next", MprisCommand::Next}, {"Previous", MprisCommand::Previous},
  };
  for (const auto& row : kCommands) {
    if (member == row.name) {
      player_.Command(row.command);
      return Reply{};
    }
  }
  if (member == "Seek") {
    const std::int64_t* offset = Arg<std::int64_t>(args, 0);
    if (offset == nullptr) return ErrorReply(kInvalidArgs, "Seek(x)");
    player_.Seek(*offset);
    return Reply{};
  }
  if (member == "SetPosition") {
    const ObjectPath* track = Arg<ObjectPath>(args, 0);
    const std::int64_t* position = Arg<std::int64_t>(args, 1);
    if (track == nullptr || position == nullptr) return ErrorReply(kInvalidArgs, "SetPosition(ox)");
    player_.SetPosition(track->path, *position);
    return Reply{};
  }
  if (member == "OpenUri") return OpenUri(args);
  return std::nullopt;
}

// A URI of a scheme, a host or a form that names nothing here is refused as
// a bad argument; a source that cannot be opened fails with the reason.
Reply Mpris::OpenUri(const std::vector<Value>& args) {
  const std::string* uri = Arg<std::string>(args, 0);
  if (uri == nullptr) return ErrorReply(kInvalidArgs, "OpenUri(s)");
  std::string why;
  const std::optional<std::string> source = base::SourceFromUri(*uri, why);
  if (!source) return ErrorReply(kInvalidArgs, why);
  if (std::string failed = player_.OpenSource(*source); !failed.empty()) return ErrorReply(kFailed, failed);
  return Reply{};
}

std::optional<Value> Mpris::Get(const std::string& interface, const std::string& name) {
  return Find(GetAll(interface), name);
}

Dict Mpris::GetAll(const std::string& interface) {
  if (interface == kMprisRoot) return RootProperties();
  if (interface == kMprisPlayerInterface) return PlayerProperties(player_.State());
  return {};
}

Reply Mpris::Set(const std::string& interface, const std::string& name, const Value& value) {
  if (interface == kMprisPlayerInterface && name == "Shuffle") {
    const bool* on = std::get_if<bool>(&value.data);
    if (on == nullptr) return ErrorReply(kInvalidArgs, "Shuffle is a boolean");
    player_.SetShuffle(*on);
    return Reply{};
  }
  if (interface == kMprisPlayerInterface && name == "Volume") {
    const double* gain = std::get_if<double>(&value.data);
    if (gain == nullptr) return ErrorReply(kInvalidArgs, "Volume is a number");
    player_.SetVolume(*gain);
    return Reply{};
  }
  // A rate other than the one there is cannot be had: the drive plays at its
  // own speed, and such a request is ignored.
  if (interface == kMprisPlayerInterface && name == "Rate") return Reply{};
  if (!Get(interface, name)) return ErrorReply(kUnknownMethod, "no such property: " + name);
  return ErrorReply(kReadOnly, name + " cannot be set");
}

std::string Mpris::Introspection() { return kIntrospection; }

}  // namespace bus
