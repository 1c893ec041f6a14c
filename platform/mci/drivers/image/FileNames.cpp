#include "platform/mci/drivers/image/FileNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace win::mci::image {

namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// `relative` under `folder`, each part matched without regard to case where it is not found as written.
std::optional<fs::path> FindIgnoringCase(const fs::path& folder, const fs::path& relative) {
  fs::path at = folder;
  for (const fs::path& part : relative) {
    if (part.empty() || part == ".") continue;
    if (Exists(at / part) || part == "..") {
      at /= part;
      continue;
    }
    std::error_code error;
    std::optional<fs::path> match;
    for (fs::directory_iterator entry(at, error), end; !error && entry != end; entry.increment(error)) {
      if (SameIgnoringCase(entry->path().filename().string(), part.string())) {
        match = entry->path();
        break;
      }
    }
    if (!match) return std::nullopt;
    at = *match;
  }
  return at;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

std::optional<std::string> FindSheetFile(const std::string& folder, const std::string& name) {
  std::string unix = name;
  std::replace(unix.begin(), unix.end(), '\\', '/');
  const bool drive = unix.size() >= 2 && std::isalpha(static_cast<unsigned char>(unix[0])) && unix[1] == ':';
  const bool windowsAbsolute = drive || unix.starts_with("//");
  if (unix.starts_with("/") && !windowsAbsolute && Exists(unix)) return unix;
  fs::path relative = fs::path(unix);
  if (windowsAbsolute || relative.is_absolute()) relative = relative.filename();
  if (relative.empty()) return std::nullopt;
  if (Exists(fs::path(folder) / relative)) return (fs::path(folder) / relative).string();
  if (std::optional<fs::path> found = FindIgnoringCase(folder, relative)) return found->string();
  return std::nullopt;
}

}  // namespace win::mci::image
