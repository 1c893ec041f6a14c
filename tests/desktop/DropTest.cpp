// A file dropped on a window, from SDL's event to the window's message, on
// SDL's dummy video driver: the real backend code, no display needed.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"

namespace {

using namespace win;

std::vector<std::string> dropped;

LRESULT TakingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DROPFILES) {
    dropped.push_back(DragQueryFile(wParam));
    DragFinish(wParam);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class Drop : public ::testing::Test {
 protected:
  Drop() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("VANTR_SCALE", "1", 1);
    user::ResetWindowManager();
    desktop = sdl::CreateSdlBackend();
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = &TakingProcedure;
    windowClass.lpszClassName = "drop-test";
    RegisterClass(&windowClass);
    dropped.clear();
  }
  ~Drop() override {
    desktop.reset();
    user::ResetWindowManager();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("VANTR_SCALE");
  }

  // The window and the id of the SDL window that shows it.
  std::pair<HWND, Uint32> Shown(int x) {
    std::vector<Uint32> before;
    for (Uint32 id = 1; id < 64; ++id) {
      if (SDL_GetWindowFromID(id) != nullptr) before.push_back(id);
    }
    const HWND window = CreateWindow("drop-test", "drop", WS_POPUP | WS_VISIBLE, x, 10, 100, 50, nullptr, nullptr,
                                     GetProgramInstance(), nullptr);
    Pump();
    for (Uint32 id = 1; id < 64; ++id) {
      if (SDL_GetWindowFromID(id) != nullptr && std::find(before.begin(), before.end(), id) == before.end())
        return {window, id};
    }
    return {window, 0};
  }

  static void DropOn(Uint32 windowId, const char* path) {
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup(path);
    event.drop.windowID = windowId;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) DispatchMessage(&message);
  }

  std::unique_ptr<backend::Backend> desktop;
};

TEST_F(Drop, AFileDroppedOnAWindowThatTakesFilesIsItsMessageAndOnOthersNothing) {
  ASSERT_NE(desktop, nullptr);
  const auto [taking, takingId] = Shown(10);
  const auto [refusing, refusingId] = Shown(200);
  ASSERT_NE(takingId, 0u);
  ASSERT_NE(refusingId, 0u);
  DragAcceptFiles(taking, TRUE);

  DropOn(takingId, "/music/Caf\xC3\xA9/album one.cue");
  DropOn(refusingId, "/music/other.cue");
  DropOn(takingId + 1000, "/music/nowhere.cue");
  Pump();
  EXPECT_EQ(dropped, (std::vector<std::string>{"/music/Caf\xC3\xA9/album one.cue"}));
  EXPECT_EQ(DragQueryFile(1), "") << "a finished drop is forgotten";

  DragAcceptFiles(taking, FALSE);
  DropOn(takingId, "/music/later.cue");
  Pump();
  EXPECT_EQ(dropped.size(), 1u) << "a window that no longer takes files gets none";
}

}  // namespace
