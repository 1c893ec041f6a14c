#include "platform/mci/DriverRegistry.h"

#include <cstdlib>
#include <map>

namespace win::mci {

namespace {

struct Registry {
  std::map<std::string, DriveFactory, std::less<>> drivers;
  std::string selected;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Without a selection or an environment setting the device uses the machine's
// real drive.
constexpr const char* kDefaultDriver = "cdio";

}  // namespace

void RegisterDriver(std::string_view name, DriveFactory factory) {
  TheRegistry().drivers.insert_or_assign(std::string(name), std::move(factory));
}

void ClearDrivers() noexcept {
  TheRegistry().drivers.clear();
  TheRegistry().selected.clear();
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
  if (found == TheRegistry().drivers.end() || !found->second) {
    return nullptr;
  }
  return found->second();
}

}  // namespace win::mci
