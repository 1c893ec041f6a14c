// Arbitrary text as an initialisation file: the reader with buffers of every
// small size, and a write through WritePrivateProfileString that must set its
// own key, keep the value of every other key and leave every line it does
// not own as it was. The first bytes of the input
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

// The lines of a text, each with its line ending.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

std::string_view Content(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Whether `line` is "key=value" for this key, blanks and case aside.
bool IsKeyLine(std::string_view line, std::string_view key) {
  const std::string_view body = Trimmed(Content(line));
  const auto equals = body.find('=');
  return equals != std::string_view::npos && !body.empty() && body.front() != ';' && body.front() != '[' &&
         SameName(Trimmed(body.substr(0, equals)), Trimmed(key));
}

bool IsKeyLine(std::string_view line, std::string_view key, std::string_view value) {
  const std::string_view body = Trimmed(Content(line));
  return IsKeyLine(line, key) && Trimmed(body.substr(body.find('=') + 1)) == Trimmed(value);
}

bool IsSectionLine(std::string_view line, std::string_view section) {
  const std::string_view body = Trimmed(Content(line));
  if (body.empty() || body.front() != '[') return false;
  std::string_view name = body.substr(1);
  return SameName(Trimmed(name.substr(0, name.find(']'))), Trimmed(section));
}

// A line of the old text that reads the same in the new one. Only the last
// line of a text without a final line ending may have gained one.
bool Kept(std::string_view before, std::string_view after, bool last) {
  if (before == after) return true;
  return last && !before.empty() && before.back() != '\n' && after.substr(0, before.size()) == before &&
         (after.substr(before.size()) == "\n" || after.substr(before.size()) == "\r\n");
}

// The write of `key` in `section` changed only lines it owns: the old text's
// lines stay in order byte for byte, but for the key's own line, which is
// replaced, or one new key line, or a new section with its key line (after a
// blank line).
void CheckOnlyOwnedLinesChanged(std::string_view text, std::string_view after, std::string_view section,
                                std::string_view key, std::string_view value) {
  const std::vector<std::string_view> old = Lines(text);
  const std::vector<std::string_view> now = Lines(after);
  std::size_t prefix = 0;
  while (prefix < old.size() && prefix < now.size() && Kept(old[prefix], now[prefix], prefix + 1 == old.size())) {
    ++prefix;
  }
  std::size_t suffix = 0;
  while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
         old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::size_t removed = old.size() - prefix - suffix;
  const std::size_t added = now.size() - prefix - suffix;
  if (removed == 0 && added == 0) {
    // The key's line already read as the new one.
    Check(win::FindProfileValue(text, section, key) == Trimmed(value));
    return;
  }
  Check(removed <= 1 && added >= 1 && added <= 3);
  if (removed == 1) {
    Check(added == 1 && IsKeyLine(old[prefix], key));
  }
  Check(IsKeyLine(now[prefix + added - 1], key, value));
  // A new section comes after a blank line that sets it apart.
  if (added >= 2) Check(IsSectionLine(now[prefix + added - 2], section));
  if (added == 3) Check(Trimmed(Content(now[prefix])).empty());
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

  CheckOnlyOwnedLinesChanged(text, after, section, key, value);

  // Every other key of the file keeps its value.
  for (const std::string_view otherSection : win::ProfileSectionNames(text)) {
    for (const std::string_view otherKey : win::ProfileKeyNames(text, otherSection)) {
      if (SameName(otherSection, Trimmed(section)) && SameName(otherKey, Trimmed(key))) continue;
      Check(win::FindProfileValue(after, otherSection, otherKey) ==
            win::FindProfileValue(text, otherSection, otherKey));
    }
  }
  return 0;
}
