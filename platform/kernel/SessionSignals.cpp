#include "platform/kernel/SessionSignals.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <thread>

namespace win {

namespace {

sigset_t SessionSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

void BlockSessionSignals() noexcept {
  const sigset_t set = SessionSet();
  (void)pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

struct SessionSignals::Watch {
  sigset_t previousMask{};
  std::atomic<bool> stopping{false};
  std::thread thread;
};

SessionSignals::SessionSignals(std::function<void(int signal)> onSignal) : watch_(std::make_unique<Watch>()) {
  const sigset_t set = SessionSet();
  (void)pthread_sigmask(SIG_BLOCK, &set, &watch_->previousMask);
  Watch* watch = watch_.get();
  watch_->thread = std::thread([watch, onSignal = std::move(onSignal)] {
    const sigset_t waited = SessionSet();
    for (;;) {
      int signal = 0;
      if (sigwait(&waited, &signal) != 0) continue;
      if (watch->stopping.load()) return;
      onSignal(signal);
    }
  });
}

SessionSignals::~SessionSignals() {
  // The watcher is woken by a signal sent to it alone, which it takes as the
  // word to stop.
  watch_->stopping.store(true);
  (void)pthread_kill(watch_->thread.native_handle(), SIGHUP);
  watch_->thread.join();
  (void)pthread_sigmask(SIG_SETMASK, &watch_->previousMask, nullptr);
}

}  // namespace win
