#include "Fixture.h"

#include <algorithm>

#include "platform/user/Frame.h"
#include "platform/user/ZOrder.h"

namespace win::testing {
namespace {

using WindowTest = UserTest;

HWND H(std::uintptr_t value) { return reinterpret_cast<HWND>(value); }

std::vector<HWND> Stack() {
  std::vector<HWND> order;
  for (const user::WindowInfo& info : user::TopLevelWindows()) order.push_back(info.window);
  return order;
}

TEST(Stacking, TopmostAboveOthersAndOwnedAboveOwner) {
  struct Case {
    const char* name;
    std::vector<user::StackEntry> input;
    std::vector<std::uintptr_t> expected;
  };
  const Case cases[] = {
      {"already fine", {{H(1), nullptr, false}, {H(2), nullptr, false}}, {1, 2}},
      {"topmost rises", {{H(1), nullptr, false}, {H(2), nullptr, true}}, {2, 1}},
      {"owned rises above owner", {{H(1), nullptr, false}, {H(2), H(1), false}}, {2, 1}},
      {"owned of topmost is topmost", {{H(3), nullptr, false}, {H(1), nullptr, true}, {H(2), H(1), false}}, {2, 1, 3}},
      {"owned topmost stays above its plain owner",
       {{H(2), H(1), true}, {H(1), nullptr, false}, {H(3), nullptr, false}},
       {2, 1, 3}},
      {"chain of owners", {{H(1), nullptr, false}, {H(2), H(1), false}, {H(3), H(2), false}}, {3, 2, 1}},
      {"ownership cycle ends", {{H(1), H(2), false}, {H(2), H(1), false}}, {}},
  };
  for (const Case& c : cases) {
    const auto result = user::NormaliseStack(c.input);
    ASSERT_EQ(result.size(), c.input.size()) << c.name;
    if (c.expected.empty()) continue;
    std::vector<std::uintptr_t> got;
    for (const auto& entry : result) got.push_back(reinterpret_cast<std::uintptr_t>(entry.window));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(Frames, ThicknessAndCaptionFollowTheStyle) {
  struct Case {
    const char* name;
    DWORD style;
    bool child;
    std::int32_t border, caption;
  };
  const Case cases[] = {
      {"bare popup", WS_POPUP, false, 0, 0},
      {"dialog frame", WS_POPUP | WS_DLGFRAME, false, 4, 0},
      {"border", WS_POPUP | WS_BORDER, false, 1, 0},
      {"caption and modal frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, false, 4, user::kCaptionHeight},
      {"caption alone", WS_POPUP | WS_CAPTION, false, 1, user::kCaptionHeight},
      {"child with a control style in bit 7", WS_CHILD | 0x80, true, 0, 0},
      {"bordered child", WS_CHILD | WS_BORDER, true, 1, 0},
  };
  for (const Case& c : cases) {
    const user::FrameMetrics frame = user::FrameFor(c.style, c.child);
    EXPECT_EQ(frame.border, c.border) << c.name;
    EXPECT_EQ(frame.caption, c.caption) << c.name;
  }
}

TEST_F(WindowTest, DialogFrameLeavesFourPixelsEachSide) {
  const HWND window = CreateWindow(kRecorder, "t", WS_POPUP | WS_VISIBLE | WS_DLGFRAME, 166, 136, 308, 208, nullptr,
                                   nullptr, nullptr, nullptr);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect.left, 166);
  EXPECT_EQ(rect.right, 474);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  EXPECT_EQ(origin.x, 170);
  EXPECT_EQ(origin.y, 140);
  // The frame is drawn by the platform: the outermost ring is dark, the
  // client area keeps what the window painted (white background here).
  screen->RunUntilIdle();
  const gdi::Surface shot = screen->WindowShot(window);
  EXPECT_EQ(shot.At(0, 100), 0x000000u);
  EXPECT_EQ(shot.At(4, 100), 0xFFFFFFu);
}

TEST_F(WindowTest, DesktopIsTheScreen) {
  RECT desktop;
  ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
  EXPECT_EQ(desktop.right, 640);
  EXPECT_EQ(desktop.bottom, 480);
}

TEST_F(WindowTest, NewWindowsGoOnTopAndTopmostStaysAbove) {
  const HWND a = Popup(0, 0, 10, 10);
  const HWND b = Popup(20, 0, 10, 10);
  EXPECT_EQ(Stack(), (std::vector<HWND>{b, a}));
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Stack(), (std::vector<HWND>{a, b}));
  const HWND c = Popup(40, 0, 10, 10);
  EXPECT_EQ(Stack(), (std::vector<HWND>{a, c, b})) << "a new plain window stays below the topmost one";
  screen->Click(b, {1, 1});
  screen->RunUntilIdle();
  EXPECT_EQ(Stack(), (std::vector<HWND>{a, b, c})) << "a click raises a window within its band";
  SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Stack(), (std::vector<HWND>{a, b, c})) << "no longer topmost, but on top of the others";
  EXPECT_FALSE(user::TopLevelWindows().front().topmost);
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Stack(), (std::vector<HWND>{b, c, a}));
}

TEST_F(WindowTest, OwnedWindowsFollowTheirOwnerUpAndIntoTopmost) {
  const HWND owner = Popup(0, 0, 50, 50);
  const HWND owned = Popup(10, 10, 10, 10, owner);
  const HWND other = Popup(0, 0, 50, 50);
  EXPECT_EQ(Stack(), (std::vector<HWND>{other, owned, owner}));
  SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Stack(), (std::vector<HWND>{owned, owner, other}));
  const auto windows = user::TopLevelWindows();
  EXPECT_TRUE(windows[0].topmost && windows[1].topmost);
  SetWindowPos(owner, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(user::TopLevelWindows()[0].topmost) << "the owned window leaves the topmost band with its owner";
}

TEST_F(WindowTest, DestroyingAnOwnerDestroysOwnedAndChildWindowsFirstOwned) {
  const HWND owner = Popup(0, 0, 50, 50);
  const HWND child = Child(owner, 1, 0, 0, 5, 5);
  const HWND owned = Popup(10, 10, 10, 10, owner);
  const HWND grandOwned = Popup(10, 10, 10, 10, owned);
  EXPECT_EQ(GetParent(owned), owner);
  ASSERT_TRUE(DestroyWindow(owner));
  std::vector<HWND> destroyed;
  for (const Received& entry : LogOf(WM_DESTROY)) destroyed.push_back(entry.window);
  EXPECT_EQ(destroyed, (std::vector<HWND>{grandOwned, owned, owner, child}));
  for (HWND window : {owner, child, owned, grandOwned}) EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(DestroyWindow(owner)) << "a destroyed window cannot be destroyed again";
}

TEST_F(WindowTest, CloseByDefaultDestroysTheWindow) {
  const HWND window = Popup(0, 0, 10, 10);
  const HWND owned = Popup(0, 0, 10, 10, window);
  PostMessage(window, WM_CLOSE, 0, 0);
  screen->RunUntilIdle();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_FALSE(PostMessage(window, WM_CLOSE, 0, 0)) << "nothing can be posted to a destroyed window";
}

TEST_F(WindowTest, MinimiseKeepsThePlaceAndGivesUpActivation) {
  const HWND other = Popup(0, 0, 10, 10);
  const HWND window = Popup(30, 40, 20, 20);
  EXPECT_EQ(GetActiveWindow(), window);
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetActiveWindow(), other);
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 30);
  EXPECT_EQ(rect.top, 40);
  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsIconic(window));
  EXPECT_EQ(GetActiveWindow(), window);
}

TEST_F(WindowTest, SetWindowPosFlagsChooseWhatChanges) {
  const HWND window = Popup(10, 20, 30, 40);
  SetWindowPos(window, nullptr, 100, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 200);
  EXPECT_EQ(rect.right - rect.left, 30);
  SetWindowPos(window, nullptr, 0, 0, 64, 48, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.right - rect.left, 64);
  EXPECT_EQ(rect.bottom - rect.top, 48);
  EXPECT_EQ(user::ComposeWindow(window).width, 64);
  // Negative positions are kept: nothing limits a window to the screen.
  SetWindowPos(window, nullptr, -20, -5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, -20);
  EXPECT_EQ(rect.top, -5);
  EXPECT_FALSE(SetWindowPos(reinterpret_cast<HWND>(0x99990), nullptr, 0, 0, 0, 0, 0));
}

TEST_F(WindowTest, CaptionTextAndClassQueries) {
  const HWND window = Popup(0, 0, 10, 10);
  SetWindowText(window, "Vantor");
  char buffer[4];
  EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "Van");
  EXPECT_EQ(GetWindowTextLength(window), 6);
  char name[32];
  EXPECT_EQ(GetClassName(window, name, sizeof name), 8);
  EXPECT_STREQ(name, kRecorder);
  EXPECT_EQ(user::TopLevelWindows().front().caption, "Vantor");
}

TEST_F(WindowTest, UnknownHandlesFailQuietly) {
  const HWND bogus = reinterpret_cast<HWND>(0x4242);
  RECT rect;
  POINT point;
  EXPECT_FALSE(IsWindow(bogus));
  EXPECT_FALSE(GetWindowRect(bogus, &rect));
  EXPECT_FALSE(ClientToScreen(bogus, &point));
  EXPECT_FALSE(ShowWindow(bogus, SW_SHOW));
  EXPECT_FALSE(InvalidateRect(bogus, nullptr, FALSE));
  EXPECT_EQ(BeginPaint(bogus, nullptr), nullptr);
  EXPECT_EQ(SendMessage(bogus, WM_USER, 0, 0), 0);
  EXPECT_EQ(CreateWindow("no such class", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateWindow(kRecorder, "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr)
      << "a child needs a parent";
}

TEST_F(WindowTest, PostedTimerWithAnUnknownProcedureIsNotCalled) {
  const HWND window = Popup(0, 0, 10, 10);
  PostMessage(window, WM_TIMER, 1, 0x1234);
  screen->RunUntilIdle();  // would jump to 0x1234 if it were called
  EXPECT_TRUE(LogOf(WM_TIMER).empty());
}

TEST_F(WindowTest, QuitEndsTheLoopWithItsCode) {
  PostQuitMessage(3);
  EXPECT_FALSE(screen->RunUntilIdle());
  EXPECT_EQ(screen->QuitCode(), 3);
  MSG message;
  EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0)) << "no input will come: the wait ends";
  EXPECT_EQ(message.message, WM_QUIT);
}

TEST_F(WindowTest, IdleHandlerFeedsTheLoopUntilItSaysStop) {
  const HWND window = Popup(0, 0, 10, 10);
  int calls = 0;
  screen->SetIdleHandler([&] {
    ++calls;
    if (calls == 1) screen->Click(window, {2, 2});
    return calls == 1;
  });
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) DispatchMessage(&message);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(LogOf(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(WindowTest, BeepsAreRecorded) {
  MessageBeep(MB_ICONASTERISK);
  MessageBeep(0);
  EXPECT_EQ(screen->TakeBeeps(), (std::vector<UINT>{MB_ICONASTERISK, 0}));
  EXPECT_TRUE(screen->Beeps().empty());
}

TEST_F(WindowTest, MessageBoxesAreRecordedAndShownThroughThePresenter) {
  EXPECT_EQ(ShowMessageBox(nullptr, "Could not load image data", "Error", MB_OK | MB_ICONEXCLAMATION), IDOK);
  std::string shown;
  screen->SetMessageBoxPresenter([&](HWND, const char* text, const char*, UINT) {
    shown = text;
    return IDCANCEL;
  });
  EXPECT_EQ(ShowMessageBox(nullptr, "second", "Vantor CD", MB_OK), IDCANCEL);
  EXPECT_EQ(shown, "second");
  const auto boxes = screen->TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Could not load image data");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

using IconTest = UserTest;

TEST_F(IconTest, AMinimisedWindowShowsItsClassIconAndADoubleClickRestoresIt) {
  gdi::Surface picture(32, 32, 0x123456);
  user::RegisterIconResource("testicon", {picture});
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = &DefWindowProc;
  windowClass.hIcon = LoadIcon(GetProgramInstance(), "TestIcon");
  windowClass.lpszClassName = "Iconic";
  RegisterClass(&windowClass);
  ASSERT_NE(windowClass.hIcon, nullptr) << "icon names are found without regard to case";
  EXPECT_EQ(LoadIcon(GetProgramInstance(), "missing"), nullptr);

  const HWND window =
      CreateWindow("Iconic", "", WS_POPUP | WS_VISIBLE, 100, 100, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_MINIMIZE);
  const gdi::Surface shot = screen->Screenshot();
  const POINT icon{8 + 16, 480 - 8 - 14 - 16};
  EXPECT_EQ(shot.At(icon.x, icon.y), 0x123456u);
  EXPECT_EQ(shot.At(120, 120), user::kDesktopPixel) << "the window itself is not shown";

  screen->PressAt(icon);
  screen->ReleaseAt(icon);
  screen->RunUntilIdle();
  EXPECT_TRUE(IsIconic(window)) << "one click does not restore";
  screen->PressAt(icon);
  screen->ReleaseAt(icon);
  screen->PressAt(icon);
  screen->ReleaseAt(icon);
  screen->RunUntilIdle();
  EXPECT_FALSE(IsIconic(window));
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

using SizeTest = UserTest;

TEST_F(SizeTest, SizesAreCutToTheLargestWindow) {
  // A picture header can claim 65535 x 65535 pixels; the window must not try
  // to hold that.
  const HWND window = Popup(0, 0, 65535, 20);
  SetWindowPos(window, nullptr, 0, 0, 100, 65535, SWP_NOMOVE | SWP_NOZORDER);
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, 100);
  EXPECT_EQ(rect.bottom - rect.top, 4096);
  const HWND wide = Popup(0, 0, 70000, -5);
  GetWindowRect(wide, &rect);
  EXPECT_EQ(rect.right - rect.left, 4096);
  EXPECT_EQ(rect.bottom - rect.top, 0);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

using ListTest = UserTest;

TEST_F(ListTest, HiddenWindowsAreListedWithTheirOwnerAndState) {
  const HWND owner = Popup(0, 0, 10, 10);
  const HWND hidden = CreateWindow(kRecorder, "hidden", WS_POPUP, 5, 6, 7, 8, owner, nullptr, nullptr, nullptr);
  const auto windows = user::TopLevelWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0].window, hidden) << "an owned window lies above its owner even while hidden";
  EXPECT_FALSE(windows[0].visible);
  EXPECT_EQ(windows[0].owner, owner);
  EXPECT_EQ(windows[0].className, kRecorder);
  EXPECT_EQ(windows[0].rect.right, 12);
  EXPECT_TRUE(windows[1].visible);
  EXPECT_TRUE(windows[1].active);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

using DesktopRequestTest = UserTest;

TEST_F(DesktopRequestTest, TheDesktopCanCloseAndRestoreWindows) {
  const HWND window = Popup(0, 0, 10, 10);
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(screen->RequestRestore(window));
  screen->RunUntilIdle();
  EXPECT_FALSE(IsIconic(window));
  ASSERT_TRUE(screen->RequestClose(window));
  screen->RunUntilIdle();
  EXPECT_EQ(LogOf(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(screen->RequestClose(window));
}

}  // namespace
}  // namespace win::testing
