#pragma once
// The drivers that can stand behind the "cdaudio" device, by name. Which one
// the device opens is data: the name given to SelectDriver, else the
// environment variable VANTR_DRIVER ("sim", "cdio"), else "cdio". The programs
// register their drivers at start; the scripted host and the tests register
// and select the simulated drive explicitly.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/mci/Drive.h"

namespace win::mci {

// Makes the drive for one open of the device, or returns nullptr when there is
// no drive (the open then fails). A factory may hand out the same drive to
// every open.
using DriveFactory = std::function<std::shared_ptr<Drive>()>;
// Makes a drive for the disc of `source` (a device or a disc image), for a
// disc changed while the program runs; nullptr with `why` set when the source
// cannot be opened.
using SourceDriveFactory = std::function<std::shared_ptr<Drive>(const std::string& source, std::string& why)>;

// Adds or replaces the driver `name`; one without a source factory plays only
// the disc its own factory finds.
void RegisterDriver(std::string_view name, DriveFactory factory, SourceDriveFactory sourceFactory = {});
// Forgets every driver and every selection.
void ClearDrivers() noexcept;
// Chooses the driver by name; an empty name goes back to VANTR_DRIVER.
void SelectDriver(std::string_view name);
// The name of the driver that an open would use now.
[[nodiscard]] std::string SelectedDriverName();
// Makes a drive with the selected driver; nullptr when the driver is unknown or
// its factory found no drive.
[[nodiscard]] std::shared_ptr<Drive> MakeSelectedDrive();
// Makes a drive for `source` with the selected driver; nullptr with `why` set
// when the driver takes no sources or cannot open this one.
[[nodiscard]] std::shared_ptr<Drive> MakeSelectedDriveFor(const std::string& source, std::string& why);

// The source the program was given at its start (its command line), which a
// driver that opens sources takes in place of its own default; none until set.
void SetGivenSource(std::optional<std::string> source);
[[nodiscard]] const std::optional<std::string>& GivenSource() noexcept;

}  // namespace win::mci
