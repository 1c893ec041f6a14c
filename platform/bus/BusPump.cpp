#include "platform/bus/BusPump.h"

#include <poll.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/bus/SessionBus.h"
#include "platform/user/LoopTasks.h"

namespace bus {

struct BusPump::Shared {
  SessionBus* bus = nullptr;  // program's thread only; nullptr once stopped
  std::mutex mutex;
  std::condition_variable changed;
  PollRequest next;     // guarded by mutex
  bool armed = false;   // guarded: `next` is waiting to be watched
  bool stopping = false;  // guarded
  int stopPipe[2] = {-1, -1};
  std::thread watcher;

  void Arm() {
    const PollRequest request = bus->NextPoll();
    const std::lock_guard lock(mutex);
    next = request;
    armed = true;
    changed.notify_all();
  }

  void Watch(const std::shared_ptr<Shared>& self) {
    for (;;) {
      PollRequest request;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return armed || stopping; });
        if (stopping) return;
        request = next;
        armed = false;
      }
      pollfd watched[2] = {{request.fd, request.events, 0}, {stopPipe[0], POLLIN, 0}};
      const int timeout = request.timeoutMs ? static_cast<int>(*request.timeoutMs) : -1;
      if (poll(watched, 2, timeout) < 0) {
        // Interrupted: look again at once.
        const std::lock_guard lock(mutex);
        next = request;
        armed = true;
        continue;
      }
      if ((watched[1].revents & POLLIN) != 0) return;
      std::weak_ptr<Shared> weak = self;
      win::user::RunOnLoop([weak] {
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared || shared->bus == nullptr) return;
        shared->bus->Process();
        shared->Arm();
      });
    }
  }
};

BusPump::BusPump(SessionBus& bus) : shared_(std::make_shared<Shared>()) {
  shared_->bus = &bus;
  if (pipe(shared_->stopPipe) != 0) shared_->stopPipe[0] = shared_->stopPipe[1] = -1;
  bus.Process();
  shared_->Arm();
  Shared* shared = shared_.get();
  std::shared_ptr<Shared> self = shared_;
  shared_->watcher = std::thread([shared, self] { shared->Watch(self); });
}

BusPump::~BusPump() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->changed.notify_all();
  }
  if (shared_->stopPipe[1] >= 0) (void)!write(shared_->stopPipe[1], "x", 1);
  shared_->watcher.join();
  shared_->bus = nullptr;
  for (int fd : shared_->stopPipe) {
    if (fd >= 0) close(fd);
  }
}

void BusPump::ProcessNow() {
  if (shared_->bus == nullptr) return;
  shared_->bus->Process();
  shared_->Arm();
}

}  // namespace bus
