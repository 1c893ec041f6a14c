#include "platform/owl/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>

namespace owl {

namespace {

InstanceDetection detection = InstanceDetection::FileLock;

std::map<std::string, int>& SimulatedInstances() {
  static std::map<std::string, int> running;
  return running;
}

// The runtime directory of the user, or "" when none can be used. The /tmp
// fallback is made private to the user; a directory there that is not ours
// and private is not trusted.
std::string RuntimeDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime != nullptr && *runtime == '/' && stat(runtime, &info) == 0 && S_ISDIR(info.st_mode)) {
    return runtime;
  }
  const std::string fallback = "/tmp/vantr-" + std::to_string(getuid());
  mkdir(fallback.c_str(), 0700);
  if (lstat(fallback.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 0077) != 0) {
    return {};
  }
  return fallback;
}

}  // namespace

void SetInstanceDetection(InstanceDetection chosen) noexcept { detection = chosen; }

InstanceDetection CurrentInstanceDetection() noexcept { return detection; }

std::string LockFileName(const std::string& name) {
  std::string file;
  for (const char character : name) {
    file += std::isalnum(static_cast<unsigned char>(character)) != 0 ? character : '_';
  }
  return file + ".lock";
}

InstanceLock::InstanceLock(const std::string& name) : name_(name) {
  if (detection == InstanceDetection::Simulated) {
    simulated_ = true;
    first_ = SimulatedInstances()[name_]++ == 0;
    return;
  }
  const std::string directory = RuntimeDirectory();
  if (directory.empty()) return;
  const std::string path = directory + "/" + LockFileName(name_);
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Only a lock that another holder has means an earlier instance; any other
    // failure lets this instance run.
    first_ = errno != EWOULDBLOCK;
    close(fd_);
    fd_ = -1;
  }
}

InstanceLock::~InstanceLock() {
  if (simulated_) {
    if (--SimulatedInstances()[name_] <= 0) SimulatedInstances().erase(name_);
    return;
  }
  if (fd_ >= 0) close(fd_);
}

}  // namespace owl
