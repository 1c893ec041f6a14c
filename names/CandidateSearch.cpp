#include "names/CandidateSearch.h"

#include "names/Http.h"

namespace names {

namespace {

std::atomic<int> running{0};

}  // namespace

CandidateSearch::CandidateSearch(DiscQuery query, LookupSettings settings, Post post, Found found, Done done)
    : shared_(std::make_shared<Shared>(Shared{std::move(found), std::move(done), true})) {
  PrepareHttp();
  ++running;
  thread_ = std::thread([query = std::move(query), settings = std::move(settings), post = std::move(post),
                         shared = shared_, stop = stop_] {
    (void)AllCandidates(query, settings, true, true, stop.get(), [&](const std::vector<Candidate>& candidates) {
      if (candidates.empty() || stop->load()) return;
      post([shared, candidates] {
        if (shared->alive) shared->found(candidates);
      });
    });
    post([shared] {
      if (shared->alive) shared->done();
    });
    --running;
  });
}

CandidateSearch::~CandidateSearch() {
  shared_->alive = false;
  *stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool CandidateSearch::AnyRunning() noexcept { return running.load() > 0; }

}  // namespace names
