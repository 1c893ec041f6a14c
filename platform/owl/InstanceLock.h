#pragma once
// Finds an earlier running instance of a program. On the desktop the first
// instance holds an exclusive lock on the file "<name>.lock" in the user's
// runtime directory ($XDG_RUNTIME_DIR, else /tmp/vantr-<uid>); later instances
// fail to take it. The lock goes with the process, so a crashed instance never
// blocks the next start. Simulated (headless, tests), the instances are counted
// within the process instead, so nothing outside is touched.

#include <string>

namespace owl {

enum class InstanceDetection { FileLock, Simulated };
// The way in force for locks made from now on; FileLock until told otherwise.
void SetInstanceDetection(InstanceDetection detection) noexcept;
[[nodiscard]] InstanceDetection CurrentInstanceDetection() noexcept;

// The file name the lock of `name` uses: letters and digits kept, every other
// character an underscore, ".lock" appended.
[[nodiscard]] std::string LockFileName(const std::string& name);

class InstanceLock {
 public:
  // Tries to take the lock of `name`. When the lock cannot be checked at all
  // (no runtime directory can be made), the instance counts as the first, so
  // the program still starts.
  explicit InstanceLock(const std::string& name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when no earlier instance held the lock.
  [[nodiscard]] bool IsFirst() const noexcept { return first_; }

 private:
  std::string name_;
  int fd_ = -1;
  bool first_ = true;
  bool simulated_ = false;
};

}  // namespace owl
