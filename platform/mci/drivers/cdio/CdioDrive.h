#pragma once
// The libcdio driver of the "cdaudio" device: a real drive or a disc image,
// the source the program was given at its start (GivenSource), else the one
// VANTR_CDROM names (unset: the system's default drive). Sound is played
// digitally by default; VANTR_CDROM_PLAYBACK=analog uses a drive's own play
// commands instead.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/Sound.h"
#include "platform/mci/Drive.h"
#include "platform/mci/drivers/cdio/CdioDisc.h"

namespace win::mci::cdio {

struct CdioOptions {
  std::string source;   // device or image; empty: the default drive
  bool analog = false;  // the drive's own play commands (drives only)
  DiscOptions disc;     // read speed, error correction
  // Where digital playback sounds; nullptr: it plays silently by the clock.
  backend::SoundService* sound = nullptr;
  // How long the sound stream stays open after the drive stops playing.
  std::chrono::milliseconds soundIdleClose{5000};
};

// Reads the options from the environment (VANTR_CDROM, VANTR_CDROM_PLAYBACK)
// and from the section "Playback" of vantr.ini in the program's directory
// (DriveSpeed, Paranoia).
[[nodiscard]] CdioOptions CdioOptionsFromEnvironment();

// Opens the drive or image; nullptr with `why` set when there is none or the
// image does not parse.
[[nodiscard]] std::shared_ptr<Drive> OpenCdioDrive(const CdioOptions& options, std::string& why);

// What digital playback of a drive opened here went through (zeros for other
// drives).
struct PlaybackCounts {
  std::uint64_t underruns = 0;      // the sound device ran dry with disc still to play
  std::uint64_t readerWakeups = 0;  // the reader thread woke up
  bool soundOpen = false;           // the sound stream is open now
  ParanoiaCounts paranoia;          // error correction's reports
  bool speedSet = false;            // the read speed cap was taken
  std::uint64_t contentsReads = 0;  // the table of contents was read
  std::uint64_t mediaChecks = 0;    // the medium was checked for a change
};
[[nodiscard]] PlaybackCounts CountsOf(Drive& drive);
[[nodiscard]] std::uint64_t PlaybackUnderruns(Drive& drive);

// Whether a poll reads the table of contents again, given the answer of the
// media-change check (1 changed, 0 not, below 0 cannot tell).
[[nodiscard]] bool ReadContentsAgain(int mediaChanged, bool isImage, bool playing);

// The line on standard error for a drive or image that cannot be opened.
[[nodiscard]] std::string OpenFailureLine(const std::string& source, const std::string& why);

// Registers the driver "cdio" with the device's registry, its digital playback
// sounding through `sound` (nullptr: silently); it opens any other source it
// is given while the program runs (platform/mci/DeviceSource.h). The first drive that finds no
// sound device says so once in a message box.
void RegisterCdioDriver(backend::SoundService* sound = nullptr);

}  // namespace win::mci::cdio
