#pragma once
// Every source asked again for the disc in the drive, the online ones
// included, on a thread of its own: what the chooser shows as it comes. The
// candidates of each source and the end are handed to the program's thread
// through `post` (the player gives its loop's task queue), so the callbacks
// run there and never after the search has been destroyed.

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "names/NameSources.h"

namespace names {

class CandidateSearch {
 public:
  using Post = std::function<void(std::function<void()>)>;
  using Found = std::function<void(const std::vector<Candidate>&)>;
  using Done = std::function<void()>;

  // Starts at once. `found` hears each source's candidates (a source without
  // any is not heard), `done` the end; both on the thread `post` runs on.
  CandidateSearch(DiscQuery query, LookupSettings settings, Post post, Found found, Done done);
  // Gives the search up and waits for its thread; call it on the thread
  // `post` runs on. Nothing is heard afterwards.
  ~CandidateSearch();
  CandidateSearch(const CandidateSearch&) = delete;
  CandidateSearch& operator=(const CandidateSearch&) = delete;

  // Whether any search of this process still asks its sources (a scripted
  // run waits for them as for the rest of a command).
  [[nodiscard]] static bool AnyRunning() noexcept;

 private:
  struct Shared {
    Found found;
    Done done;
    bool alive = true;  // read and written on the posting thread only
  };
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
  std::thread thread_;
};

}  // namespace names
