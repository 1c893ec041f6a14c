#include "apps/vantr/DemoDrive.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/mci/DriverRegistry.h"
#include "platform/mci/drivers/sim/SimDrive.h"

namespace {

win::mci::SimDisc DemoDisc() {
  constexpr unsigned kSeconds[] = {192, 245, 168, 330, 237, 201};
  win::mci::SimDisc disc;
  for (const unsigned seconds : kSeconds) disc.trackLengths.push_back(seconds * win::mci::kFramesPerSecond);
  return disc;
}

std::shared_ptr<win::mci::SimDrive> TheDemoDrive() {
  static const std::shared_ptr<win::mci::SimDrive> drive = [] {
    auto made = std::make_shared<win::mci::SimDrive>();
    const char* setting = std::getenv("VANTR_SIM_DISC");
    if (setting == nullptr || std::string_view(setting) != "none") made->InsertDisc(DemoDisc());
    return made;
  }();
  return drive;
}

}  // namespace

void RegisterDemoDrive() {
  win::mci::RegisterDriver("sim", [] { return std::shared_ptr<win::mci::Drive>(TheDemoDrive()); });
}
