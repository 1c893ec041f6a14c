#pragma once
// The log of every device request, in order: the command, its flags, the
// fields of its block that the command reads, and the result. The scripted
// host prints it as the "requests" of its state; tests compare it.
//
// Recorded fields by command: MCI_OPEN deviceType; MCI_SET timeFormat;
// MCI_STATUS item, and track when MCI_TRACK is set; MCI_PLAY from and to;
// MCI_SEEK to. The log keeps at most kMaxLoggedRequests entries, dropping the
// oldest, so a player that runs for days does not grow without bound.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace win::mci {

struct LoggedRequest {
  std::string command;  // "MCI_OPEN", "MCI_SET", "MCI_STATUS", "MCI_PLAY", ...
  DWORD flags = 0;
  std::optional<std::string> deviceType;
  std::optional<DWORD> timeFormat;
  std::optional<DWORD> item;
  std::optional<DWORD> track;
  std::optional<DWORD> from;
  std::optional<DWORD> to;
  DWORD result = 0;  // what mciSendCommand returned

  friend bool operator==(const LoggedRequest&, const LoggedRequest&) = default;
};

inline constexpr std::size_t kMaxLoggedRequests = 100000;

void LogRequest(LoggedRequest request);
// The requests logged since the last TakeRequests (or ClearRequests); empties the log.
[[nodiscard]] std::vector<LoggedRequest> TakeRequests();
// The requests logged since the last take, without emptying the log.
[[nodiscard]] std::vector<LoggedRequest> PeekRequests();
void ClearRequests() noexcept;
// The name of an MCI command ("MCI_PLAY"), or "MCI_0x...." for an unknown one.
[[nodiscard]] std::string CommandName(UINT message);

}  // namespace win::mci
