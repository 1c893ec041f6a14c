#pragma once
// The program directory of a scripted run and the shipped files it is given.

#include <optional>
#include <string>
#include <vector>

namespace script {

// The data files that ship beside the program.
inline const std::vector<std::string> kShippedFiles = {"cd_img.dat", "cd_ttl.dat", "cdfont.fon"};

// Makes a new empty directory under $TMPDIR (else /tmp); std::nullopt on failure.
[[nodiscard]] std::optional<std::string> MakeTemporaryDirectory();

// Makes `path` and its missing parents; false when it cannot be made.
[[nodiscard]] bool MakeDirectories(const std::string& path);

// Copies every shipped file from `from` into `to` (both directories). Returns
// an empty text, or why it failed.
[[nodiscard]] std::string CopyShippedFiles(const std::string& from, const std::string& to);

// Writes `lines`, each ended by CR LF as the settings file has them, as the
// file `path`, replacing it. False when it cannot be written.
[[nodiscard]] bool WriteLines(const std::string& path, const std::vector<std::string>& lines);

// Copies the file `from` as `to`, replacing it; false when that fails.
[[nodiscard]] bool CopyFile(const std::string& from, const std::string& to);

// Removes the file `path`; a missing file is no error.
[[nodiscard]] bool RemoveFile(const std::string& path);

// Removes `path` and everything in it; errors are ignored.
void RemoveTree(const std::string& path) noexcept;

}  // namespace script
