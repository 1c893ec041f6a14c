#pragma once
// Plain files with the error numbers of the run-time library (DosError.h).
//
// Reads and writes go through a buffer of the File's own, so that a reader that
// takes a record one field at a time makes one system call per buffer, not one
// per field, while each call still keeps its exact-count meaning: a read that
// delivers fewer bytes than asked answers ERROR_DISK_READ (100) with the count
// it did deliver, a write that cannot place every byte answers ERROR_DISK_WRITE
// (101). Buffered bytes reach the system at the latest in Flush, Sync or Close,
// so a full disk may be reported by one of those instead of by the Write.
//
// A File is usable once made and owns its descriptor; it can be moved, not
// copied. A File that is destroyed without Close flushes what it can and
// closes quietly.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace win {

// What one read or write moved and how it ended (0, or an error number).
struct Transfer {
  std::size_t moved = 0;
  int error = 0;
};

struct FileOpenResult;

class File {
 public:
  enum class Access { ReadOnly, ReadWrite };

  // Opens an existing file. ReadWrite refuses (5) a file whose write
  // permission bits are all clear, the host's form of the read-only attribute,
  // even for a user whom the host would let write it.
  [[nodiscard]] static FileOpenResult Open(const std::string& path, Access access) noexcept;
  // Creates an empty file for reading and writing, replacing one of that name;
  // a read-only file is refused (5) and left alone.
  [[nodiscard]] static FileOpenResult Create(const std::string& path) noexcept;
  // Creates a new file of a name no file has yet, in `directory` (which ends in
  // '/' or is empty for the current one), starting with `stem`. Path() names it.
  [[nodiscard]] static FileOpenResult CreateTemporary(const std::string& directory, const std::string& stem) noexcept;

  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // Reads `count` bytes at the position into `buffer`; fewer at the end of the
  // file (error 100).
  [[nodiscard]] Transfer Read(void* buffer, std::size_t count) noexcept;
  // Writes `count` bytes at the position.
  [[nodiscard]] Transfer Write(const void* data, std::size_t count) noexcept;
  // The bytes from the position on that the buffer holds, after making it
  // hold at least `wanted` of them (at most 64 KiB) where the file has that
  // many. Nothing moves the position; the bytes stay valid until the next call
  // on the File. A reader that finds what it needs there can skip the copy
  // that Read makes, and Seek past it.
  [[nodiscard]] std::span<const std::uint8_t> Peek(std::size_t wanted) noexcept;
  // Moves the position to `offset` bytes from the start; beyond the end is
  // allowed, as the run-time library allowed it.
  [[nodiscard]] int Seek(std::uint64_t offset) noexcept;
  [[nodiscard]] std::uint64_t Position() const noexcept;
  // The size, counting bytes written but still in the buffer.
  [[nodiscard]] std::uint64_t Size() const noexcept { return size_; }
  // The end-of-file test: the position is at or past the size.
  [[nodiscard]] bool AtEnd() const noexcept { return Position() >= size_; }
  // Hands the buffered bytes to the system.
  [[nodiscard]] int Flush() noexcept;
  // Flush, then wait until the system has them on the disk.
  [[nodiscard]] int Sync() noexcept;
  // Flush and close; the File is then closed whatever the result.
  [[nodiscard]] int Close() noexcept;
  [[nodiscard]] const std::string& Path() const noexcept { return path_; }

 private:
  File(int descriptor, std::string path, Access access, std::uint64_t size) noexcept;
  [[nodiscard]] int Refill() noexcept;
  void Release() noexcept;

  int descriptor_ = -1;
  std::string path_;
  Access access_ = Access::ReadOnly;
  std::uint64_t size_ = 0;
  std::unique_ptr<char[]> buffer_;
  // The buffer holds the file's bytes from bufferStart_ on: bufferFill_ of them
  // are valid and the position is bufferPos_ into them. When dirty_ they are
  // bytes written but not yet handed to the system, and bufferPos_ equals
  // bufferFill_.
  std::uint64_t bufferStart_ = 0;
  std::size_t bufferFill_ = 0;
  std::size_t bufferPos_ = 0;
  bool dirty_ = false;
};

// A File, or the error number of why there is none.
struct FileOpenResult {
  std::optional<File> file;
  int error = 0;
};

// The whole file, or std::nullopt when it is missing or unreadable.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path);

// Deletes a file.
[[nodiscard]] int DeleteFile(const std::string& path) noexcept;
// Puts `from` in the place of `to` in one step, replacing `to` if it exists.
[[nodiscard]] int RenameFile(const std::string& from, const std::string& to) noexcept;
// Gives the file `existing` a second name of its own, a name no file has yet,
// in `directory` (as for File::CreateTemporary), without copying its bytes;
// `linkPath` receives the name. A symbolic link is followed to its file. Fails
// (0 otherwise) where the file system keeps no hard links or refuses one more.
[[nodiscard]] int LinkTemporary(const std::string& existing, const std::string& directory, const std::string& stem,
                                std::string& linkPath) noexcept;
// Waits until the names in `directory` (a renamed file, say) are on the disk.
[[nodiscard]] int SyncDirectory(const std::string& directory) noexcept;

// For tests of what a full disk does: after `bytes` more bytes have reached the
// system, every write of any File comes up short (101), as on a full disk.
// A negative value lifts the limit.
void SetWriteLimitForTesting(std::int64_t bytes) noexcept;

}  // namespace win
