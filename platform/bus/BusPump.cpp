#include "platform/bus/BusPump.h"

#include <poll.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/bus/SessionBus.h"
#include "platform/user/LoopTasks.h"

namespace bus {

struct BusPump::Shared {
  SessionBus* bus = nullptr;  // program's thread only; nullptr once stopped
  std::mutex mutex;
  std::condition_variable changed;
  PollRequest next;              // guarded by mutex: what to wait for
  std::uint64_t handedOver = 0;  // guarded: hand-overs made to the loop
  std::uint64_t answered = 0;    // guarded: the last hand-over the loop has done
  bool stopping = false;         // guarded
  int stopPipe[2] = {-1, -1};
  std::thread watcher;

  // Program's thread: takes the next wait from the bus; `handOver` is the
  // hand-over this answers, 0 for none.
  void Arm(std::uint64_t handOver) {
    const PollRequest request = bus->NextPoll();
    const std::lock_guard lock(mutex);
    next = request;
    if (handOver > answered) answered = handOver;
    changed.notify_all();
  }

  void Watch(const std::shared_ptr<Shared>& self) {
    for (;;) {
      PollRequest request;
      {
        // The descriptor stays ready until the loop has processed it: the
        // watcher waits for the answer to its last hand-over first.
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return answered >= handedOver || stopping; });
        if (stopping) return;
        request = next;
      }
      pollfd watched[2] = {{request.fd, request.events, 0}, {stopPipe[0], POLLIN, 0}};
      const int timeout = request.timeoutMs ? static_cast<int>(*request.timeoutMs) : -1;
      if (poll(watched, 2, timeout) < 0) continue;  // interrupted: look again
      if ((watched[1].revents & POLLIN) != 0) return;
      std::uint64_t handOver = 0;
      {
        const std::lock_guard lock(mutex);
        handOver = ++handedOver;
      }
      std::weak_ptr<Shared> weak = self;
      win::user::RunOnLoop([weak, handOver] {
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared || shared->bus == nullptr) return;
        shared->bus->Process();
        shared->Arm(handOver);
      });
    }
  }
};

BusPump::BusPump(SessionBus& bus) : shared_(std::make_shared<Shared>()) {
  shared_->bus = &bus;
  if (pipe(shared_->stopPipe) != 0) shared_->stopPipe[0] = shared_->stopPipe[1] = -1;
  bus.Process();
  shared_->Arm(0);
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
  shared_->Arm(0);
}

}  // namespace bus
