// Long seeded sequences of window-manager calls, with window procedures that
// destroy windows from inside their own messages. The sequences look for the
// faults that ordinary tests miss: a window used after it went, a stack that
// keeps a dead window, a child whose parent is gone. Under AddressSanitizer
// any use after free stops the run.

#include "Fixture.h"

#include <random>

#include "platform/gdi/Gdi.h"

namespace win::testing {
namespace {

// A window procedure gets no context argument, so the test publishes its generator and window list
// here. Both point at locals of the seed loop and are valid only while it runs.
std::mt19937* random = nullptr;
// Handles stay in the list after their windows are destroyed, so later calls are also made with
// dead handles.
std::vector<HWND>* made = nullptr;

HWND AnyMade() {
  if (made->empty()) return nullptr;
  return (*made)[std::uniform_int_distribution<std::size_t>(0, made->size() - 1)(*random)];
}

// Paints, and now and then destroys a window, itself included, from inside
// a message.
LRESULT UnrulyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint clear the update region; without them WM_PAINT would keep coming and
    // the queue would never be idle.
    HDC dc = BeginPaint(window, &paint);
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    EndPaint(window, &paint);
    return 0;
  }
  const bool destructive = message == WM_LBUTTONDOWN || message == WM_TIMER || message == WM_ACTIVATE ||
                           message == WM_KEYDOWN || message == WM_DESTROY;
  // About one such message in five destroys a window, half the time the receiver. WM_DESTROY is in
  // the list too, so destruction can nest. The draws come from the same generator that drives
  // Step.
  if (destructive && (*random)() % 5 == 0) DestroyWindow((*random)() % 2 == 0 ? window : AnyMade());
  // The window may be gone by now, so DefWindowProc must cope with a handle that died during its
  // own message.
  return DefWindowProc(window, message, wParam, lParam);
}

// An ASSERT leaves only this function, not the test, which therefore asks HasFatalFailure after
// each call. The links checked are owners of top-level windows, parents with their child chains,
// and the handles held for focus, capture and activation.
void CheckInvariants() {
  for (const user::WindowInfo& info : user::TopLevelWindows()) {
    ASSERT_TRUE(IsWindow(info.window));
    ASSERT_TRUE(info.owner == nullptr || IsWindow(info.owner)) << "an owned window outlived its owner";
  }
  for (HWND window : *made) {
    if (!IsWindow(window)) continue;
    const bool child = (GetWindowLong(window, GWL_STYLE) & WS_CHILD) != 0;
    ASSERT_TRUE(!child || IsWindow(GetParent(window))) << "a child outlived its parent";
    // Each sibling must name this window as its parent, so a chain that strays into another
    // window's children fails here.
    for (HWND walk = GetWindow(window, GW_CHILD); walk != nullptr; walk = GetWindow(walk, GW_HWNDNEXT)) {
      ASSERT_TRUE(IsWindow(walk));
      ASSERT_EQ(GetParent(walk), window);
    }
  }
  for (HWND held : {GetFocus(), GetCapture(), GetActiveWindow()}) {
    ASSERT_TRUE(held == nullptr || IsWindow(held)) << "focus, capture or activation names a dead window";
  }
}

class ChaosTest : public UserTest {
 protected:
  ChaosTest() {
    WNDCLASS windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &UnrulyProc;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "Unruly";
    RegisterClass(&windowClass);
  }

  // Makes one random call on a target that may be live, dead or null. Creating a top-level window
  // has two of the sixteen numbers, every other case one.
  void Step(std::mt19937& rng) {
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const HWND some = AnyMade();
    // Ranges over -30 to 669 by -30 to 509, so some points have negative coordinates.
    const POINT point{pick(700) - 30, pick(540) - 30};
    switch (pick(16)) {
      case 0:
      case 1: {
        const DWORD styles[] = {WS_POPUP | WS_VISIBLE, WS_POPUP | WS_VISIBLE | WS_DLGFRAME,
                                WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_POPUP};
        const HWND window = CreateWindow("Unruly", "chaos", styles[pick(4)], point.x, point.y, pick(200), pick(150),
                                         pick(3) == 0 ? some : nullptr, nullptr, nullptr, nullptr);
        if (window != nullptr) made->push_back(window);
        break;
      }
      case 2: {
        const HWND window = CreateWindow("Unruly", "", WS_CHILD | WS_VISIBLE | (pick(2) ? WS_BORDER : 0), pick(80),
                                         pick(80), pick(60), pick(60), some, nullptr, nullptr, nullptr);
        if (window != nullptr) made->push_back(window);
        break;
      }
      case 3:
        DestroyWindow(some);
        break;
      case 4:
        ShowWindow(some, std::array{SW_HIDE, SW_SHOW, SW_MINIMIZE, SW_RESTORE, SW_SHOWNORMAL}[pick(5)]);
        break;
      case 5: {
        const HWND after[] = {HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST, AnyMade()};
        // The flags are any combination of the low eight bits.
        SetWindowPos(some, after[pick(5)], point.x, point.y, pick(300), pick(300), static_cast<UINT>(pick(0x100)));
        break;
      }
      case 6: {
        const RECT rect{pick(50), pick(50), pick(150), pick(150)};
        InvalidateRect(some, pick(2) ? &rect : nullptr, pick(2));
        break;
      }
      case 7:
        SetFocus(some);
        break;
      case 8:
        pick(2) ? static_cast<void>(SetCapture(some)) : ReleaseCapture();
        break;
      case 9:
        EnableWindow(some, pick(2));
        break;
      case 10:
        SetTimer(some, static_cast<UINT>(pick(4)), static_cast<UINT>(pick(300)), nullptr);
        break;
      case 11:
        screen->AdvanceTime(pick(400));
        break;
      case 12:
        screen->PressAt(point);
        break;
      case 13:
        pick(2) ? screen->ReleaseAt(point) : screen->MoveTo(point);
        break;
      case 14:
        screen->Key(std::array<UINT, 4>{VK_RETURN, VK_TAB, 'A', VK_ESCAPE}[pick(4)], pick(2), false, pick(4) == 0);
        break;
      case 15:
        PostMessage(some, pick(2) ? WM_CLOSE : WM_USER, 0, 0);
        break;
    }
    // Messages are dispatched after about one step in four, so posted messages and input from
    // several steps pile up and meet windows that later steps have changed or destroyed.
    if (pick(4) == 0) {
      screen->RunUntilIdle();
      if (pick(8) == 0) (void)screen->Screenshot();
    }
  }
};

TEST_F(ChaosTest, SeededSequencesKeepTheTablesSound) {
  // Fixed seeds let a failing step be run again.
  for (const unsigned seed : {1u, 7u, 42u, 2026u}) {
    std::mt19937 rng(seed);
    std::vector<HWND> windows;
    random = &rng;
    made = &windows;
    for (int step = 0; step < 1500; ++step) {
      Step(rng);
      CheckInvariants();
      if (HasFatalFailure()) {
        ADD_FAILURE() << "seed " << seed << ", step " << step;
        return;
      }
    }
    screen->RunUntilIdle();
    // Clears the windows of this seed while the generator and the list used by their procedure
    // still exist.
    user::ResetWindowManager();
  }
  random = nullptr;
  made = nullptr;
}

}  // namespace
}  // namespace win::testing
