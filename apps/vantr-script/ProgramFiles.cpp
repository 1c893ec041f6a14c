/*
 * Handles the program directory and its files, reporting failure through return values: the
 * std::filesystem operations that touch the disk take an error_code instead of throwing. Copies
 * replace an existing target.
 */
#include "apps/vantr-script/ProgramFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace script {

namespace fs = std::filesystem;

std::optional<std::string> MakeTemporaryDirectory() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vantr-script-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) {
    return std::nullopt;
  }
  return pattern;
}

bool MakeDirectories(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  // The directory being there decides, so one that existed before counts as success.
  return fs::is_directory(path, error);
}

std::string CopyShippedFiles(const std::string& from, const std::string& to) {
  // Stops at the first file that fails; those copied before it stay.
  for (const std::string& name : kShippedFiles) {
    std::error_code error;
    const fs::path source = fs::path(from) / name;
    if (!fs::is_regular_file(source, error)) {
      return name + " is not beside vantr-script (" + from + ")";
    }
    fs::copy_file(source, fs::path(to) / name, fs::copy_options::overwrite_existing, error);
    if (error) {
      return "cannot copy " + name + " into " + to + ": " + error.message();
    }
  }
  return {};
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) {
    out << line << "\r\n";
  }
  // Flushed before the test, so that a write error still hidden in the buffer shows in the result.
  out.flush();
  return static_cast<bool>(out);
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::error_code error;
  if (!fs::is_regular_file(from, error)) {
    return false;
  }
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  return !error;
}

bool RemoveFile(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
  // fs::remove also returns false for a missing file, so the error decides, not its result.
  return !error;
}

void RemoveTree(const std::string& path) noexcept {
  std::error_code error;
  fs::remove_all(path, error);
}

}  // namespace script
