#pragma once
// Running programs and reading results for the fault tests.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/LibraryReader.h"

extern char** environ;

namespace faults {

// Runs a program to its end and answers its wait status; -1 when it could not
// be started. Its standard output goes nowhere, its standard error is the
// test's.
inline int Run(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return status;
}

inline bool ExitedWith(int status, int code) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == code; }
inline bool Killed(int status) { return status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

// Every record of a library, or nothing when it cannot be opened or is
// damaged anywhere.
inline std::optional<std::vector<DiscRecord>> WholeLibrary(const std::string& path) {
  int error = 0;
  std::optional<LibraryReader> reader = LibraryReader::Open(path, error);
  if (!reader) return std::nullopt;
  std::vector<DiscRecord> records;
  auto record = std::make_unique<DiscRecord>();
  while (reader->Next(*record)) records.push_back(*record);
  if (reader->Damage()) return std::nullopt;
  return records;
}

// Removes every file of `directory` but those named; answers how many went.
inline int RemoveAllBut(const std::string& directory, const std::vector<std::string>& keep) {
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    bool kept = false;
    for (const std::string& k : keep) kept = kept || k == name;
    if (!kept && std::filesystem::remove(entry.path())) ++removed;
  }
  return removed;
}

}  // namespace faults
