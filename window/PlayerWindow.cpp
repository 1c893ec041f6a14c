#include "window/PlayerWindow.h"

#include <string>

#include "engine/DiscState.h"
#include "library/DiscLibrary.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/IdleTasks.h"
#include "platform/owl/Application.h"
#include "platform/user/User.h"
#include "state/ProgramState.h"
#include "window/DesktopLink.h"
#include "window/DiscCover.h"
#include "window/FaceFocus.h"
#include "window/FaceLayout.h"
#include "window/Settings.h"
#include "window/SkinGlobals.h"
#include "window/TitleWindow.h"
#include "window/Volume.h"

namespace {

PlayerWindow*& currentPlayer = programState.currentPlayer;

std::string FontFilePath() { return ProgramDirectory() + "cdfont.fon"; }

win::HWND StackingFor(std::uint8_t topmost) noexcept { return topmost == 1 ? win::HWND_TOPMOST : win::HWND_NOTOPMOST; }

}  // namespace

PlayerWindow::PlayerWindow(owl::TWindow* parent, const char* title) : owl::TWindow(parent, title) {
  currentPlayer = this;
  SeedRandom();
  dragging = 0;
  buttonPressed = 0;
  setupOpen = 0;
  pressedButton = 0;
  programIndex = 0;
  trackMode = 0;
  // Each start begins with the focus nowhere and no mark, as a new process would.
  ShowFaceFocusMark(false);
  SetFaceFocusButton(0);

  const std::int16_t decodeResult = DecodePicture(skin, "cd_img.dat");
  AllocateLogPalette(skin);
  ReadSettings();
  MakePaletteAndBitmap(skin, decodeResult, skin::gamma);
  skin::textColour = TextColourFor(skin::gamma);
  ReleaseLogPalette(skin);

  ShowWelcomeOnce();
  (void)win::AddFontResource(FontFilePath().c_str());
  SetMessageHandler(win::WM_KEYUP, [this](owl::TMessage& message) {
    OnKeyUp(static_cast<win::UINT>(message.wParam));
    DefWndProc(message);
  });
  SetMessageHandler(win::WM_DROPFILES, [this](owl::TMessage& message) {
    const std::string path = win::DragQueryFile(message.wParam);
    win::DragFinish(message.wParam);
    if (!path.empty()) OpenDroppedFile(path);
  });
}

PlayerWindow::~PlayerWindow() {
  // The system closed the window: the window still exists while this runs, so
  // the settings get its position.
  ShutdownCleanup();
  if (currentPlayer == this) {
    currentPlayer = nullptr;
  }
}

PlayerWindow* PlayerWindow::Instance() noexcept { return currentPlayer; }

const char* PlayerWindow::GetClassName() { return kPlayerClassName; }

void PlayerWindow::GetWindowClass(win::WNDCLASS& windowClass) {
  owl::TWindow::GetWindowClass(windowClass);
  const owl::TApplication* application = owl::GetApplication();
  windowClass.hIcon = win::LoadIcon(application != nullptr ? application->Instance() : nullptr, "vantr");
}

void PlayerWindow::SetupWindow() {
  owl::TWindow::SetupWindow();

  win::RECT desktop{};
  (void)win::GetWindowRect(win::GetDesktopWindow(), &desktop);
  const win::POINT start = StartPosition(openX, openY, skin.width, desktop);
  (void)win::SetWindowPos(Handle(), nullptr, start.x, start.y, skin.width, skin.height, win::SWP_NOZORDER);

  OpenCdDevice();
  win::DragAcceptFiles(Handle(), win::TRUE);
  (void)win::SetWindowPos(Handle(), StackingFor(onTop), 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);

  // The title window is a child object of this one, which owns it from now on;
  // one whose window cannot be made is given up at once.
  auto* title = new TitleWindow(this, kProgramCaption);
  if (!title->Create()) {
    delete title;
    title = nullptr;
  }
  titleWindow = title;
  SetFaceFocusPainter([this](std::int16_t before, std::int16_t after) { RedrawFocusMark(before, after); });

  // The bus names are claimed once the face is up: nothing the first face
  // shows comes from the bus.
  if (SessionBusWanted()) {
    win::RunWhenIdle([] {
      PlayerWindow* player = currentPlayer;
      if (player != nullptr && player->Handle() != nullptr && !player->shutDown_ && !player->desktopLink_) {
        player->desktopLink_ = DesktopLink::Create(*player);
      }
    });
  }
}

void PlayerWindow::Paint(win::HDC dc, win::PAINTSTRUCT& /*paint*/) { PaintFace(dc); }

void PlayerWindow::WMTimer(owl::TMessage& /*message*/) {
  OnTimer();
  InsertWaitingDisc();
  FollowDiscCover();
  if (desktopLink_) desktopLink_->Ticked();
}

void PlayerWindow::DesktopChanged() {
  if (desktopLink_) desktopLink_->Ticked();
}

void PlayerWindow::ReadSettings() {
  const Settings settings = ::ReadSettings(SettingsPath());
  skin::gamma = settings.gamma;
  onTop = settings.onTop;
  autoPlay = settings.autoPlay;
  timeMode = settings.timeMode;
  trackMode = settings.trackMode;
  openX = settings.openX;
  openY = settings.openY;
  playbackVolume = ReadVolume(SettingsPath());
}

void PlayerWindow::WriteSettings() {
  Settings settings;
  settings.gamma = skin::gamma;
  settings.onTop = onTop;
  settings.autoPlay = autoPlay;
  settings.timeMode = timeMode;
  settings.trackMode = trackMode;
  settings.openX = openX;
  settings.openY = openY;
  win::RECT rect{};
  (void)win::GetWindowRect(Handle(), &rect);
  ::WriteSettings(settings, rect, SettingsPath());
}

void PlayerWindow::ShutdownCleanup() {
  // Both roads out (the close zone, then the end of the program; or the
  // system's close through the destructor) come here, and only the first
  // may release and save.
  if (shutDown_) {
    return;
  }
  shutDown_ = true;
  SetFaceFocusPainter({});
  DeleteSkinObjects(skin);
  (void)win::RemoveFontResource(FontFilePath().c_str());
  WriteSettings();
  desktopLink_.reset();
  if (timerAllocated != 0) {
    (void)win::KillTimer(Handle(), kTimerId);
  }
  if (titleAlive == 1 && titleWindow != nullptr) {
    titleWindow->FreeTitlePicture();
  }
}
