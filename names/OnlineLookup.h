#pragma once
// The online sources on a worker thread of their own, so that the player's
// thread never waits for the network. One lookup at a time: a new one gives
// up the one before (its disc has left the drive).

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "names/NameSources.h"

namespace names {

class OnlineLookup {
 public:
  OnlineLookup();
  // Gives up the lookup in progress and waits for the thread to end.
  ~OnlineLookup();
  // The same, before the program ends: the libraries the thread loaded (libcurl
  // and its TLS library) clean up at exit, and must find the thread gone. Once
  // called, lookups are given up as they come.
  void Shutdown();
  OnlineLookup(const OnlineLookup&) = delete;
  OnlineLookup& operator=(const OnlineLookup&) = delete;

  // Looks the disc up in the online sources; `ticket` comes back with the
  // answer, so that the caller can tell which disc it was for.
  void Start(std::uint64_t ticket, DiscQuery query, LookupSettings settings);
  // Gives up the lookup in progress or waiting, and drops an answer not taken.
  void Cancel();

  struct Finished {
    std::uint64_t ticket = 0;
    std::optional<DiscNames> names;  // std::nullopt: no source knew the disc, or none could be reached
  };
  // The answer of the last lookup once it has ended; each is handed out once.
  [[nodiscard]] std::optional<Finished> TakeFinished();
  // Waits (for tests and one-shot programs) until no lookup runs or waits.
  void WaitIdle();

 private:
  struct Job {
    std::uint64_t ticket = 0;
    DiscQuery query;
    LookupSettings settings;
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::unique_ptr<Job> waiting_;
  std::shared_ptr<std::atomic<bool>> runningStop_;  // of the job in progress
  std::optional<Finished> finished_;
  bool quit_ = false;
  std::thread thread_;  // started by the first lookup
};

}  // namespace names
