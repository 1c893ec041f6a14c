// The desktop backend on SDL's own dummy video driver: no display needed, the
// real backend code behind it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/kernel/Clock.h"
#include "platform/user/Desktop.h"
#include "platform/user/controls/Clipboard.h"

namespace {

class DummyDesktop : public ::testing::Test {
 protected:
  DummyDesktop() {
    // The variables must be set before the backend is created, since SDL picks its video driver
    // when video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("VANTR_SCALE", "1", 1);
    win::user::ResetWindowManager();
    desktop = win::sdl::CreateSdlBackend();
  }
  ~DummyDesktop() override {
    // The backend goes first, while the settings it was created under still stand; only then are
    // the window manager reset and the variables removed.
    desktop.reset();
    win::user::ResetWindowManager();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("VANTR_SCALE");
  }

  std::unique_ptr<win::backend::Backend> desktop;
};

TEST_F(DummyDesktop, InstallsItselfAndLetsGo) {
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(win::user::CurrentBackend(), desktop.get());
  const win::backend::ScreenSize screen = desktop->Screen();
  EXPECT_GT(screen.width, 0);
  EXPECT_GT(screen.height, 0);
  desktop.reset();
  // Destroying the backend must also unregister it, or the core would keep a dangling pointer.
  EXPECT_EQ(win::user::CurrentBackend(), nullptr);
}

TEST_F(DummyDesktop, TheClipboardKeepsWhatWindows1252CanSay) {
  ASSERT_NE(desktop, nullptr);
  struct Case {
    const char* name;
    std::string put;
    std::string back;
  };
  // The strings hold Windows-1252 bytes: E9 is an accented e, 80 the euro, 93 and 94 the curly
  // quotes. 81 has no character there, so it can't survive the trip through the desktop's text.
  const Case cases[] = {
      {"plain", "Track 1", "Track 1"},
      {"accents, the euro and curly quotes", "caf\xE9 \x80 \x93x\x94", "caf\xE9 \x80 \x93x\x94"},
      {"a byte the code page leaves undefined is dropped", "a\x81z", "az"},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) {
    win::SetClipboardText(c.put);
    EXPECT_EQ(win::GetClipboardText(), c.back) << c.name;
  }
}

TEST_F(DummyDesktop, AWaitEndsAtItsDeadline) {
  ASSERT_NE(desktop, nullptr);
  // The deadline is a point in time, not a duration: passing the present moment means it has
  // already been reached, so the wait should end at once.
  const std::int64_t now = win::CurrentClock().NowMs();
  const win::backend::WaitResult result = desktop->WaitEvent(now);
  EXPECT_EQ(result.status, win::backend::WaitStatus::Timeout);
  EXPECT_EQ(desktop->PollEvent().status, win::backend::WaitStatus::Timeout);
}

}  // namespace
