#include "apps/vantr/HandOver.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/base/SourceUri.h"
#include "platform/bus/Mpris.h"
#include "platform/bus/SessionBus.h"
#include "platform/owl/InstanceLock.h"
#include "window/PlayerWindow.h"

namespace {

constexpr const char kPlayerName[] = "org.mpris.MediaPlayer2.vantorcd";
// Opening an image takes the running player a moment; a player that does
// not answer by then is as good as none.
constexpr std::int64_t kAnswerMs = 10000;

[[nodiscard]] bool PlayerRuns() {
  // The lock is let go at once, so that this program can still take it
  // when it turns out to be the first.
  const owl::InstanceLock probe(kProgramCaption);
  return !probe.IsFirst();
}

[[nodiscard]] std::string Absolute(const std::string& source) {
  if (source.empty()) return source;
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(source, error);
  return error ? source : path.lexically_normal().string();
}

}  // namespace

HandOver HandToRunningPlayer(const std::string& source, std::string& why) {
  if (!PlayerRuns()) return HandOver::NoPlayer;
  const std::unique_ptr<bus::SessionBus> sessionBus = bus::SessionBus::Connect();
  if (sessionBus == nullptr) return HandOver::NoPlayer;
  const bus::Reply reply = sessionBus->Call(kPlayerName, bus::kMprisPath, bus::kMprisPlayerInterface, "OpenUri",
                                            {bus::Value{base::UriOfSource(Absolute(source))}}, kAnswerMs);
  if (reply.errorName.empty()) return HandOver::Done;
  if (reply.errorName == "org.freedesktop.DBus.Error.ServiceUnknown" ||
      reply.errorName == "org.freedesktop.DBus.Error.NameHasNoOwner" ||
      reply.errorName == "org.freedesktop.DBus.Error.NoReply" ||
      reply.errorName == "org.freedesktop.DBus.Error.Timeout") {
    return HandOver::NoPlayer;
  }
  why = reply.errorText;
  return HandOver::Refused;
}
