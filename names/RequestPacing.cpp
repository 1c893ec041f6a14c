#include "names/RequestPacing.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace names {

namespace {

constexpr std::int64_t kStepMs = 20;

// The file, open and locked for as long as this lives; fd -1 when it cannot be.
class LockedFile {
 public:
  explicit LockedFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  [[nodiscard]] bool Ok() const noexcept { return fd_ >= 0; }

  // The time the file holds; 0 when it holds none.
  [[nodiscard]] std::int64_t Read() const {
    char text[32] = {};
    const ssize_t length = ::pread(fd_, text, sizeof text - 1, 0);
    if (length <= 0) return 0;
    return std::strtoll(text, nullptr, 10);
  }
  void Write(std::int64_t ms) const {
    const std::string text = std::to_string(ms) + "\n";
    if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, text.data(), text.size(), 0);
  }

 private:
  int fd_ = -1;
};

}  // namespace

std::int64_t WallClockMs() noexcept {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool WaitForTurn(const std::string& file, std::int64_t intervalMs, const std::atomic<bool>* stop) {
  const LockedFile locked(file);
  if (!locked.Ok()) return stop == nullptr || !stop->load();
  const std::int64_t last = locked.Read();
  // A time ahead of now by more than a pause could ask for is a clock that
  // was set back, or a damaged file: it holds nobody up.
  const std::int64_t turn = last + intervalMs;
  if (turn - WallClockMs() < 10 * 60 * 1000) {
    while (WallClockMs() < turn) {
      if (stop != nullptr && stop->load()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
    }
  }
  if (stop != nullptr && stop->load()) return false;
  locked.Write(WallClockMs());
  return true;
}

void HoldUntil(const std::string& file, std::int64_t untilMs, std::int64_t intervalMs) {
  const LockedFile locked(file);
  // The next request waits a whole interval after the time written, so the
  // pause is written as if a request were made one interval before its end.
  if (locked.Ok() && untilMs - intervalMs > locked.Read()) locked.Write(untilMs - intervalMs);
}

}  // namespace names
