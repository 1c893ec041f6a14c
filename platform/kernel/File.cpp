#include "platform/kernel/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/kernel/DosError.h"

namespace win {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;
std::int64_t writeLimit = -1;

bool IsReadOnly(const struct stat& info) noexcept { return (info.st_mode & 0222) == 0; }

// Writes all `count` bytes at `offset`; answers the bytes written and sets
// `hostError` when the system refused the rest.
std::size_t WriteAll(int descriptor, const char* data, std::size_t count, std::uint64_t offset,
                     int& hostError) noexcept {
  hostError = 0;
  std::size_t allowed = count;
  if (writeLimit >= 0) {
    allowed = std::min<std::size_t>(count, static_cast<std::size_t>(writeLimit));
    writeLimit -= static_cast<std::int64_t>(allowed);
  }
  std::size_t done = 0;
  while (done < allowed) {
    const ssize_t n = ::pwrite(descriptor, data + done, allowed - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      hostError = n < 0 ? errno : ENOSPC;
      return done;
    }
    done += static_cast<std::size_t>(n);
  }
  if (done < count) hostError = ENOSPC;
  return done;
}

FileOpenResult Failure(int hostError, FileOperation operation, const std::string& path) noexcept {
  return {std::nullopt, DosErrorFromHost(hostError, operation, path.c_str())};
}

// A name beside the final one that this process has not used before.
std::string TemporaryName(const std::string& directory, const std::string& stem) {
  static unsigned counter = 0;
  return directory + stem + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

File::File(int descriptor, std::string path, Access access, std::uint64_t size) noexcept
    : descriptor_(descriptor),
      path_(std::move(path)),
      access_(access),
      size_(size),
      buffer_(new (std::nothrow) char[kBufferBytes]) {}

FileOpenResult File::Open(const std::string& path, Access access) noexcept {
  const int flags = (access == Access::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
  const int descriptor = ::open(path.c_str(), flags);
  if (descriptor < 0) return Failure(errno, FileOperation::Open, path);
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode) || (access == Access::ReadWrite && IsReadOnly(info))) {
    const int hostError = S_ISDIR(info.st_mode) || IsReadOnly(info) ? EACCES : errno;
    ::close(descriptor);
    return Failure(hostError, FileOperation::Open, path);
  }
  File file(descriptor, path, access, static_cast<std::uint64_t>(info.st_size));
  if (!file.buffer_) return Failure(ENOMEM, FileOperation::Open, path);
  return {std::move(file), 0};
}

FileOpenResult File::Create(const std::string& path) noexcept {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && IsReadOnly(info)) return Failure(EACCES, FileOperation::Create, path);
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) return Failure(errno, FileOperation::Create, path);
  File file(descriptor, path, Access::ReadWrite, 0);
  if (!file.buffer_) return Failure(ENOMEM, FileOperation::Create, path);
  return {std::move(file), 0};
}

FileOpenResult File::CreateTemporary(const std::string& directory, const std::string& stem) noexcept {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = TemporaryName(directory, stem);
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) return Failure(errno, FileOperation::Create, path);
    File file(descriptor, path, Access::ReadWrite, 0);
    if (!file.buffer_) return Failure(ENOMEM, FileOperation::Create, path);
    return {std::move(file), 0};
  }
  return Failure(EEXIST, FileOperation::Create, directory + stem);
}

File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      path_(std::move(other.path_)),
      access_(other.access_),
      size_(other.size_),
      buffer_(std::move(other.buffer_)),
      bufferStart_(other.bufferStart_),
      bufferFill_(other.bufferFill_),
      bufferPos_(other.bufferPos_),
      dirty_(std::exchange(other.dirty_, false)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Release();
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
    access_ = other.access_;
    size_ = other.size_;
    buffer_ = std::move(other.buffer_);
    bufferStart_ = other.bufferStart_;
    bufferFill_ = other.bufferFill_;
    bufferPos_ = other.bufferPos_;
    dirty_ = std::exchange(other.dirty_, false);
  }
  return *this;
}

File::~File() { Release(); }

void File::Release() noexcept {
  if (descriptor_ < 0) return;
  (void)Flush();
  ::close(descriptor_);
  descriptor_ = -1;
}

std::uint64_t File::Position() const noexcept { return bufferStart_ + bufferPos_; }

int File::Refill() noexcept {
  bufferStart_ += bufferPos_;
  bufferFill_ = 0;
  bufferPos_ = 0;
  for (;;) {
    const ssize_t n = ::pread(descriptor_, buffer_.get(), kBufferBytes, static_cast<off_t>(bufferStart_));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DosErrorFromHost(errno, FileOperation::Read, path_.c_str());
    bufferFill_ = static_cast<std::size_t>(n);
    return 0;
  }
}

Transfer File::Read(void* buffer, std::size_t count) noexcept {
  if (descriptor_ < 0) return {0, ERROR_INVALID_HANDLE};
  if (const int error = Flush(); error != 0) return {0, error};
  auto* out = static_cast<char*>(buffer);
  std::size_t moved = 0;
  while (moved < count) {
    if (bufferPos_ == bufferFill_) {
      if (const int error = Refill(); error != 0) return {moved, error};
      if (bufferFill_ == 0) break;
    }
    const std::size_t step = std::min(count - moved, bufferFill_ - bufferPos_);
    std::memcpy(out + moved, buffer_.get() + bufferPos_, step);
    bufferPos_ += step;
    moved += step;
  }
  return {moved, moved < count ? ERROR_DISK_READ : 0};
}

Transfer File::Write(const void* data, std::size_t count) noexcept {
  if (descriptor_ < 0) return {0, ERROR_INVALID_HANDLE};
  if (access_ == Access::ReadOnly) return {0, ERROR_ACCESS_DENIED};
  if (!dirty_) {
    // Forget what was read ahead; the buffer now collects bytes to write at
    // the position.
    bufferStart_ += bufferPos_;
    bufferFill_ = 0;
    bufferPos_ = 0;
    dirty_ = true;
  }
  const auto* in = static_cast<const char*>(data);
  std::size_t moved = 0;
  while (moved < count) {
    if (bufferFill_ == kBufferBytes) {
      if (const int error = Flush(); error != 0) return {moved, error};
      dirty_ = true;
    }
    const std::size_t step = std::min(count - moved, kBufferBytes - bufferFill_);
    std::memcpy(buffer_.get() + bufferFill_, in + moved, step);
    bufferFill_ += step;
    bufferPos_ = bufferFill_;
    moved += step;
  }
  size_ = std::max(size_, Position());
  return {moved, 0};
}

std::span<const std::uint8_t> File::Peek(std::size_t wanted) noexcept {
  if (descriptor_ < 0 || Flush() != 0) return {};
  wanted = std::min(wanted, kBufferBytes);
  if (bufferFill_ - bufferPos_ < wanted) {
    std::memmove(buffer_.get(), buffer_.get() + bufferPos_, bufferFill_ - bufferPos_);
    bufferStart_ += bufferPos_;
    bufferFill_ -= bufferPos_;
    bufferPos_ = 0;
    while (bufferFill_ < wanted) {
      const ssize_t n = ::pread(descriptor_, buffer_.get() + bufferFill_, kBufferBytes - bufferFill_,
                                static_cast<off_t>(bufferStart_ + bufferFill_));
      if (n < 0 && errno == EINTR) continue;
      // An error shows again, with its number, to the Read that follows.
      if (n <= 0) break;
      bufferFill_ += static_cast<std::size_t>(n);
    }
  }
  return {reinterpret_cast<const std::uint8_t*>(buffer_.get()) + bufferPos_, bufferFill_ - bufferPos_};
}

int File::Flush() noexcept {
  if (!dirty_) return 0;
  int hostError = 0;
  const std::size_t written = WriteAll(descriptor_, buffer_.get(), bufferFill_, bufferStart_, hostError);
  const bool complete = written == bufferFill_;
  // Bytes the system refused are gone, as they would be on a full disk; the
  // position stays where the writer put it.
  bufferStart_ += bufferFill_;
  bufferFill_ = 0;
  bufferPos_ = 0;
  dirty_ = false;
  if (complete) return 0;
  return DosErrorFromHost(hostError, FileOperation::Write, path_.c_str());
}

int File::Seek(std::uint64_t offset) noexcept {
  if (descriptor_ < 0) return ERROR_INVALID_HANDLE;
  if (const int error = Flush(); error != 0) return error;
  if (offset >= bufferStart_ && offset <= bufferStart_ + bufferFill_) {
    bufferPos_ = static_cast<std::size_t>(offset - bufferStart_);
  } else {
    bufferStart_ = offset;
    bufferFill_ = 0;
    bufferPos_ = 0;
  }
  return 0;
}

int File::Sync() noexcept {
  if (descriptor_ < 0) return ERROR_INVALID_HANDLE;
  if (const int error = Flush(); error != 0) return error;
  if (::fsync(descriptor_) != 0) return DosErrorFromHost(errno, FileOperation::Write, path_.c_str());
  return 0;
}

int File::Close() noexcept {
  if (descriptor_ < 0) return ERROR_INVALID_HANDLE;
  const int flushError = Flush();
  const int closed = ::close(descriptor_);
  const int hostError = errno;
  descriptor_ = -1;
  if (flushError != 0) return flushError;
  return closed == 0 ? 0 : DosErrorFromHost(hostError, FileOperation::Close, path_.c_str());
}

int DeleteFile(const std::string& path) noexcept {
  if (::unlink(path.c_str()) == 0) return 0;
  return DosErrorFromHost(errno, FileOperation::Delete, path.c_str());
}

int RenameFile(const std::string& from, const std::string& to) noexcept {
  if (::rename(from.c_str(), to.c_str()) == 0) return 0;
  return DosErrorFromHost(errno, FileOperation::Rename, to.c_str());
}

int LinkTemporary(const std::string& existing, const std::string& directory, const std::string& stem,
                  std::string& linkPath) noexcept {
  for (int attempt = 0; attempt < 100; ++attempt) {
    linkPath = TemporaryName(directory, stem);
    if (::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, linkPath.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) return DosErrorFromHost(errno, FileOperation::Create, linkPath.c_str());
  }
  return DosErrorFromHost(EEXIST, FileOperation::Create, linkPath.c_str());
}

int SyncDirectory(const std::string& directory) noexcept {
  const std::string name = directory.empty() ? std::string(".") : directory;
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return DosErrorFromHost(errno, FileOperation::Open, name.c_str());
  const int synced = ::fsync(descriptor);
  const int hostError = errno;
  ::close(descriptor);
  // Some file systems cannot sync a directory; the rename is then as durable
  // as they make it, and that is no failure of ours.
  if (synced != 0 && hostError != EINVAL && hostError != EROFS) {
    return DosErrorFromHost(hostError, FileOperation::Write, name.c_str());
  }
  return 0;
}

void SetWriteLimitForTesting(std::int64_t bytes) noexcept { writeLimit = bytes; }

std::optional<std::string> ReadWholeFile(const std::string& path) {
  FileOpenResult opened = File::Open(path, File::Access::ReadOnly);
  if (!opened.file) return std::nullopt;
  std::string text(static_cast<std::size_t>(opened.file->Size()), '\0');
  const Transfer read = opened.file->Read(text.data(), text.size());
  if (read.error != 0 && read.error != 100) return std::nullopt;
  text.resize(read.moved);
  (void)opened.file->Close();
  return text;
}

}  // namespace win
