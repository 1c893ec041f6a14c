/*
 * Drives the headless screen with mouse and key input and checks which window hears which message,
 * with which coordinates. Most tests follow one pattern: create popups, feed input, call
 * RunUntilIdle so that the queued messages are dispatched, then read the fixture's log. Later
 * windows are created on top of earlier ones, and many cases depend on that order. Two tests at
 * the start call the packing and double-click rules directly, without any window.
 */
#include "Fixture.h"

#include "platform/user/Input.h"

namespace win::testing {
namespace {

using InputTest = UserTest;

// Each half goes through int16_t to get its sign back. A client x of -90 travels as 0xFFA6; read
// unsigned it would be 65446.
POINT Unpack(LPARAM lParam) {
  return {static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam))),
          static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
}

TEST(MousePacking, CoordinatesComeBackAsSigned16Bit) {
  struct Case {
    std::int32_t x, y;
  };
  const Case cases[] = {{0, 0}, {5, 7}, {-1, -1}, {-300, 20}, {32767, -32768}, {639, 479}};
  for (const Case& c : cases) {
    const POINT back = Unpack(user::PackMousePoint(c.x, c.y));
    EXPECT_EQ(back.x, c.x) << c.x << "," << c.y;
    EXPECT_EQ(back.y, c.y) << c.x << "," << c.y;
  }
}

TEST(DoubleClick, NeedsTheSameWindowSoonAndNearby) {
  // No windows stand behind these handles; they are just two different values to compare.
  const HWND a = reinterpret_cast<HWND>(0x10);
  const HWND b = reinterpret_cast<HWND>(0x20);
  const user::PastClick previous{a, 1000, {50, 50}, true};
  struct Case {
    const char* name;
    user::PastClick previous;
    HWND window;
    std::int64_t nowMs;
    POINT at;
    bool expected;
  };
  // Both limits are inclusive. A press at 1000 pairs with one at 1500, 500 ms later, but not with
  // one at 1501. Each axis may move two pixels either way, so (52, 48) still pairs with (50, 50)
  // and (53, 50) does not.
  const Case cases[] = {
      {"same place at once", previous, a, 1000, {50, 50}, true},
      {"at the time limit", previous, a, 1500, {50, 50}, true},
      {"one ms late", previous, a, 1501, {50, 50}, false},
      {"two pixels off", previous, a, 1100, {52, 48}, true},
      {"three pixels off", previous, a, 1100, {53, 50}, false},
      {"another window", previous, b, 1100, {50, 50}, false},
      {"no previous press", user::PastClick{}, a, 1000, {50, 50}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(user::IsDoubleClick(c.previous, c.window, c.nowMs, c.at), c.expected) << c.name;
  }
}

TEST_F(InputTest, ClicksArriveInClientCoordinatesOfTheWindowOnTop) {
  const HWND below = Popup(10, 10, 100, 100);
  const HWND above = Popup(50, 50, 100, 100);
  // (60, 70) lies in both popups and goes to the upper one, whose origin (50, 50) makes it (10,
  // 20). The release at (20, 30) lies in the lower popup alone, whose origin (10, 10) gives x =
  // 10.
  screen->PressAt({60, 70});
  screen->ReleaseAt({20, 30});
  screen->RunUntilIdle();
  const auto downs = LogOf(WM_LBUTTONDOWN);
  const auto ups = LogOf(WM_LBUTTONUP);
  ASSERT_EQ(downs.size(), 1u);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(downs[0].window, above);
  EXPECT_EQ(Unpack(downs[0].lParam).x, 10);
  EXPECT_EQ(Unpack(downs[0].lParam).y, 20);
  EXPECT_EQ(ups[0].window, below) << "without capture the release goes where the mouse is";
  EXPECT_EQ(Unpack(ups[0].lParam).x, 10);
}

TEST_F(InputTest, CaptureGetsMouseMessagesOutsideWithNegativeCoordinates) {
  const HWND captor = Popup(100, 100, 50, 50);
  const HWND other = Popup(0, 0, 60, 60);
  screen->Press(captor, {5, 5});
  screen->RunUntilIdle();
  SetCapture(captor);
  // (10, 20) lies over the other popup, yet the captor at (100, 100) must get it as (-90, -80).
  // The release at (400, 5) is over no window and becomes (300, -95).
  screen->MoveTo({10, 20});
  screen->ReleaseAt({400, 5});
  screen->RunUntilIdle();
  const auto moves = LogOf(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].window, captor);
  EXPECT_EQ(Unpack(moves[0].lParam).x, -90);
  EXPECT_EQ(Unpack(moves[0].lParam).y, -80);
  const auto ups = LogOf(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].window, captor);
  EXPECT_EQ(Unpack(ups[0].lParam).x, 300);
  EXPECT_EQ(Unpack(ups[0].lParam).y, -95);

  ReleaseCapture();
  Log().clear();
  // The same point as before, but without capture it now belongs to the window under it.
  screen->MoveTo({10, 20});
  screen->RunUntilIdle();
  ASSERT_EQ(LogOf(WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(LogOf(WM_MOUSEMOVE)[0].window, other) << "after release the mouse goes where it is";
}

TEST_F(InputTest, DoubleClickMessagesOnlyForClassesThatAskForThem) {
  struct Case {
    const char* className;
    UINT secondPress;
  };
  const Case cases[] = {{kRecorder, WM_LBUTTONDOWN}, {kDblRecorder, WM_LBUTTONDBLCLK}};
  for (const Case& c : cases) {
    // Removes the window and the click history of the previous case. The classes registered by the
    // fixture have to survive this, since Popup uses them right away.
    user::ResetWindowManager();
    Log().clear();
    const HWND window = Popup(0, 0, 40, 40, nullptr, c.className);
    screen->DoubleClick(window, {5, 5});
    screen->RunUntilIdle();
    // Collects both kinds of press in order, so the size check also catches a double click that is
    // reported in addition to a plain second press.
    std::vector<UINT> presses;
    for (const Received& entry : Log()) {
      if (entry.message == WM_LBUTTONDOWN || entry.message == WM_LBUTTONDBLCLK) presses.push_back(entry.message);
    }
    ASSERT_EQ(presses.size(), 2u) << c.className;
    EXPECT_EQ(presses[0], WM_LBUTTONDOWN) << c.className;
    EXPECT_EQ(presses[1], c.secondPress) << c.className;
  }
}

TEST_F(InputTest, DisabledWindowsTakeNoMouseInput) {
  const HWND window = Popup(0, 0, 40, 40);
  EnableWindow(window, FALSE);
  screen->Click(window, {5, 5});
  screen->RunUntilIdle();
  EXPECT_TRUE(LogOf(WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(LogOf(WM_LBUTTONUP).empty());
}

TEST_F(InputTest, ChildWindowsGetTheirOwnCoordinates) {
  const HWND parent = Popup(20, 20, 100, 100);
  const HWND child = Child(parent, 7, 30, 40, 20, 20);
  // (35, 45) in the parent falls inside the child at (30, 40), which must hear it as (5, 5),
  // relative to itself and not to the parent or the screen.
  screen->Click(parent, {35, 45});
  screen->RunUntilIdle();
  const auto downs = LogOf(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, child);
  EXPECT_EQ(Unpack(downs[0].lParam).x, 5);
  EXPECT_EQ(Unpack(downs[0].lParam).y, 5);
  EXPECT_EQ(GetWindowLong(child, GWL_ID), 7u);
}

TEST_F(InputTest, KeysAndTextGoToTheFocusWindow) {
  const HWND window = Popup(0, 0, 40, 40);
  const HWND child = Child(window, 1, 0, 0, 10, 10);
  // Focus on a child activates its top-level window, as the two checks below show.
  SetFocus(child);
  EXPECT_EQ(GetFocus(), child);
  EXPECT_EQ(GetActiveWindow(), window);
  screen->Key(VK_RETURN);
  screen->Type("ab");
  screen->Key(VK_TAB, true);
  screen->RunUntilIdle();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const Received& entry : Log()) {
    if (entry.window != child) continue;
    if (entry.message == WM_KEYDOWN || entry.message == WM_CHAR) got.emplace_back(entry.message, entry.wParam);
  }
  // Return and Tab each give a key message followed by their character, while Type gives
  // characters alone. The Shift held with Tab adds no key message of its own.
  const std::vector<std::pair<UINT, WPARAM>> expected{{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'},      {WM_CHAR, 'a'},
                                                      {WM_CHAR, 'b'},          {WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}};
  EXPECT_EQ(got, expected);
}

TEST_F(InputTest, ShiftStateIsSeenWhileItsKeyIsHandled) {
  const HWND window = Popup(0, 0, 40, 40);
  SetFocus(window);
  std::vector<bool> shiftSeen;
  // Both keys are queued before the first is taken out. The Shift state must therefore follow the
  // message being handled and not the latest input, or both entries would be the same.
  screen->Key(VK_TAB, true);
  screen->Key(VK_TAB, false);
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_KEYDOWN) shiftSeen.push_back(GetKeyState(VK_SHIFT) < 0);
    DispatchMessage(&message);
  }
  EXPECT_EQ(shiftSeen, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, AltLetterBecomesSysChar) {
  const HWND window = Popup(0, 0, 40, 40);
  SetFocus(window);
  // The last argument holds Alt. Without Shift the letter arrives in lower case, and as WM_SYSCHAR
  // in place of WM_CHAR.
  screen->Key('P', false, false, true);
  screen->RunUntilIdle();
  const auto chars = LogOf(WM_SYSCHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('p'));
  EXPECT_TRUE(LogOf(WM_CHAR).empty());
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

using FrameInputTest = UserTest;

HWND CaptionWindow() {
  return CreateWindow(kRecorder, "Box", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 100, 100, 120,
                      80, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(FrameInputTest, DraggingTheCaptionMovesTheWindow) {
  const HWND window = CaptionWindow();
  // The press is 10 pixels below the top edge, inside the caption. The mouse then moves by (15,
  // -20), so the window goes from (100, 100) to (115, 80).
  screen->PressAt({160, 110});
  screen->MoveTo({175, 90});
  screen->ReleaseAt({175, 90});
  screen->RunUntilIdle();
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 115);
  EXPECT_EQ(rect.top, 80);
  EXPECT_TRUE(LogOf(WM_LBUTTONDOWN).empty()) << "the caption is not the client area";
}

TEST_F(FrameInputTest, TheSystemBoxClosesTheWindow) {
  const HWND window = CaptionWindow();
  // 8 pixels from the left edge and 10 from the top is the system box. The recorder passes the
  // resulting WM_CLOSE to DefWindowProc, which destroys the window.
  screen->PressAt({108, 110});
  screen->ReleaseAt({108, 110});
  screen->RunUntilIdle();
  EXPECT_EQ(LogOf(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(FrameInputTest, APressOnADisabledOwnerBringsItsModalWindowForward) {
  const HWND owner = Popup(0, 0, 200, 200);
  const HWND modal = Popup(300, 300, 50, 50, owner);
  // Created last, so it is active and above the modal window until the press.
  const HWND other = Popup(250, 250, 100, 100);
  EnableWindow(owner, FALSE);
  EXPECT_EQ(GetActiveWindow(), other);
  // The point lies in the disabled owner alone. The press must activate the window it owns and
  // lift it to the front, and no window may see a button message.
  screen->PressAt({10, 10});
  screen->RunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), modal);
  EXPECT_EQ(user::TopLevelWindows().front().window, modal);
  EXPECT_TRUE(LogOf(WM_LBUTTONDOWN).empty());
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

using FocusTest = UserTest;

// Keeps focus changes and the losing half of activation, in the order they were logged. The
// gaining half of WM_ACTIVATE is left out, so expected lists need not mention it.
std::vector<std::pair<UINT, HWND>> FocusTrail() {
  std::vector<std::pair<UINT, HWND>> trail;
  for (const Received& entry : Log()) {
    if (entry.message == WM_SETFOCUS || entry.message == WM_KILLFOCUS ||
        (entry.message == WM_ACTIVATE && entry.wParam == WA_INACTIVE)) {
      trail.emplace_back(entry.message, entry.window);
    }
  }
  return trail;
}

TEST_F(FocusTest, FocusMovesWithKillBeforeSetAndWithActivation) {
  const HWND first = Popup(0, 0, 50, 50);
  const HWND edit = Child(first, 1, 0, 0, 10, 10);
  const HWND second = Popup(100, 0, 50, 50);
  SetFocus(edit);
  // Drops the messages of creation and of the first SetFocus, which would otherwise lead the
  // trail.
  Log().clear();
  screen->Click(second, {5, 5});
  screen->RunUntilIdle();
  // The window losing activation hears it while its control still has the
  // focus; then the focus leaves and the new window takes it.
  const std::vector<std::pair<UINT, HWND>> expected{{WM_ACTIVATE, first}, {WM_KILLFOCUS, edit}, {WM_SETFOCUS, second}};
  EXPECT_EQ(FocusTrail(), expected);
  EXPECT_EQ(GetFocus(), second);
  EXPECT_EQ(GetActiveWindow(), second);
}

TEST_F(FocusTest, DisablingOrHidingTheFocusWindowTakesTheFocusAway) {
  struct Case {
    const char* name;
    void (*act)(HWND);
  };
  const Case cases[] = {
      {"disable", [](HWND window) { EnableWindow(window, FALSE); }},
      {"hide", [](HWND window) { ShowWindow(window, SW_HIDE); }},
      {"destroy", [](HWND window) { DestroyWindow(window); }},
  };
  for (const Case& c : cases) {
    const HWND parent = Popup(0, 0, 50, 50);
    const HWND control = Child(parent, 1, 0, 0, 10, 10);
    SetFocus(control);
    ASSERT_EQ(GetFocus(), control) << c.name;
    c.act(control);
    EXPECT_EQ(GetFocus(), nullptr) << c.name;
    // A key pressed while no window has the focus must be dispatched without trouble.
    screen->Key(VK_RETURN);
    screen->RunUntilIdle();
    // Takes the control along if it still exists, so the next case starts without windows.
    DestroyWindow(parent);
  }
}

}  // namespace
}  // namespace win::testing
