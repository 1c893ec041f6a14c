#include "platform/mci/RequestLog.h"

#include <cstdio>
#include <deque>

#include "platform/mci/Mci.h"

namespace win::mci {

namespace {
std::deque<LoggedRequest>& Log() {
  static std::deque<LoggedRequest> log;
  return log;
}
}  // namespace

void LogRequest(LoggedRequest request) {
  std::deque<LoggedRequest>& log = Log();
  if (log.size() >= kMaxLoggedRequests) {
    log.pop_front();
  }
  log.push_back(std::move(request));
}

std::vector<LoggedRequest> TakeRequests() {
  std::vector<LoggedRequest> taken = PeekRequests();
  Log().clear();
  return taken;
}

std::vector<LoggedRequest> PeekRequests() { return {Log().begin(), Log().end()}; }

void ClearRequests() noexcept { Log().clear(); }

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
      char name[24];
      std::snprintf(name, sizeof name, "MCI_0x%04X", static_cast<unsigned>(message));
      return name;
    }
  }
}

}  // namespace win::mci
