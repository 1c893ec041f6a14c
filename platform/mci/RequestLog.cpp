/*
 * Keeps one process-wide pointer to the observer of device requests, and a bounded log that can
 * serve as that observer. Requests enter the log through Requested; Take copies them out and
 * empties it, while Peek only copies.
 */
#include "platform/mci/RequestLog.h"

#include <cstdio>

#include "platform/mci/Mci.h"

namespace win::mci {

namespace {
// Returns a reference so that SetRequestObserver can write through it; it is null until the first
// installation.
RequestObserver*& Observer() noexcept {
  static RequestObserver* observer = nullptr;
  return observer;
}
}  // namespace

RequestObserver* SetRequestObserver(RequestObserver* observer) noexcept {
  RequestObserver* previous = Observer();
  Observer() = observer;
  return previous;
}

RequestObserver* CurrentRequestObserver() noexcept { return Observer(); }

void RequestLog::Requested(const LoggedRequest& request) {
  // Making room first keeps the size within the cap: request 100,001 pushes out request 1.
  if (log_.size() >= kMaxLoggedRequests) {
    log_.pop_front();
  }
  log_.push_back(request);
}

std::vector<LoggedRequest> RequestLog::Take() {
  std::vector<LoggedRequest> taken = Peek();
  log_.clear();
  return taken;
}

std::vector<LoggedRequest> RequestLog::Peek() const { return {log_.begin(), log_.end()}; }

std::string CommandName(UINT message) {
  switch (message) {
    case MCI_OPEN:
      return "MCI_OPEN";
    case MCI_CLOSE:
      return "MCI_CLOSE";
    case MCI_SET:
      return "MCI_SET";
    case MCI_STATUS:
      return "MCI_STATUS";
    case MCI_PLAY:
      return "MCI_PLAY";
    case MCI_PAUSE:
      return "MCI_PAUSE";
    case MCI_STOP:
      return "MCI_STOP";
    case MCI_SEEK:
      return "MCI_SEEK";
    default: {
      // Even eight hex digits need just 15 bytes with the prefix and the terminator.
      char name[24];
      std::snprintf(name, sizeof name, "MCI_0x%04X", static_cast<unsigned>(message));
      return name;
    }
  }
}

}  // namespace win::mci
