#include "names/RememberedChoices.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "names/CandidateJsonValue.h"

namespace names {

namespace {

using Value = CandidateJsonValue;

constexpr const char* kFormat = "vantor-cd choices";
constexpr const char* kDamagedName = "CHOICES.BAD";
// No file of choices grows this large; a larger one is not read.
constexpr std::streamsize kMaxFileBytes = 16 * 1024 * 1024;

// A MusicBrainz disc ID: 28 characters of its base-64 alphabet.
bool IsDiscId(std::string_view key) {
  return key.size() == 28 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-';
         });
}

enum class FileState { Missing, Read, Damaged };

FileState ReadFile(const std::string& path, Choices& choices) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileState::Missing;
  std::string text;
  text.resize(static_cast<std::size_t>(kMaxFileBytes) + 1);
  in.read(text.data(), kMaxFileBytes + 1);
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > static_cast<std::size_t>(kMaxFileBytes)) return FileState::Damaged;
  std::optional<Choices> read = ReadChoices(text);
  if (!read) return FileState::Damaged;
  choices = std::move(*read);
  return FileState::Read;
}

bool WriteAll(int descriptor, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

void SyncDirectoryOf(const std::string& directory) {
  const int descriptor = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  (void)::fsync(descriptor);
  ::close(descriptor);
}

// Writes `bytes` as `path` through a file beside it that is flushed and
// renamed into place.
bool WriteSafely(const std::string& directory, const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".new" + std::to_string(::getpid());
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return false;
  const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
  if (::close(descriptor) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    (void)::unlink(temporary.c_str());
    return false;
  }
  SyncDirectoryOf(directory);
  return true;
}

}  // namespace

std::optional<Choices> ReadChoices(std::string_view text) {
  const Value file = Value::parse(text.begin(), text.end(), nullptr, false);
  if (file.is_discarded() || !file.is_object()) return std::nullopt;
  const auto format = file.find("format");
  const auto discs = file.find("discs");
  if (format == file.end() || *format != kFormat || discs == file.end() || !discs->is_object()) return std::nullopt;
  Choices choices;
  for (const auto& [key, entry] : discs->items()) {
    if (!IsDiscId(key)) continue;
    std::optional<Candidate> candidate = CandidateOfValue(entry);
    if (!candidate || !candidate->names.release || candidate->names.release->release.empty()) continue;
    candidate->remembered = true;
    choices[key] = std::move(*candidate);
  }
  return choices;
}

std::string WriteChoices(const Choices& choices) {
  Value discs = Value::object();
  for (const auto& [key, candidate] : choices) discs[key] = ValueOfCandidate(candidate, true);
  const Value file = {{"format", kFormat}, {"version", 1}, {"discs", discs}};
  return file.dump(1, ' ', false, Value::error_handler_t::replace) + "\n";
}

std::optional<Candidate> RememberedChoice(const std::string& programDirectory, std::string_view discId) {
  Choices choices;
  if (ReadFile(programDirectory + kChoicesFileName, choices) != FileState::Read) return std::nullopt;
  const auto found = choices.find(std::string(discId));
  if (found == choices.end()) return std::nullopt;
  return found->second;
}

bool KeepChoice(const std::string& programDirectory, std::string_view discId, const std::optional<Candidate>& chosen) {
  if (!IsDiscId(discId)) return false;
  const std::string path = programDirectory + kChoicesFileName;
  Choices choices;
  const FileState state = ReadFile(path, choices);
  if (!chosen && (state != FileState::Read || !choices.contains(std::string(discId)))) return true;
  if (state == FileState::Damaged) {
    // The damaged file is kept for a look, never overwritten unseen.
    std::fprintf(stderr, "vantr: %s cannot be read; it is kept as %s\n", kChoicesFileName, kDamagedName);
    if (std::rename(path.c_str(), (programDirectory + kDamagedName).c_str()) != 0) return false;
  }
  if (chosen) {
    Candidate kept = *chosen;
    kept.remembered = false;
    choices[std::string(discId)] = std::move(kept);
  } else {
    choices.erase(std::string(discId));
  }
  return WriteSafely(programDirectory, path, WriteChoices(choices));
}

}  // namespace names
