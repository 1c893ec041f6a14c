/*
 * Gives a test its own directory for as long as the object lives, with helpers that read and write
 * whole files as raw bytes.
 */
#pragma once
// A fresh directory for one test, removed with everything in it afterwards.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

namespace testsupport {

class TempDirectory {
 public:
  TempDirectory() {
    // mkdtemp replaces the six X in place, so it needs a writable buffer that ends in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantr-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  // A copy would remove the same directory while the first object still uses it.
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  ~TempDirectory() {
    std::error_code ignored;
    // A test may have taken its own rights away from the directory, and without them remove_all
    // could not empty it. Errors are dropped because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path_; }
  // The directory with a final '/'.
  [[nodiscard]] std::string Dir() const { return path_.string() + "/"; }
  [[nodiscard]] std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  // The names in the directory, sorted.
  [[nodiscard]] std::string Listing() const {
    std::string names;
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) all.push_back(entry.path().filename());
    std::sort(all.begin(), all.end());
    for (const auto& name : all) names += (names.empty() ? "" : " ") + name;
    return names;
  }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as the empty string, just like an empty file.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace testsupport
