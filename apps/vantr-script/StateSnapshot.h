#pragma once
// Everything the `state` command prints, gathered by the host from the
// running program, and the one JSON line made of it. Texts are Windows-1252.
// A part that does not apply (the player before start or after its end, a
// dialog when none is open) is std::nullopt and prints as null.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/mci/RequestLog.h"

namespace script {

struct WindowState {
  std::string role;  // "face", "title", "dialog", "messagebox"
  std::string caption;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool visible = false;
  bool topmost = false;
  bool minimised = false;
};

struct MessageBoxState {
  std::string text;
  std::string caption;
  std::uint32_t style = 0;
};

struct StatusState {
  std::int64_t curTrack = 0;
  std::int64_t curMin = 0;
  std::int64_t curSec = 0;
  std::int64_t deviceMode = 0;
  std::int64_t isPlaying = 0;
  std::int64_t mediaPresent = 0;
  std::string displayTitle;
  std::int64_t discTitleShown = 0;
};

struct PlayerState {
  std::int64_t trackMode = 0;
  std::int64_t timeMode = 0;
  std::int64_t programIndex = 0;
  std::int64_t pendingTrack = 0;
  std::int64_t autoPlay = 0;
  std::int64_t onTop = 0;
  double gamma = 1.0;
  std::int64_t textColour = 0;
  std::int64_t timerAllocated = 0;
  std::int64_t titleAlive = 0;
  std::int64_t setupOpen = 0;
  std::int64_t dragging = 0;
  std::int64_t buttonPressed = 0;
  std::int64_t pressedButton = 0;
  std::string timeText;
};

// Time values are MSF (byte 0 minutes, byte 1 seconds, byte 2 frames).
struct DiscTableState {
  std::int64_t trackCount = 0;
  std::uint32_t discLength = 0;
  std::vector<std::uint32_t> trackLengths;
  std::vector<std::uint32_t> trackStarts;
  std::vector<std::uint8_t> playOrder;
  // The disc's IDs and the source that named it; none without a disc.
  std::optional<std::string> musicbrainz;
  std::optional<std::string> cddb;
  std::optional<std::string> namesSource;
};

struct RecordState {
  std::string title;
  std::int64_t trackCount = 0;
  std::uint32_t discLength = 0;
  std::vector<std::uint32_t> trackLengths;
  std::vector<std::string> trackNames;
  std::vector<std::uint8_t> playOrder;
};

struct ControlState {
  std::int64_t id = 0;
  std::string className;
  std::string text;
  bool enabled = false;
  std::optional<bool> checked;                    // check boxes only
  std::optional<std::vector<std::string>> items;  // list boxes only
  std::optional<std::int64_t> selected;           // list boxes with a selection
};

struct DialogState {
  std::optional<std::string> templateName;  // none for a message box
  std::optional<std::int64_t> focus;
  std::vector<ControlState> controls;
};

struct StateSnapshot {
  bool running = false;
  std::optional<std::int64_t> exitCode;
  double timeSeconds = 0;
  std::vector<WindowState> windows;
  std::vector<MessageBoxState> messageBoxes;
  std::vector<std::uint32_t> beeps;
  std::vector<win::mci::LoggedRequest> requests;
  std::optional<StatusState> status;
  std::optional<PlayerState> player;
  std::optional<DiscTableState> disc;
  std::optional<RecordState> record;
  std::optional<DialogState> dialog;
};

// The state as one line of JSON, without a line break.
[[nodiscard]] std::string StateJson(const StateSnapshot& state);

}  // namespace script
