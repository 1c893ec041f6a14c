#include "platform/mci/DriverRegistry.h"

#include <cstdlib>
#include <map>

namespace win::mci {

namespace {

struct Driver {
  DriveFactory factory;
  SourceDriveFactory sourceFactory;
};

struct Registry {
  std::map<std::string, Driver, std::less<>> drivers;
  std::string selected;
  std::optional<std::string> givenSource;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Without a selection or an environment setting the device uses the machine's
// real drive.
constexpr const char* kDefaultDriver = "cdio";

}  // namespace

void RegisterDriver(std::string_view name, DriveFactory factory, SourceDriveFactory sourceFactory) {
  TheRegistry().drivers.insert_or_assign(std::string(name), Driver{std::move(factory), std::move(sourceFactory)});
}

void ClearDrivers() noexcept {
  TheRegistry().drivers.clear();
  TheRegistry().selected.clear();
  TheRegistry().givenSource.reset();
}

void SelectDriver(std::string_view name) { TheRegistry().selected = std::string(name); }

std::string SelectedDriverName() {
  if (!TheRegistry().selected.empty()) {
    return TheRegistry().selected;
  }
  const char* fromEnvironment = std::getenv("VANTR_DRIVER");
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
    return fromEnvironment;
  }
  return kDefaultDriver;
}

std::shared_ptr<Drive> MakeSelectedDrive() {
  const auto found = TheRegistry().drivers.find(SelectedDriverName());
  if (found == TheRegistry().drivers.end() || !found->second.factory) {
    return nullptr;
  }
  return found->second.factory();
}

std::shared_ptr<Drive> MakeSelectedDriveFor(const std::string& source, std::string& why) {
  const auto found = TheRegistry().drivers.find(SelectedDriverName());
  if (found == TheRegistry().drivers.end() || !found->second.sourceFactory) {
    why = "this drive takes no other disc";
    return nullptr;
  }
  return found->second.sourceFactory(source, why);
}

void SetGivenSource(std::optional<std::string> source) { TheRegistry().givenSource = std::move(source); }

const std::optional<std::string>& GivenSource() noexcept { return TheRegistry().givenSource; }

}  // namespace win::mci
