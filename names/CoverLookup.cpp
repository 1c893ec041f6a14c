#include "names/CoverLookup.h"

#include <algorithm>

#include "names/Http.h"

namespace names {

CoverLookup::CoverLookup() { PrepareHttp(); }

CoverLookup::~CoverLookup() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    waiting_.clear();
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void CoverLookup::Fetch(int slot, std::string release, CoverSize size, LookupSettings settings, Done done) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(waiting_, [slot](const Job& job) { return job.slot == slot; });
    waiting_.push_back(Job{slot, std::move(release), size, std::move(settings), std::move(done)});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

void CoverLookup::Cancel(int slot) {
  std::lock_guard lock(mutex_);
  std::erase_if(waiting_, [slot](const Job& job) { return job.slot == slot; });
  changed_.notify_all();
}

void CoverLookup::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !running_; });
}

void CoverLookup::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return quit_ || !waiting_.empty(); });
    if (quit_) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    running_ = true;
    lock.unlock();
    const CoverAnswer answer = FetchCover(job.settings, job.release, job.size, &stop_);
    if (!stop_) job.done(job.release, answer);
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace names
