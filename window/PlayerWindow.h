#pragma once
// The player window: a frameless popup whose whole client area is the face.
// It is the framework window of the program and, through PlayerEngine, the
// engine that talks to the CD device, so the engine's operations are its own.
//
// Order of life: the constructor seeds the order generator, clears the state,
// loads the skin (reading the settings between decoding and the palette),
// shows the welcome notice on the first run and registers the skin fonts; the
// framework then makes the window and calls SetupWindow, which places it,
// opens the CD device, applies the stacking and opens the title window.
// ShutdownCleanup runs once, from the close zone or from the destructor when
// the system closes the window.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/PlayerEngine.h"
#include "platform/owl/Window.h"
#include "window/SkinImage.h"

class TitleWindow;
class DesktopLink;
enum class FocusKey : std::uint8_t;

class PlayerWindow : public owl::TWindow, public PlayerEngine {
 public:
  PlayerWindow(owl::TWindow* parent, const char* title);
  ~PlayerWindow() override;

  // ---- replaced operations of the framework, in its order ----------------------
  [[nodiscard]] const char* GetClassName() override;
  void GetWindowClass(win::WNDCLASS& windowClass) override;
  void SetupWindow() override;
  void Paint(win::HDC dc, win::PAINTSTRUCT& paint) override;
  void WMLButtonDown(owl::TMessage& message) override;
  void WMLButtonUp(owl::TMessage& message) override;
  void WMMouseMove(owl::TMessage& message) override;
  void WMTimer(owl::TMessage& message) override;
  void WMKeyDown(owl::TMessage& message) override;

  // ---- the face ------------------------------------------------------------------
  // Draws the whole face; the platform clips it to the area that needs it.
  void PaintFace(win::HDC dc);
  // Draws button 1..10 at once: look 1 pressed, look 2 released; any other look
  // draws nothing. The button that shows the focus mark (FaceFocus.h) gets it
  // drawn over the look.
  void DrawButtonLook(std::int16_t button, std::int16_t look);
  // Redraws the button that lost the focus mark and the one that got it (0:
  // none), each in the look it has now (pressed while held).
  void RedrawFocusMark(std::int16_t before, std::int16_t after);

  // ---- face input ----------------------------------------------------------------
  void OnLeftButtonDown(std::int16_t x, std::int16_t y);
  void OnMouseMove(std::int16_t x, std::int16_t y);
  void OnLeftButtonUp(std::int16_t x, std::int16_t y);
  // The keyboard (FaceKeys.h): a key shows its button pressed while it is
  // down and runs the button's command when it comes up, as a click does.
  // Tab and Shift+Tab move the focus (FaceFocus.h), and Enter is the key of
  // the focused button. False for a key that is not the face's.
  bool OnKeyDown(win::UINT virtualKey, bool control, bool shift = false);
  void OnKeyUp(win::UINT virtualKey);

  // ---- start and end -----------------------------------------------------------------
  // Shows the welcome notice unless the settings file records that it was shown.
  void ShowWelcomeOnce();
  // Releases the skin, the font resource, the timer and the title picture and
  // saves the settings. Runs at most once; the window must still exist.
  void ShutdownCleanup();
  void ReadSettings();
  void WriteSettings();

  // ---- the desktop (DesktopCommands.cpp) ----------------------------------------
  // Runs face command 1..10 as a released button does, for the face's buttons,
  // its keys and the session bus alike, and tells the bus what ran.
  void RunFaceCommand(std::int16_t command);
  // The close zone's end: ShutdownCleanup, then the quit request 0. Once.
  void EndAsCloseZone();
  // Random order on, or back to the normal order, as the mode button would.
  void SetRandomOrder(bool on);
  // Brings the face to the front, restored when minimised, with the focus.
  void Raise();
  void SeekFromDesktop(std::int32_t seconds, bool relative);
  // The loudness the desktop asked for: kept in the settings at once and
  // handed to the drive.
  void SetVolumeFromDesktop(double gain);
  // Tells the desktop at once what changed between ticks (a cover that came).
  void DesktopChanged();

  // ---- opening a source (SourceOpening.cpp) --------------------------------------
  // Changes the disc to that of `source` (a device or a disc image): the drive
  // is empty at the next poll and the new disc is read at the one after.
  // False with `why` set when it cannot be opened; the disc in the drive stays.
  bool OpenSource(const std::string& source, std::string& why);
  // A file dropped on the face: opened as OpenSource does, or a message box
  // says why not.
  void OpenDroppedFile(const std::string& path);

  // The player window object of the program while it exists (from the start of
  // its construction), else nullptr. The scripted host reads its state here.
  [[nodiscard]] static PlayerWindow* Instance() noexcept;

  SkinImage skin;
  std::uint8_t dragging = 0;
  std::uint8_t buttonPressed = 0;
  std::int16_t pressedButton = 0;
  win::POINT dragMouseStart{};
  std::int32_t openX = 30;
  std::int32_t openY = 30;
  win::POINT dragWindowStart{};
  TitleWindow* titleWindow = nullptr;

 protected:
  [[nodiscard]] win::HWND EngineWindow() const override { return Handle(); }
  void RunSetupCommand() override;

 private:
  void DrawFaceTexts(win::HDC dc);
  void DrawTitle(win::HDC dc);
  void DrawFocusMark(win::HDC dc, std::int16_t button, bool pressed);
  bool OnFocusKey(FocusKey key);

  // After a tick's poll: a changed disc goes in once the poll saw the tray empty.
  void InsertWaitingDisc();

  bool shutDown_ = false;
  bool discWaiting_ = false;  // a changed disc waits to go in
  bool ending_ = false;
  std::int16_t keyButton_ = 0;  // the button a held key shows pressed; 0 none
  bool heldByEnter_ = false;    // that key is Enter, on the focused button
  std::unique_ptr<DesktopLink> desktopLink_;
};

// Ends the running player as its close zone does (nothing without one). For
// the session's end: a signal, the display going away.
void EndRunningPlayer();

// The window class of the player window.
inline constexpr const char kPlayerClassName[] = "main";
// The caption of every window of the program, and the application's name.
inline constexpr const char kProgramCaption[] = "Vantor CD";
