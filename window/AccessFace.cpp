#include "window/AccessFace.h"

#include <array>
#include <vector>

#include "engine/TimeText.h"
#include "library/DiscRecord.h"
#include "platform/access/AccessProvider.h"
#include "platform/access/Accessibility.h"
#include "platform/mci/Mci.h"
#include "platform/user/User.h"
#include "window/FaceFocus.h"
#include "window/FaceLayout.h"
#include "window/FaceTexts.h"
#include "window/PlayerWindow.h"
#include "window/TitleLayout.h"
#include "window/TitleWindow.h"

namespace {

// The labels' ids follow the ten buttons' command numbers.
constexpr std::int32_t kTrackLabel = 11;
constexpr std::int32_t kTimeLabel = 12;
constexpr std::int32_t kStatusLabel = 13;
constexpr std::int32_t kTitleLabel = 14;
constexpr std::int32_t kVersionLabel = 21;
constexpr std::int32_t kCloseTitle = 22;

// The keys of the buttons, as the key binding shows them.
constexpr std::array<const char*, kButtonCount + 1> kButtonKeys = {
    "", "space", "s", "Up", "Left", "Down", "Right", "F2", "m", "e", "t",
};

std::string Bounded(const char* bytes, std::size_t capacity) {
  std::size_t length = 0;
  while (length < capacity && bytes[length] != '\0') ++length;
  return std::string(bytes, length);
}

win::RECT RectOf(const ButtonRect& r) { return {r.left, r.top, r.right, r.bottom}; }

class FaceProvider final : public a11y::AccessProvider {
 public:
  bool Describes(win::HWND window) override {
    const PlayerWindow* player = PlayerWindow::Instance();
    if (player == nullptr) return false;
    return window == player->Handle() || (player->titleWindow != nullptr && window == player->titleWindow->Handle());
  }

  std::vector<a11y::AccessItem> Items(win::HWND window) override {
    const PlayerWindow* player = PlayerWindow::Instance();
    if (player == nullptr) return {};
    if (player->titleWindow != nullptr && window == player->titleWindow->Handle()) return TitleItems(window);
    return FaceItems(*player);
  }

  bool Announces(win::HWND window) override {
    const PlayerWindow* player = PlayerWindow::Instance();
    return player != nullptr && window == player->Handle();
  }

  bool Press(win::HWND window, std::int32_t id) override {
    PlayerWindow* player = PlayerWindow::Instance();
    if (player == nullptr) return false;
    if (id == kCloseTitle && player->titleWindow != nullptr && window == player->titleWindow->Handle()) {
      (void)win::SendMessage(window, win::WM_LBUTTONUP, 0, 0);
      return true;
    }
    if (window != player->Handle() || id < 1 || id > kButtonCount) return false;
    player->RunFaceCommand(static_cast<std::int16_t>(id));
    return true;
  }

 private:
  static std::vector<a11y::AccessItem> FaceItems(const PlayerWindow& player) {
    std::vector<a11y::AccessItem> items;
    const bool playing = discStatus.deviceMode == win::MCI_MODE_PLAY;
    const std::int16_t focus = FaceFocusButton();
    for (std::int16_t button = 1; button <= kButtonCount; ++button) {
      a11y::AccessItem item;
      item.id = button;
      item.kind = a11y::ItemKind::Button;
      item.name = FaceButtonName(button, playing, player.trackMode, timeMode);
      item.rect = RectOf(buttonRects[static_cast<std::size_t>(button)]);
      item.pressed = player.buttonPressed != 0 && player.pressedButton == button;
      item.focused = focus == button;
      item.keyBinding = kButtonKeys[static_cast<std::size_t>(button)];
      items.push_back(std::move(item));
    }
    const bool disc = discStatus.mediaPresent != 0 && trackCount > 0;
    a11y::AccessItem track;
    track.id = kTrackLabel;
    track.text = disc ? "Track " + std::to_string(discStatus.curTrack) : std::string();
    track.name = track.text;
    track.rect = {39, 37, 75, 62};
    items.push_back(track);
    a11y::AccessItem time;
    time.id = kTimeLabel;
    time.text = disc ? SpokenTime(timeMode, TimeText()) : std::string();
    time.name = time.text;
    time.rect = {77, 38, 160, 62};
    time.quiet = true;
    items.push_back(time);
    a11y::AccessItem status;
    status.id = kStatusLabel;
    status.text = SpokenStatus(discStatus.mediaPresent != 0, discStatus.deviceMode);
    status.name = status.text;
    status.rect = {163, 39, 290, 55};
    items.push_back(status);
    a11y::AccessItem title;
    title.id = kTitleLabel;
    title.text = Bounded(discStatus.displayTitle, sizeof discStatus.displayTitle);
    title.name = title.text;
    title.rect = RectOf(buttonRects[0]);
    items.push_back(title);
    return items;
  }

  static std::vector<a11y::AccessItem> TitleItems(win::HWND window) {
    win::RECT client{};
    (void)win::GetClientRect(window, &client);
    a11y::AccessItem version;
    version.id = kVersionLabel;
    version.text = kVersionText;
    version.name = version.text;
    version.rect = client;
    a11y::AccessItem close;
    close.id = kCloseTitle;
    close.kind = a11y::ItemKind::Button;
    close.name = "Close";
    close.rect = client;
    return {version, close};
  }
};

FaceProvider& Provider() {
  static FaceProvider provider;
  return provider;
}

struct Heard {
  bool known = false;
  std::int16_t tracks = 0;
  win::DWORD length = 0;
  std::uint8_t track = 0;
};
Heard heard;

}  // namespace

std::string FaceButtonName(std::int16_t button, bool playing, std::int16_t trackMode, std::uint8_t timeMode) {
  static constexpr std::array<const char*, 3> kTrackModes = {"normal", "random", "programmed"};
  static constexpr std::array<const char*, 4> kTimeModes = {"track elapsed", "track remaining", "disc elapsed",
                                                            "disc remaining"};
  switch (button) {
    case 1:
      return playing ? "Pause" : "Play";
    case 2:
      return "Stop";
    case 3:
      return "Previous track";
    case 4:
      return "Back 10 seconds";
    case 5:
      return "Next track";
    case 6:
      return "Forward 10 seconds";
    case 7:
      return "Setup";
    case 8:
      return std::string("Track mode: ") +
             (trackMode >= 0 && trackMode <= 2 ? kTrackModes[static_cast<std::size_t>(trackMode)] : "normal");
    case 9:
      return "Eject";
    case 10:
      return std::string("Time mode: ") + kTimeModes[timeMode & 3U];
    default:
      return {};
  }
}

std::string SpokenTime(std::uint8_t timeMode, const std::string& readout) {
  static constexpr std::array<const char*, 4> kKinds = {"Track time elapsed", "Track time remaining",
                                                        "Disc time elapsed", "Disc time remaining"};
  // "001:23" and "-01:23" read as "1:23": the minutes without their padding,
  // the sign said by the mode.
  std::string time = readout;
  if (!time.empty() && time.front() == '-') time.erase(0, 1);
  while (time.size() > 4 && time.front() == '0' && time[1] != ':') time.erase(0, 1);
  return std::string(kKinds[timeMode & 3U]) + " " + time;
}

std::string SpokenStatus(bool mediaPresent, win::DWORD deviceMode) {
  if (!mediaPresent) return "No disc";
  if (deviceMode == win::MCI_MODE_PLAY) return "Playing";
  if (deviceMode == win::MCI_MODE_PAUSE) return "Paused";
  if (deviceMode == win::MCI_MODE_OPEN) return "No disc";
  return "Stopped";
}

void StartAccessLink() {
  a11y::AddAccessProvider(&Provider());
  a11y::FollowAccessibility(kProgramCaption);
}

void StopAccessLink() {
  a11y::StopAccessibility();
  a11y::RemoveAccessProvider(&Provider());
}

void AccessTicked() {
  const bool disc = discStatus.mediaPresent != 0 && trackCount > 0;
  const Heard now{true, trackCount, discLength, disc ? discStatus.curTrack : std::uint8_t{0}};
  const bool changed = heard.known && now.track != 0 &&
                       (now.track != heard.track || now.tracks != heard.tracks || now.length != heard.length);
  heard = now;
  if (!changed) return;
  std::string text = "Track " + std::to_string(now.track);
  if (now.track <= kMaxTracks) {
    const auto& name = currentRecord.trackNames[static_cast<std::size_t>(now.track - 1)];
    const std::string named = Bounded(name.data(), name.size());
    if (!named.empty()) text += ": " + named;
  }
  a11y::Announce(text);
}
