#include "platform/dynload/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace dynload {
namespace {

struct Registry {
  std::mutex mutex;
  // By the first name asked for; a null entry remembers a library that did
  // not load, so it is reported once and not tried again.
  std::map<std::string, std::shared_ptr<const SharedLibrary>, std::less<>> loaded;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // never destroyed: libraries stay loaded until exit
  return *registry;
}

}  // namespace

std::shared_ptr<const SharedLibrary> SharedLibrary::Open(std::string_view feature,
                                                         std::initializer_list<const char*> sonames) {
  if (sonames.size() == 0) return nullptr;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const std::string key = *sonames.begin();
  if (auto found = registry.loaded.find(key); found != registry.loaded.end()) return found->second;

  std::string why;
  for (const char* soname : sonames) {
    if (void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
      std::shared_ptr<const SharedLibrary> library(new SharedLibrary(handle, soname));
      registry.loaded.emplace(key, library);
      return library;
    }
    if (why.empty()) {
      const char* error = dlerror();
      why = error != nullptr ? error : "unknown error";
    }
  }
  std::fprintf(stderr, "vantr: %.*s is off: %s cannot be loaded (%s)\n", static_cast<int>(feature.size()),
               feature.data(), key.c_str(), why.c_str());
  registry.loaded.emplace(key, nullptr);
  return nullptr;
}

SharedLibrary::~SharedLibrary() = default;  // the handle stays open: its functions may still be in use

void* SharedLibrary::Symbol(const char* name) const noexcept { return dlsym(handle_, name); }

void* FunctionTable::Resolve(const char* name) {
  void* address = library_ != nullptr ? library_->Symbol(name) : nullptr;
  if (address == nullptr && missing_.empty()) missing_ = name;
  return address;
}

void ReportMissingFunction(std::string_view feature, const std::string& soname, const std::string& function) {
  std::fprintf(stderr, "vantr: %.*s is off: %s has no %s\n", static_cast<int>(feature.size()), feature.data(),
               soname.c_str(), function.c_str());
}

bool IsMapped(std::string_view soname) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const auto slash = line.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string_view file = std::string_view(line).substr(slash + 1);
    if (file.substr(0, soname.size()) == soname) return true;
  }
  return false;
}

}  // namespace dynload
