#pragma once
// A shell command of a test, run to its end, with what it printed.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

struct CommandRun {
  int status = -1;  // its exit status; -1 when it could not start or did not exit
  std::string out;  // its standard output
};

// Runs `command` through the shell (its words are the test's own paths); its
// standard error is the test's unless the command sends it elsewhere.
inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace testsupport
