#include "platform/mci/DriverRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "MciFixture.h"

namespace {

using namespace win;

class DriverRegistry : public mcitest::MciFixture {
 protected:
  void TearDown() override {
    unsetenv("VANTR_DRIVER");
    MciFixture::TearDown();
  }
  [[nodiscard]] MCIERROR TryOpen() {
    MCI_OPEN_PARMS open;
    open.lpstrDeviceType = "cdaudio";
    return mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_WAIT, &open);
  }
};

TEST_F(DriverRegistry, TheDriverIsChosenByNameFromTheSelectionOrTheEnvironment) {
  mci::ClearDrivers();
  int madeByOther = 0;
  mci::RegisterDriver("other", [&madeByOther] {
    ++madeByOther;
    return std::shared_ptr<mci::Drive>(std::make_shared<mci::SimDrive>());
  });
  mci::RegisterSimDriver(drive);

  unsetenv("VANTR_DRIVER");
  EXPECT_EQ(mci::SelectedDriverName(), "cdio") << "the real drive by default";
  EXPECT_EQ(TryOpen(), MCIERR_CANNOT_LOAD_DRIVER) << "no cdio driver registered here";

  setenv("VANTR_DRIVER", "other", 1);
  EXPECT_EQ(TryOpen(), 0u);
  EXPECT_EQ(madeByOther, 1);

  mci::SelectDriver("sim");
  EXPECT_EQ(mci::SelectedDriverName(), "sim") << "a selection outranks the environment";
  EXPECT_EQ(TryOpen(), 0u);
  EXPECT_EQ(madeByOther, 1);

  mci::SelectDriver("");
  EXPECT_EQ(mci::SelectedDriverName(), "other");
  mci::SelectDriver("nothing-by-this-name");
  EXPECT_EQ(TryOpen(), MCIERR_CANNOT_LOAD_DRIVER);
}

TEST_F(DriverRegistry, AFactoryThatFindsNoDriveFailsTheOpen) {
  mci::RegisterDriver("sim", [] { return std::shared_ptr<mci::Drive>(); });
  EXPECT_EQ(TryOpen(), MCIERR_CANNOT_LOAD_DRIVER);
}

}  // namespace
