// Arbitrary text as an initialisation file: the reader with buffers of every
// small size, and a write through WritePrivateProfileString that must set its
// own key and keep the value of every other key. The first bytes of the input
// name the section, the key and the value; the rest is the file.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/Profile.h"
#include "platform/kernel/ProfileText.h"

namespace {

// Memory-backed when the machine has it: every input ends in flushed writes.
std::filesystem::path ScratchDirectory() {
  return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
}

void Check(bool condition) {
  if (!condition) std::abort();
}

// The next piece of the input up to a NUL (or its end).
std::string Take(std::string_view& input) {
  const auto end = input.find('\0');
  std::string piece(input.substr(0, end));
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return piece;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string section = Take(input);
  const std::string key = Take(input);
  const std::string value = Take(input);
  const std::string text(input);

  // The file and the temporary files of its writes; removed when the process ends.
  static const struct ScratchFile {
    ~ScratchFile() { std::remove(name.c_str()); }
    std::string name;
  } scratch{(ScratchDirectory() / ("vantr-fuzz-profile-" + std::to_string(::getpid()) + ".ini")).string()};
  const std::string& path = scratch.name;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  for (int bufferSize = 1; bufferSize <= 24; ++bufferSize) {
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
    const int copied =
        win::GetPrivateProfileString(section.c_str(), key.c_str(), "default", buffer.data(), bufferSize, path.c_str());
    Check(copied >= 0 && copied < bufferSize && buffer[static_cast<std::size_t>(copied)] == '\0');
    (void)win::GetPrivateProfileString(section.c_str(), nullptr, "", buffer.data(), bufferSize, path.c_str());
    (void)win::GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), bufferSize, path.c_str());
  }
  (void)win::GetPrivateProfileInt(section.c_str(), key.c_str(), 30, path.c_str());

  if (!win::ProfileEntryIsStorable(section.c_str(), key.c_str(), value.c_str())) {
    Check(win::WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), path.c_str()) == win::FALSE);
    return 0;
  }
  Check(win::WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), path.c_str()) == win::TRUE);
  std::ifstream in(path, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Check(after == win::SetProfileValue(text, section, key.c_str(), value.c_str()));
  Check(win::FindProfileValue(after, section, key) == Trimmed(value));

  // Every other key of the file keeps its value.
  for (const std::string_view otherSection : win::ProfileSectionNames(text)) {
    for (const std::string_view otherKey : win::ProfileKeyNames(text, otherSection)) {
      if (SameName(otherSection, Trimmed(section)) && SameName(otherKey, Trimmed(key))) continue;
      Check(win::FindProfileValue(after, otherSection, otherKey) == win::FindProfileValue(text, otherSection, otherKey));
    }
  }
  return 0;
}
