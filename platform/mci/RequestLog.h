#pragma once
// Watching the device's requests. The device itself keeps no record of them:
// a host that wants one (the scripted host, the tests) installs an observer,
// and while none is installed a request costs nothing beyond its own work.
//
// RequestLog is the observer that the scripted host prints as the "requests"
// of its state and that tests compare: every request in order, with the
// command, its flags, the fields of its block that the command reads, and the
// result. Recorded fields by command: MCI_OPEN deviceType; MCI_SET timeFormat;
// MCI_STATUS item, and track when MCI_TRACK is set; MCI_PLAY from and to;
// MCI_SEEK to. The log keeps at most kMaxLoggedRequests entries, dropping the
// oldest, so a host that runs for days does not grow without bound.

#include <cstddef>
#include <deque>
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

class RequestObserver {
 public:
  virtual ~RequestObserver() = default;
  // Called after each request has run, on the program's one thread.
  virtual void Requested(const LoggedRequest& request) = 0;
};

// Installs the one observer (nullptr: none). The observer must outlive its
// installation; the previous one is returned.
RequestObserver* SetRequestObserver(RequestObserver* observer) noexcept;
[[nodiscard]] RequestObserver* CurrentRequestObserver() noexcept;

inline constexpr std::size_t kMaxLoggedRequests = 100000;

class RequestLog final : public RequestObserver {
 public:
  void Requested(const LoggedRequest& request) override;
  // The requests logged since the last Take (or Clear); empties the log.
  [[nodiscard]] std::vector<LoggedRequest> Take();
  // The requests logged since the last take, without emptying the log.
  [[nodiscard]] std::vector<LoggedRequest> Peek() const;
  void Clear() noexcept { log_.clear(); }

 private:
  std::deque<LoggedRequest> log_;
};

// A request log installed for as long as this object lives.
class ScopedRequestLog {
 public:
  ScopedRequestLog() noexcept : previous_(SetRequestObserver(&log_)) {}
  ~ScopedRequestLog() { SetRequestObserver(previous_); }
  ScopedRequestLog(const ScopedRequestLog&) = delete;
  ScopedRequestLog& operator=(const ScopedRequestLog&) = delete;

  [[nodiscard]] std::vector<LoggedRequest> Take() { return log_.Take(); }
  [[nodiscard]] std::vector<LoggedRequest> Peek() const { return log_.Peek(); }
  void Clear() noexcept { log_.Clear(); }

 private:
  RequestLog log_;
  RequestObserver* previous_;
};

// The name of an MCI command ("MCI_PLAY"), or "MCI_0x...." for an unknown one.
[[nodiscard]] std::string CommandName(UINT message);

}  // namespace win::mci
