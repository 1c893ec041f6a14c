/*
 * Runs a small web service as a child process and lets a test talk to it through files. The
 * constructor writes the answers, spawns Python and blocks until the script has printed its port
 * on standard output. After that the test reads the served requests from one file in the directory
 * and creates another to release stalled answers. A failed start throws nothing, so a test has to
 * check Running before it uses the address.
 */
#pragma once
// The stand-in web service of fake_server.py, started on an ephemeral port of
// 127.0.0.1 for one test and ended with it.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace namestest {

class FakeServer {
 public:
  // Serves `answers` (see fake_server.py) from `directory`.
  FakeServer(const std::filesystem::path& directory, const nlohmann::json& answers) : directory_(directory) {
    std::filesystem::create_directories(directory);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the child starts.
    std::ofstream(directory / "answers.json") << answers.dump();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string script = VANTR_FAKE_SERVER;
    const std::string where = directory.string();
    char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()), const_cast<char*>(where.c_str()),
                    nullptr};
    if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With this copy of the write end left open, the read below would never see end of file if the
    // child died without printing a port.
    close(pipeEnds[1]);
    FILE* out = fdopen(pipeEnds[0], "r");
    if (out != nullptr && std::fscanf(out, "%d", &port_) != 1) port_ = 0;
    if (out != nullptr) std::fclose(out);
  }
  ~FakeServer() {
    if (pid_ > 0) {
      // Waiting after the signal reaps the child, so its port is closed once the destructor
      // returns.
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  [[nodiscard]] bool Running() const noexcept { return pid_ > 0 && port_ > 0; }
  [[nodiscard]] std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Lets every stalled answer go.
  void Release() const { std::ofstream(directory_ / "release") << "go"; }
  // The requests served so far, in order.
  [[nodiscard]] std::vector<nlohmann::json> Requests() const {
    std::vector<nlohmann::json> requests;
    std::ifstream in(directory_ / "requests.jsonl");
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) requests.push_back(nlohmann::json::parse(line));
    }
    return requests;
  }

 private:
  std::filesystem::path directory_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace namestest
