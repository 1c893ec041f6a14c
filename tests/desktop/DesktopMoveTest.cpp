#include <gtest/gtest.h>

#include "platform/backend/Backend.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"
#include "tests/support/GivenEvents.h"

namespace {

using namespace win;

class DesktopMove : public ::testing::Test {
 protected:
  DesktopMove() {
    user::ResetWindowManager();
    user::SetBackend(&desktop);
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = &DefWindowProc;
    windowClass.lpszClassName = "desktop-move-test";
    RegisterClass(&windowClass);
  }
  ~DesktopMove() override {
    user::ResetWindowManager();
    user::SetBackend(nullptr);
  }

  HWND Make(const char* caption, DWORD style, int x, int y, HWND owner = nullptr) {
    return CreateWindow("desktop-move-test", caption, style | WS_VISIBLE, x, y, 200, 100, owner, nullptr,
                        GetProgramInstance(), nullptr);
  }

  void Give(backend::Event event) {
    desktop.events.push_back(std::move(event));
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) DispatchMessage(&message);
  }

  static backend::Event Moved(HWND window, POINT topLeft) {
    backend::Event event;
    event.kind = backend::EventKind::Moved;
    event.window = window;
    event.screen = topLeft;
    return event;
  }

  testsupport::GivenEvents desktop;
};

TEST_F(DesktopMove, TheCoreFollowsAWindowTheDesktopMoved) {
  const HWND owner = Make("owner", WS_POPUP, 10, 10);
  const HWND dialog = Make("dialog", WS_POPUP | WS_CAPTION, 50, 60, owner);
  SetFocus(dialog);
  Give(Moved(dialog, {300, 200}));
  RECT rect{};
  GetWindowRect(dialog, &rect);
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.top, 200);
  EXPECT_EQ(rect.right - rect.left, 200);
  EXPECT_EQ(rect.bottom - rect.top, 100);
  // The owner neither moves nor takes the activation.
  GetWindowRect(owner, &rect);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(GetActiveWindow(), dialog);
}

TEST_F(DesktopMove, AMoveOfAWindowThatIsGoneChangesNothing) {
  const HWND window = Make("window", WS_POPUP | WS_CAPTION, 50, 60);
  const HWND gone = Make("gone", WS_POPUP | WS_CAPTION, 70, 80);
  DestroyWindow(gone);
  Give(Moved(gone, {300, 200}));
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.top, 60);
}

}  // namespace
