#include "platform/kernel/Module.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace win {

std::string ModuleFileName() {
  std::vector<char> path(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < path.size())
      return std::string(path.data(), static_cast<std::size_t>(length));
    path.resize(path.size() * 2);
  }
}

int GetModuleFileName(HINSTANCE, char* buffer, int size) noexcept {
  if (buffer == nullptr || size <= 0) return 0;
  try {
    const std::string path = ModuleFileName();
    const std::size_t length = std::min(path.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
  } catch (...) {
    buffer[0] = '\0';
    return 0;
  }
}

}  // namespace win
