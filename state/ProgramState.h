#pragma once
// Every global of the program in one record. The code reads and writes them by
// their own names (trackCount, currentRecord, skin::gamma, ...), declared in
// the headers of their subsystems as references into this record; their
// values at program start are the record's initial values, so that one reset
// puts the whole program back where a new process would begin.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/DiscNaming.h"
#include "engine/DiscState.h"
#include "library/DiscRecord.h"
#include "platform/Types.h"

class PlayerWindow;

struct ProgramState {
  // library/: the record of the disc in the drive, and the damage notice of
  // this run (once shown, no other follows; until then the text of the first
  // damage noted waits to be shown).
  DiscRecord currentRecord{};
  bool damageNoticeShown = false;
  std::optional<std::string> pendingNotice;

  // engine/DiscState.h
  DiscStatus discStatus{};
  std::int16_t trackCount = 0;
  win::DWORD discLength = 0;
  TrackTable trackLengths{};
  TrackTable trackStarts{};
  PlayOrder playOrder{};
  std::uint16_t deviceId = 0;
  std::uint8_t setupOpen = 0;
  std::uint8_t timeMode = 0;
  std::uint8_t onTop = 0;
  std::uint8_t autoPlay = 0;

  // engine/DiscNaming.h
  DiscNamingState discNaming{};

  // window/SkinGlobals.h
  double gamma = 1.0;
  win::COLORREF textColour = 0;
  std::uint8_t titleAlive = 0;

  // engine/DiscState.h, kept by window/Volume.h
  double volume = 1.0;

  // window/PlayerWindow.cpp: the player window object of this run.
  PlayerWindow* currentPlayer = nullptr;
};

extern ProgramState programState;

// Puts every global of the program back to its value at program start (for a
// host that runs the program more than once in one process, and for tests).
void ResetProgramState();
