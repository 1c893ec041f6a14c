// A cached front cover shown in a static control: scaled to fit the control
// with its proportions kept, its colours where they were; nothing for a
// release without a cover, or with covers switched off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/CoverControl.h"
#include "library/DiscLibrary.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/reset/PlatformReset.h"
#include "platform/user/LoopTasks.h"
#include "platform/user/User.h"
#include "platform/user/controls/Dialog.h"
#include "state/ProgramState.h"
#include "tests/names/CoverSamples.h"
#include "tests/names/CoverServer.h"
#include "tests/support/TempDirectory.h"

namespace {

constexpr const char* kRelease = "0d9e4a4c-6c3b-4a2e-9a39-0c3c8e5a1f22";

class CoverControl : public ::testing::Test {
 protected:
  void SetUp() override {
    win::ResetPlatform();
    ResetProgramState();
    win::RegisterStandardControls();
    SetProgramDirectory(temporary.Path().string());
    std::filesystem::create_directories(temporary.Path() / "covers");
    std::ofstream(temporary / (std::string("covers/") + kRelease + "-250.jpg"), std::ios::binary)
        .write(reinterpret_cast<const char*>(covertest::kSmallJpeg), sizeof covertest::kSmallJpeg);
    control = win::CreateWindow("STATIC", "", win::WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
  }
  void TearDown() override {
    win::ResetPlatform();
    SetProgramDirectory("");
  }
  void Settings(const char* text) { std::ofstream(temporary / "vantr.ini") << text; }
  [[nodiscard]] const win::gdi::Surface* Shown() const {
    const auto picture = reinterpret_cast<win::HBITMAP>(win::SendMessage(control, win::STM_GETIMAGE, 0, 0));
    return picture != nullptr ? win::BitmapSurface(picture) : nullptr;
  }

  testsupport::TempDirectory temporary;
  win::HWND control = nullptr;
};

bool Near(std::uint32_t pixel, std::uint32_t colour) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > 16)
      return false;
  }
  return true;
}

TEST_F(CoverControl, TheCachedCoverIsScaledIntoTheControl) {
  Settings("[Lookup]\nCoverArt=1\n");
  ShowCoverInControl(control, kRelease);
  const win::gdi::Surface* shown = Shown();
  ASSERT_NE(shown, nullptr);
  // 16 × 8 into 10 × 10: 10 × 5, red on the left, blue on the right.
  EXPECT_EQ(shown->width, 10);
  EXPECT_EQ(shown->height, 5);
  EXPECT_TRUE(Near(shown->At(1, 2), 0xDC1E14)) << std::hex << shown->At(1, 2);
  EXPECT_TRUE(Near(shown->At(8, 2), 0x141EC8)) << std::hex << shown->At(8, 2);

  // Another release without a cover in the cache takes the picture away.
  ShowCoverInControl(control, "");
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(CoverControl, ACoverNotYetKeptIsShownOnceItHasComeUnlessAnotherWasAskedForMeanwhile) {
  std::filesystem::remove_all(temporary.Path() / "covers");
  const std::string front = std::string("/release/") + kRelease + "/front-250";
  covertest::CoverServer server(temporary.Path() / "server", {{front, {{"status", 200}, {"file", "front.jpg"}}}});
  ASSERT_TRUE(server.Running());
  server.PutFile("front.jpg", std::string(std::begin(covertest::kSmallJpeg), std::end(covertest::kSmallJpeg)));
  std::ofstream(temporary / "vantr.ini") << "[Lookup]\nCoverArt=1\nCoverArtServer=" << server.Address() << "\n";
  for (const bool askedAgain : {true, false}) {
    std::filesystem::remove_all(temporary.Path() / "covers");
    ShowCoverInControl(control, kRelease);
    EXPECT_EQ(Shown(), nullptr) << "shown before it came";
    if (askedAgain) ShowCoverInControl(control, "");
    PlayerCoverLookup().WaitIdle();
    (void)win::user::RunLoopTasks();
    const win::gdi::Surface* shown = Shown();
    EXPECT_EQ(shown != nullptr, !askedAgain);
    if (shown != nullptr) {
      EXPECT_EQ(shown->width, 10);
    }
  }
  EXPECT_TRUE(std::filesystem::exists(temporary.Path() / "covers" / (std::string(kRelease) + "-250.jpg")));
}

TEST_F(CoverControl, CoversSwitchedOffShowNothing) {
  Settings("[Lookup]\nCoverArt=0\n");
  ShowCoverInControl(control, kRelease);
  EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
