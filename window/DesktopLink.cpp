#include "window/DesktopLink.h"

#include <cctype>
#include <cstdio>
#include <functional>

#include "engine/DiscNaming.h"
#include "engine/DiscState.h"
#include "engine/EngineDecisions.h"
#include "library/DiscLibrary.h"
#include "library/DiscRecord.h"
#include "names/LookupSettings.h"
#include "platform/base/Cp1252.h"
#include "platform/bus/BusPump.h"
#include "platform/bus/Mpris.h"
#include "platform/bus/SessionBus.h"
#include "platform/kernel/Profile.h"
#include "platform/mci/Mci.h"
#include "platform/user/LoopTasks.h"
#include "platform/user/User.h"
#include "rip/ImageCheck.h"
#include "rip/RipSettings.h"
#include "window/PlayerWindow.h"
#include "window/Settings.h"

namespace {

constexpr const char kBusName[] = "org.mpris.MediaPlayer2.vantorcd";
constexpr std::int64_t kMicroseconds = 1000000;
constexpr std::int64_t kTenSecondsUs = 10 * kMicroseconds;

bool busWanted = false;

// The command runs from the player's loop, after the bus has had its answer,
// never from inside the bus's own processing; a player gone by then is left
// alone.
void Later(std::function<void(PlayerWindow&)> work) {
  win::user::RunOnLoop([work = std::move(work)] {
    if (PlayerWindow* player = PlayerWindow::Instance(); player != nullptr && player->Handle() != nullptr)
      work(*player);
  });
}

std::string Text(const char* bytes, std::size_t capacity) {
  std::size_t length = 0;
  while (length < capacity && bytes[length] != '\0') ++length;
  return base::Utf8FromCp1252(std::string_view(bytes, length), base::Cp1252Mode::Strict);
}

std::int64_t MsfMicroseconds(win::DWORD msf) {
  const std::int64_t minutes = msf & 0xFF;
  const std::int64_t seconds = (msf >> 8) & 0xFF;
  const std::int64_t frames = (msf >> 16) & 0xFF;
  return (minutes * 60 + seconds) * kMicroseconds + frames * kMicroseconds / 75;
}

// The whole position in frames first, so that the answer is exact to the
// microsecond the frames allow.
std::int64_t PositionMicroseconds(const DiscStatus& status) {
  const std::int64_t frames = (static_cast<std::int64_t>(status.curMin) * 60 + status.curSec) * 75 + status.curFrame;
  return frames * kMicroseconds / 75;
}

bus::PlaybackStatus StatusOf(win::DWORD mode) {
  if (mode == win::MCI_MODE_PLAY) return bus::PlaybackStatus::Playing;
  if (mode == win::MCI_MODE_PAUSE) return bus::PlaybackStatus::Paused;
  return bus::PlaybackStatus::Stopped;
}

std::string TrackId(int track) {
  char path[96];
  std::snprintf(path, sizeof path, "/org/vantorcd/disc_%d_%08X/track_%d", static_cast<int>(trackCount),
                static_cast<unsigned>(discLength), track);
  return path;
}

}  // namespace

void SetSessionBusWanted(bool wanted) noexcept { busWanted = wanted; }
bool SessionBusWanted() noexcept { return busWanted; }

bus::MprisTrack TrackMetadata(int track) {
  bus::MprisTrack metadata;
  metadata.trackId = TrackId(track);
  metadata.lengthUs = MsfMicroseconds(TrackEntry(trackLengths, track));
  metadata.trackNumber = track;
  metadata.url = "cdda://" + std::to_string(track);
  if (track >= 1 && track <= kMaxTracks) {
    const auto& name = currentRecord.trackNames[static_cast<std::size_t>(track - 1)];
    metadata.title = Text(name.data(), name.size());
  }
  if (metadata.title.empty()) metadata.title = "Track " + std::to_string(track);
  const std::string line = Text(currentRecord.title.data(), currentRecord.title.size());
  const std::size_t split = line.find(" / ");
  if (split == std::string::npos) {
    metadata.album = line;
  } else {
    metadata.artist = line.substr(0, split);
    metadata.album = line.substr(split + 3);
  }
  if (discNaming.release) {
    const names::ReleaseInfo& release = *discNaming.release;
    const auto index = static_cast<std::size_t>(track - 1);
    metadata.albumArtist = release.albumArtist;
    metadata.discNumber = release.medium;
    metadata.musicBrainzAlbumId = release.release;
    metadata.musicBrainzArtistIds = release.artists;
    if (track >= 1 && index < release.recordings.size()) metadata.musicBrainzTrackId = release.recordings[index];
  }
  if (!discNaming.coverFile.empty()) metadata.artUrl = FileUrl(discNaming.coverFile);
  return metadata;
}

std::string FileUrl(const std::string& path) {
  // Every byte but the unreserved ones and '/' is escaped, as a file URI asks.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0x0F];
    }
  }
  return url;
}

bool CanStepTrack(int step, std::int16_t mode, std::int16_t programIndex, std::int32_t currentTrack, int tracks,
                  const PlayOrder& order) {
  if (tracks <= 0) return false;
  // The order modes step through the order (past its end back to its first
  // entry); the normal order stops at the first and the last track.
  if (mode > 0) return StepOrderPosition(programIndex, step, tracks, order) != programIndex;
  const std::int32_t target = StepTargetTrack(currentTrack, step, tracks);
  return target >= 1 && target != currentTrack;
}

std::unique_ptr<DesktopLink> DesktopLink::Create(PlayerWindow& player) {
  std::unique_ptr<bus::SessionBus> sessionBus = bus::SessionBus::Connect();
  if (!sessionBus || sessionBus->Claim(kBusName).empty()) return nullptr;
  return std::unique_ptr<DesktopLink>(new DesktopLink(player, std::move(sessionBus)));
}

DesktopLink::DesktopLink(PlayerWindow& player, std::unique_ptr<bus::SessionBus> sessionBus)
    : player_(player), bus_(std::move(sessionBus)) {
  mpris_ = std::make_unique<bus::Mpris>(*bus_, *this);
  (void)bus_->Serve(bus::kMprisPath, mpris_.get());
  pump_ = std::make_unique<bus::BusPump>(*bus_);
  // Read once, as the settings are; off unless the file says 1.
  notify_ = win::GetPrivateProfileInt("Desktop", "Notify", 0, SettingsPath().c_str()) == 1;
  const bus::MprisState state = State();
  if (state.track) notifiedTrack_ = state.track->trackId;
}

// The pump stops first: nothing may reach the objects while they go.
DesktopLink::~DesktopLink() {
  pump_.reset();
  imageCheck_.reset();
}

void DesktopLink::StartImageCheck() {
  if (imageCheckStarted_) return;
  imageCheckStarted_ = true;
  // A scripted run never reaches out; the desktop program checks what it plays.
  const names::LookupDefaults defaults = names::CurrentLookupDefaults();
  const std::string image = rip::ImageBeingPlayed();
  if (defaults != names::LookupDefaults::Desktop || image.empty()) return;
  const rip::RipSettings settings = rip::ReadRipSettings(ProgramDirectory());
  if (!settings.accurateRip) return;
  imageCheck_ = std::make_unique<rip::ImageCheck>(
      image, rip::EntryRequestFor(settings.accurateRipServer, names::ReadLookupSettings(ProgramDirectory(), defaults)));
}

void DesktopLink::Ticked() {
  const bus::MprisState& announced = mpris_->Announce(jumped_);
  jumped_ = false;
  if (notify_) NotifyTrackChange(announced);
  pump_->ProcessNow();
}

void DesktopLink::NotifyTrackChange(const bus::MprisState& state) {
  if (!state.track || state.track->trackId == notifiedTrack_) return;
  notifiedTrack_ = state.track->trackId;
  std::string line = Text(currentRecord.title.data(), currentRecord.title.size());
  if (state.track->verified) line += line.empty() ? "verified" : " (verified)";
  // The disc's cover as the bubble's picture, when there is one: named both
  // as the icon and by the image-path hint, which servers prefer.
  const std::string& coverFile = discNaming.coverFile;
  bus::Dict hints;
  if (!coverFile.empty()) hints.push_back({"image-path", bus::Value{FileUrl(coverFile)}});
  const std::vector<bus::Value> args{
      bus::Value{std::string("Vantor CD")},
      bus::Value{notificationId_},
      bus::Value{coverFile.empty() ? std::string("vantr") : FileUrl(coverFile)},
      bus::Value{state.track->title},
      bus::Value{line},
      bus::Value{bus::StringList{}},
      bus::Value{hints},
      bus::Value{std::int32_t{-1}},
  };
  bus_->CallAsync("org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                  "Notify", args, [this](std::optional<bus::Value> answer) {
                    if (!answer) return;
                    if (const auto* id = std::get_if<std::uint32_t>(&answer->data)) notificationId_ = *id;
                  });
}

void DesktopLink::CommandRan(std::int16_t command) {
  // Previous, back, next and forward move the position.
  if (command >= 3 && command <= 6) Jumped();
}

bus::MprisState DesktopLink::State() {
  bus::MprisState state;
  state.hasDisc = discStatus.mediaPresent != 0 && trackCount > 0;
  state.shuffle = player_.trackMode == 1;
  state.volume = playbackVolume;
  if (!state.hasDisc) return state;
  state.status = StatusOf(discStatus.deviceMode);
  const int track = discStatus.curTrack;
  if (track >= 1 && track <= TabledTrackCount()) state.track = TrackMetadata(track);
  StartImageCheck();
  if (state.track && imageCheck_) {
    const std::vector<bool> verified = imageCheck_->Verified();
    const auto index = static_cast<std::size_t>(track - 1);
    state.track->verified = index < verified.size() && verified[index];
  }
  state.positionUs = PositionMicroseconds(discStatus);
  const std::int32_t base = player_.pendingTrack != 0 ? player_.pendingTrack : discStatus.curTrack;
  state.canGoNext = CanStepTrack(+1, player_.trackMode, player_.programIndex, base, trackCount, playOrder);
  state.canGoPrevious = CanStepTrack(-1, player_.trackMode, player_.programIndex, base, trackCount, playOrder);
  return state;
}

void DesktopLink::Command(bus::MprisCommand command) {
  const bus::PlaybackStatus status = State().status;
  switch (command) {
    case bus::MprisCommand::PlayPause:
      Later([](PlayerWindow& p) { p.RunFaceCommand(1); });
      return;
    case bus::MprisCommand::Play:
      if (status != bus::PlaybackStatus::Playing) Later([](PlayerWindow& p) { p.RunFaceCommand(1); });
      return;
    case bus::MprisCommand::Pause:
      if (status == bus::PlaybackStatus::Playing) Later([](PlayerWindow& p) { p.RunFaceCommand(1); });
      return;
    case bus::MprisCommand::Stop:
      Later([](PlayerWindow& p) { p.RunFaceCommand(2); });
      return;
    case bus::MprisCommand::Next:
      Later([](PlayerWindow& p) { p.RunFaceCommand(5); });
      return;
    case bus::MprisCommand::Previous:
      Later([](PlayerWindow& p) { p.RunFaceCommand(3); });
      return;
  }
}

void DesktopLink::Seek(std::int64_t offsetUs) {
  // Ten seconds either way is the face's own jump.
  if (offsetUs == kTenSecondsUs || offsetUs == -kTenSecondsUs) {
    const std::int16_t command = offsetUs > 0 ? 6 : 4;
    Later([command](PlayerWindow& p) { p.RunFaceCommand(command); });
    return;
  }
  const auto seconds = static_cast<std::int32_t>(offsetUs / kMicroseconds);
  Later([seconds](PlayerWindow& p) { p.SeekFromDesktop(seconds, true); });
}

void DesktopLink::SetPosition(const std::string& trackId, std::int64_t positionUs) {
  // A position for a track that is not the current one is ignored, as MPRIS asks.
  const bus::MprisState state = State();
  if (!state.track || state.track->trackId != trackId || positionUs < 0 || positionUs > state.track->lengthUs) return;
  const auto seconds = static_cast<std::int32_t>(positionUs / kMicroseconds);
  Later([seconds](PlayerWindow& p) { p.SeekFromDesktop(seconds, false); });
}

void DesktopLink::SetShuffle(bool on) {
  Later([on](PlayerWindow& p) { p.SetRandomOrder(on); });
}

void DesktopLink::SetVolume(double gain) {
  Later([gain](PlayerWindow& p) { p.SetVolumeFromDesktop(gain); });
}

void DesktopLink::Raise() {
  Later([](PlayerWindow& p) { p.Raise(); });
}

void DesktopLink::Quit() {
  Later([](PlayerWindow& p) { p.EndAsCloseZone(); });
}

// At once, inside the call, so that the caller hears why a source cannot be
// opened; the disc then goes in at the player's next polls.
std::string DesktopLink::OpenSource(const std::string& source) {
  std::string why;
  if (player_.OpenSource(source, why)) return {};
  return why.empty() ? std::string("it cannot be opened") : why;
}
