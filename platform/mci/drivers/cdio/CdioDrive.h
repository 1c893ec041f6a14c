#pragma once
// The libcdio driver of the "cdaudio" device: a real drive or a disc image,
// named by VANTR_CDROM (unset: the system's default drive). Sound is played
// digitally by default; VANTR_CDROM_PLAYBACK=analog uses a drive's own play
// commands instead.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/mci/Drive.h"

namespace win::mci::cdio {

struct CdioOptions {
  std::string source;    // device or image; empty: the default drive
  bool analog = false;   // the drive's own play commands (drives only)
  bool sound = true;     // false: never open the sound card
};

// Reads the options from the environment.
[[nodiscard]] CdioOptions CdioOptionsFromEnvironment();

// Opens the drive or image; nullptr with `why` set when there is none or the
// image does not parse.
[[nodiscard]] std::shared_ptr<Drive> OpenCdioDrive(const CdioOptions& options, std::string& why);

// How often the sound card of a drive opened here ran dry while there was
// still disc to play (0 for other drives).
[[nodiscard]] std::uint64_t PlaybackUnderruns(Drive& drive);

// Registers the driver "cdio" with the device's registry. The first drive that
// finds no sound card says so once in a message box.
void RegisterCdioDriver();

}  // namespace win::mci::cdio
