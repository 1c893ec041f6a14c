#include "platform/kernel/Profile.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/File.h"
#include "platform/kernel/ProfileText.h"

namespace win {

namespace {

int CopyCut(std::string_view text, char* buffer, int size) noexcept {
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

// Copies `names` as a list of NUL-terminated names with a NUL after the last,
// as many as fit whole in `size` characters.
int CopyNameList(const std::vector<std::string_view>& names, char* buffer, int size) noexcept {
  std::size_t used = 0;
  const auto capacity = static_cast<std::size_t>(size);
  for (const std::string_view name : names) {
    if (used + name.size() + 2 > capacity) break;
    std::memcpy(buffer + used, name.data(), name.size());
    used += name.size();
    buffer[used++] = '\0';
  }
  buffer[used] = '\0';
  if (size >= 2 && used == 0) buffer[1] = '\0';
  return static_cast<int>(used);
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file the write goes to: a link is followed, so that the link stays.
std::string WriteTarget(const char* fileName) {
  char resolved[PATH_MAX];
  struct stat info {};
  if (::lstat(fileName, &info) == 0 && S_ISLNK(info.st_mode) && ::realpath(fileName, resolved) != nullptr) {
    return resolved;
  }
  return fileName;
}

// `mode` < 0 leaves the new file's permissions as the host makes them.
bool ReplaceFile(const std::string& path, const std::string& text, int mode) {
  const std::string directory = DirectoryOf(path);
  const std::string base = path.substr(directory.size());
  FileOpenResult created = File::CreateTemporary(directory, "." + base);
  if (!created.file) return false;
  File& file = *created.file;
  const std::string temporary = file.Path();
  const bool written = file.Write(text.data(), text.size()).error == 0 && file.Sync() == 0;
  const bool closed = file.Close() == 0;
  if (written && closed && (mode < 0 || ::chmod(temporary.c_str(), static_cast<mode_t>(mode)) == 0) &&
      RenameFile(temporary, path) == 0) {
    (void)SyncDirectory(directory);
    return true;
  }
  (void)DeleteFile(temporary);
  return false;
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer, int size,
                            const char* fileName) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::optional<std::string> text = fileName != nullptr ? ReadWholeFile(fileName) : std::nullopt;
  if (section == nullptr)
    return CopyNameList(text ? ProfileSectionNames(*text) : std::vector<std::string_view>{}, buffer, size);
  if (key == nullptr)
    return CopyNameList(text ? ProfileKeyNames(*text, section) : std::vector<std::string_view>{}, buffer, size);
  const std::optional<std::string_view> value = text ? FindProfileValue(*text, section, key) : std::nullopt;
  return CopyCut(value ? *value : std::string_view(defaultText != nullptr ? defaultText : ""), buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName) {
  if (section == nullptr || key == nullptr || fileName == nullptr) return static_cast<UINT>(defaultValue);
  const std::optional<std::string> text = ReadWholeFile(fileName);
  const std::optional<std::string_view> value = text ? FindProfileValue(*text, section, key) : std::nullopt;
  return value ? ProfileIntFromText(*value) : static_cast<UINT>(defaultValue);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
  if (fileName == nullptr || !ProfileEntryIsStorable(section, key, value)) return FALSE;
  try {
    const std::string path = WriteTarget(fileName);
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0)) return FALSE;
    std::string old;
    if (exists) {
      std::optional<std::string> text = ReadWholeFile(path);
      if (!text) return FALSE;
      old = std::move(*text);
    }
    const std::string updated = SetProfileValue(old, section, key, value);
    if (exists && updated == old) return TRUE;
    const int mode = exists ? static_cast<int>(info.st_mode & 07777) : -1;
    return ReplaceFile(path, updated, mode) ? TRUE : FALSE;
  } catch (...) {
    return FALSE;
  }
}

}  // namespace win
