#include "names/OnlineLookup.h"

#include <cstdlib>
#include <set>

#include "names/Http.h"

namespace names {

namespace {

// Every lookup that exists, so that the end of the program can stop their
// threads before the TLS library cleans up.
std::mutex livingMutex;
std::set<OnlineLookup*>& Living() {
  static std::set<OnlineLookup*> living;
  return living;
}

void ShutdownLiving() {
  std::lock_guard lock(livingMutex);
  for (OnlineLookup* lookup : Living()) lookup->Shutdown();
}

}  // namespace

// libcurl is loaded by the thread, when its first lookup comes: the player's
// first lookup may start before its first face is up, and loading libcurl
// and its TLS library is some milliseconds that the face should not wait for.
// The TLS library cleans up at exit, so every lookup's thread is stopped by
// an exit handler made after it (handlers run last made, first).
OnlineLookup::OnlineLookup() {
  std::lock_guard lock(livingMutex);
  Living().insert(this);
}

OnlineLookup::~OnlineLookup() {
  {
    std::lock_guard lock(livingMutex);
    Living().erase(this);
  }
  Shutdown();
}

void OnlineLookup::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    waiting_.reset();
    if (runningStop_) *runningStop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void OnlineLookup::Start(std::uint64_t ticket, DiscQuery query, LookupSettings settings) {
  {
    std::lock_guard lock(mutex_);
    if (runningStop_) *runningStop_ = true;
    finished_.reset();
    if (quit_) return;
    waiting_ = std::make_unique<Job>();
    waiting_->ticket = ticket;
    waiting_->query = std::move(query);
    waiting_->settings = std::move(settings);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

void OnlineLookup::Cancel() {
  std::lock_guard lock(mutex_);
  waiting_.reset();
  finished_.reset();
  if (runningStop_) *runningStop_ = true;
  changed_.notify_all();
}

std::optional<OnlineLookup::Finished> OnlineLookup::TakeFinished() {
  std::lock_guard lock(mutex_);
  std::optional<Finished> taken = std::move(finished_);
  // A moved-from optional still counts as holding a value, so it must be emptied.
  finished_.reset();
  return taken;
}

void OnlineLookup::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_ == nullptr && runningStop_ == nullptr; });
}

void OnlineLookup::Run() {
  PrepareHttp();
  static std::once_flag handlerMade;
  std::call_once(handlerMade, [] { (void)std::atexit(ShutdownLiving); });
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return quit_ || waiting_ != nullptr; });
    if (quit_) return;
    const std::unique_ptr<Job> job = std::move(waiting_);
    runningStop_ = job->stop;
    lock.unlock();
    std::optional<DiscNames> names =
        FirstAnswer(job->query, job->settings, NamesSource::MusicBrainz, true, job->stop.get());
    lock.lock();
    runningStop_.reset();
    // A lookup given up has no answer: its disc has gone.
    if (!*job->stop) finished_ = Finished{job->ticket, std::move(names)};
    changed_.notify_all();
  }
}

}  // namespace names
