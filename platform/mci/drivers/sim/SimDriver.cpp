/*
 * Registers one shared simulated drive as "sim": the factory captures the pointer, so each open
 * reaches the same disc, position and log.
 */
#include "platform/mci/DriverRegistry.h"
#include "platform/mci/drivers/sim/SimDrive.h"

namespace win::mci {

void RegisterSimDriver(std::shared_ptr<SimDrive> drive) {
  RegisterDriver("sim", [drive] { return std::shared_ptr<Drive>(drive); });
}

std::shared_ptr<SimDrive> InstallSimDrive() {
  auto drive = std::make_shared<SimDrive>();
  RegisterSimDriver(drive);
  SelectDriver("sim");
  return drive;
}

}  // namespace win::mci
