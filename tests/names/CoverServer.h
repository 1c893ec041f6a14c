#pragma once
// The stand-in cover archive of cover_server.py, started on an ephemeral port
// of 127.0.0.1 for one test and ended with it.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace covertest {

namespace fs = std::filesystem;
using nlohmann::json;

// cover_server.py, serving the routes of `routes` from `directory`.
class CoverServer {
 public:
  CoverServer(const fs::path& directory, const json& routes) : directory_(directory) {
    fs::create_directories(directory);
    SetRoutes(routes);
    int ends[2];
    if (pipe(ends) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    const std::string script = VANTR_COVER_SERVER;
    const std::string where = directory.string();
    char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()), const_cast<char*>(where.c_str()),
                    nullptr};
    if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    FILE* out = fdopen(ends[0], "r");
    if (out != nullptr && std::fscanf(out, "%d", &port_) != 1) port_ = 0;
    if (out != nullptr) std::fclose(out);
  }
  ~CoverServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  CoverServer(const CoverServer&) = delete;
  CoverServer& operator=(const CoverServer&) = delete;

  void SetRoutes(const json& routes) const { std::ofstream(directory_ / "routes.json") << routes.dump(); }
  void PutFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(directory_ / name, std::ios::binary) << bytes;
  }
  [[nodiscard]] bool Running() const noexcept { return pid_ > 0 && port_ > 0; }
  [[nodiscard]] std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  [[nodiscard]] std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    std::ifstream in(directory_ / "requests.jsonl");
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) paths.push_back(json::parse(line)["path"]);
    }
    return paths;
  }

 private:
  fs::path directory_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace covertest
