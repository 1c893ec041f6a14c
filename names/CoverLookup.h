#pragma once
// Front covers fetched on a worker thread of their own, so that the player's
// thread never waits for the network. Requests are taken in turn; each names
// a slot (the disc in the drive, the chooser's candidate), and a new request
// for a slot replaces the one of that slot still waiting.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "names/CoverArt.h"

namespace names {

class CoverLookup {
 public:
  CoverLookup();
  // Gives up the fetch in progress, drops those waiting and ends the thread.
  ~CoverLookup();
  CoverLookup(const CoverLookup&) = delete;
  CoverLookup& operator=(const CoverLookup&) = delete;

  // Called on the worker thread with the answer; the caller hands it on to
  // its own thread.
  using Done = std::function<void(const std::string& release, const CoverAnswer& answer)>;

  void Fetch(int slot, std::string release, CoverSize size, LookupSettings settings, Done done);
  // Drops the request of `slot` still waiting; one in progress still answers.
  void Cancel(int slot);
  // Waits (for tests) until no fetch runs or waits.
  void WaitIdle();

 private:
  struct Job {
    int slot = 0;
    std::string release;
    CoverSize size = CoverSize::Small;
    LookupSettings settings;
    Done done;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> waiting_;
  bool running_ = false;
  bool quit_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;  // started by the first request
};

}  // namespace names
