// The platform's one reset, as a host uses it: in the middle of a program,
// from inside its loops, and afterwards the platform serves a new start.

#include "Fixture.h"

#include "platform/bwcc/Bwcc.h"
#include "platform/gdi/Gdi.h"
#include "platform/owl/Application.h"
#include "platform/reset/PlatformReset.h"
#include "platform/user/controls/Dialog.h"

namespace win::testing {
namespace {

using PlatformReset = UserTest;

// Thrown by the idle handler after the reset, as the scripted host ends a run.
struct RunEnded {};

class FaceWindow : public owl::TWindow {
 public:
  FaceWindow() : TWindow(nullptr, "Main") { attr.style = WS_POPUP | WS_VISIBLE; }
};

class BoxApplication : public owl::TApplication {
 public:
  BoxApplication() : TApplication("reset-test") {}
  void InitMainWindow() override { SetMainWindow(new FaceWindow); }
};

TEST_F(PlatformReset, LeavesNothingThatTheProgramMade) {
  HWND window = Popup(10, 10, 50, 40);
  ASSERT_NE(SetTimer(window, 1, 100, nullptr), 0u);
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_NE(dc, nullptr);
  ASSERT_NE(brush, nullptr);
  (void)SelectObject(dc, brush);
  ResetPlatform();
  EXPECT_EQ(IsWindow(window), FALSE);
  EXPECT_TRUE(user::TopLevelWindows().empty());
  EXPECT_EQ(DeleteObject(brush), FALSE) << "the brush went with the reset";
  EXPECT_EQ(DeleteDC(dc), FALSE) << "the device context went with the reset";
  HDC fresh = CreateCompatibleDC(nullptr);
  EXPECT_NE(SelectObject(fresh, GetStockObject(BLACK_BRUSH)), nullptr) << "the stock objects stay";
  (void)DeleteDC(fresh);
}

TEST_F(PlatformReset, FromInsideAMessageBoxOfARunningProgramAndThenAgain) {
  bwcc::RegisterCustomControls();
  screen->SetMessageBoxPresenter(&bwcc::MessageBox);
  int idleCalls = 0;
  screen->SetIdleHandler([&] {
    if (idleCalls++ == 0) {
      // The program waits in its main loop: it shows a box, whose loop waits.
      (void)ShowMessageBox(nullptr, "text", "caption", MB_OK);
      return false;
    }
    EXPECT_EQ(ModalLoopDepth(), 1u);
    const HWND face = owl::GetApplication()->MainWindow()->Handle();
    ResetPlatform();
    // Nothing of the framework runs on: no application, no window bound to its object.
    EXPECT_EQ(owl::GetApplication(), nullptr);
    EXPECT_EQ(owl::TWindow::FromHandle(face), nullptr);
    throw RunEnded{};
  });
  {
    BoxApplication application;
    EXPECT_THROW((void)application.Run(), RunEnded);
  }
  EXPECT_EQ(owl::GetApplication(), nullptr);
  EXPECT_EQ(ModalLoopDepth(), 0u);
  EXPECT_TRUE(user::TopLevelWindows().empty());

  // A new box runs and ends as the first would have.
  screen->SetIdleHandler([&] {
    screen->Key(VK_RETURN);
    return true;
  });
  EXPECT_EQ(ShowMessageBox(nullptr, "again", "caption", MB_OK), IDOK);
  EXPECT_EQ(ModalLoopDepth(), 0u);
}

}  // namespace
}  // namespace win::testing
