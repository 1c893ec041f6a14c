#pragma once
// The drivers that can stand behind the "cdaudio" device, by name. Which one
// the device opens is data: the name given to SelectDriver, else the
// environment variable VANTR_DRIVER ("sim", "cdio"), else "cdio". The programs
// register their drivers at start; the scripted host and the tests register
// and select the simulated drive explicitly.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/mci/Drive.h"

namespace win::mci {

// Makes the drive for one open of the device, or returns nullptr when there is
// no drive (the open then fails). A factory may hand out the same drive to
// every open.
using DriveFactory = std::function<std::shared_ptr<Drive>()>;

// Adds or replaces the driver `name`.
void RegisterDriver(std::string_view name, DriveFactory factory);
// Forgets every driver and every selection.
void ClearDrivers() noexcept;
// Chooses the driver by name; an empty name goes back to VANTR_DRIVER.
void SelectDriver(std::string_view name);
// The name of the driver that an open would use now.
[[nodiscard]] std::string SelectedDriverName();
// Makes a drive with the selected driver; nullptr when the driver is unknown or
// its factory found no drive.
[[nodiscard]] std::shared_ptr<Drive> MakeSelectedDrive();

}  // namespace win::mci
