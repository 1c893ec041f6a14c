#pragma once
// The engine part of the player window: the link to the CD-audio device, the
// one-second status poll, the ten face commands and the track order. The player
// window derives from it (next to its framework window class), so these are the
// window's own operations; it supplies the window handle and the Setup command.
//
// Order of use: construct, SeedRandom, (window exists) OpenCdDevice once, then
// OnTimer for every WM_TIMER and RunCommand for every released face button.
// Everything runs on the program's one thread.

#include <cstdint>
#include <string>

#include "engine/DiscState.h"
#include "engine/OrderRandom.h"
#include "engine/SetupDialogLink.h"
#include "platform/Types.h"
#include "platform/mci/Mci.h"

class PlayerEngine {
 public:
  // The one-second timer of the player window.
  static constexpr win::UINT kTimerId = 264;
  static constexpr win::UINT kTimerPeriodMs = 1000;

  PlayerEngine() noexcept = default;
  virtual ~PlayerEngine() = default;
  PlayerEngine(const PlayerEngine&) = delete;
  PlayerEngine& operator=(const PlayerEngine&) = delete;

  // Seeds the generator of the random order from the time of day (or from the
  // seed given to ForceRandomSeed). The window's constructor calls it first.
  void SeedRandom() noexcept;

  // Opens the "cdaudio" device, sets the TMSF time format, zeroes discStatus,
  // makes the first poll and creates the timer. A failed open shows "Open Error
  // - A CD drive is necessary to use this program." and does nothing else; a
  // timer that cannot be made shows "Cannot allocate timer!".
  void OpenCdDevice();

  // One mode request; the status block's return value (MCI_MODE_*).
  [[nodiscard]] win::DWORD QueryMode();
  // One media-present request; the low byte of the return value.
  [[nodiscard]] std::uint8_t QueryMediaPresent();

  // The status poll: keeps the previous status, asks the device, reads a disc
  // that has just appeared, composes the display title and sets the caption
  // when the title changed.
  void RefreshStatus();
  // Reads the table of contents of a newly inserted disc, looks it up in the
  // library, prepares the order and plays when autoPlay is set.
  void ReadNewDisc();
  // Invalidates the face regions whose values changed since the previous poll.
  void InvalidateChanged();
  // The WM_TIMER handler: RefreshStatus, the answer of an online lookup if one
  // has come, AutoAdvance, InvalidateChanged, then
  // the damage notice of a library that the poll's lookup met (OpenCdDevice
  // shows it after its first poll the same way).
  void OnTimer();

  // Runs face command 1..10; any other number does nothing.
  void RunCommand(std::int16_t command);
  void PlayPause();
  void StopPlay();
  void StepTrack(std::int8_t step);             // -1 previous, +1 next
  void SeekTenSeconds(std::int32_t direction);  // -1 back, +1 forward
  // Stops, seeks within the current track (SeekDecision.h) and plays on.
  void SeekWithinTrack(std::int32_t seconds, bool relative);
  void ToggleDoor();
  // The per-tick check of the random and programmed orders.
  void AutoAdvance();
  void BuildRandomOrder();
  void LoadProgrammedOrder();
  // Builds the working order for trackMode and stops at the start of the disc.
  void PrepareOrder();

  // Marks face region 1..6 for repainting without erasing; 0 does nothing.
  void InvalidateRegion(std::uint8_t region);

  // ---- engine fields of the player window ----
  std::uint8_t timerAllocated = 0;
  std::int16_t pendingTrack = 0;           // track chosen while not playing; 0 none
  std::int16_t programIndex = 0;           // 1-based position in playOrder; 0 not started
  std::int16_t trackMode = 0;              // 0 normal, 1 random, 2 programmed
  SetupDialogLink* setupDialog = nullptr;  // meaningful only while setupOpen is 1
  win::MCI_GENERIC_PARMS genericBlock;
  win::MCI_OPEN_PARMS openBlock;
  win::MCI_PLAY_PARMS playBlock;
  win::MCI_STATUS_PARMS statusBlock;
  win::MCI_SEEK_PARMS seekBlock;
  win::MCI_SET_PARMS setBlock;
  DiscStatus previousStatus;

 protected:
  // The player window (the owner of message boxes, the target of captions,
  // invalidations and the timer).
  [[nodiscard]] virtual win::HWND EngineWindow() const = 0;
  // Command 7: runs the Setup dialog (setupOpen and setupDialog around it) and
  // repaints the face afterwards.
  virtual void RunSetupCommand() = 0;

 private:
  // Single device requests, each with the callback 0 and the fields it uses.
  [[nodiscard]] win::DWORD StatusRequest(win::DWORD item);
  void SetTimeFormat(win::DWORD format);
  void SetDoor(win::DWORD doorFlag);
  void PlayFromTrack(int track);
  void StopDevice();
  void SeekToStart();
  void SeekTo(win::DWORD tmsf);
  // Invalidates the whole face without erasing.
  void RepaintFace();
  // Puts `text` into discStatus.displayTitle and sets the caption when it
  // differs from the title of the previous poll.
  void ShowTitle(const std::string& text);
  // Disables the Setup dialog's disc controls once the disc has gone.
  void DisableSetupDiscControls();
  // Names a newly read disc that the library does not know (`inLibrary`
  // false) from its CD-Text and local CDDB files, or starts the online
  // lookup; notes the disc's IDs either way.
  void NameNewDisc(bool inLibrary);
  // The disc has gone: its IDs and source are forgotten and its lookup dropped.
  void ForgetDiscNames();
  // Puts in the answer of a finished online lookup when it is for the disc in
  // the drive and nobody has named the disc meanwhile.
  void TakeOnlineNames();

  OrderRandom random_;
};
