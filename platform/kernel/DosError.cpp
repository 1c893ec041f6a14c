#include "platform/kernel/DosError.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace win {

namespace {

// Whether the directory that would hold `path` exists.
bool ParentDirectoryExists(const char* path) noexcept {
  if (path == nullptr) return true;
  std::string parent(path);
  const auto slash = parent.find_last_of('/');
  if (slash == std::string::npos) return true;
  parent.resize(slash == 0 ? 1 : slash);
  struct stat info {};
  return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int DosErrorFromHost(int hostError, FileOperation operation, const char* path) noexcept {
  switch (hostError) {
    case 0:
      return ERROR_NONE;
    case ENOENT:
      return ParentDirectoryExists(path) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EINVAL:
      return ERROR_INVALID_ACCESS;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case EROFS:
      return operation == FileOperation::Read ? ERROR_ACCESS_DENIED : ERROR_WRITE_PROTECTED;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return ERROR_DISK_WRITE;
    case EIO:
      return operation == FileOperation::Read ? ERROR_DEVICE_READ_FAULT : ERROR_DEVICE_WRITE_FAULT;
    default:
      // EACCES, EPERM, EISDIR, EEXIST, EBUSY, ETXTBSY and whatever else the host
      // may answer: the file cannot be used the way it was asked for.
      return ERROR_ACCESS_DENIED;
  }
}

}  // namespace win
