#pragma once
// The error numbers of the run-time library's file operations. The player's
// messages show them, and its exit code is one of them, so they keep the
// numbering of the original system rather than the host's errno values.

namespace win {

inline constexpr int ERROR_NONE = 0;
inline constexpr int ERROR_FILE_NOT_FOUND = 2;
inline constexpr int ERROR_PATH_NOT_FOUND = 3;
inline constexpr int ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr int ERROR_ACCESS_DENIED = 5;
inline constexpr int ERROR_INVALID_HANDLE = 6;
inline constexpr int ERROR_INVALID_ACCESS = 12;
inline constexpr int ERROR_NOT_SAME_DEVICE = 17;
inline constexpr int ERROR_DISK_READ = 100;   // a read delivered fewer bytes than asked
inline constexpr int ERROR_DISK_WRITE = 101;  // a write moved fewer bytes than asked (disk full)
inline constexpr int ERROR_WRITE_PROTECTED = 150;
inline constexpr int ERROR_DEVICE_WRITE_FAULT = 160;
inline constexpr int ERROR_DEVICE_READ_FAULT = 161;

// Which kind of operation failed; the same host error means different things
// for a read and a write.
enum class FileOperation { Open, Create, Read, Write, Seek, Close, Delete, Rename };

// The error number for the host's errno value `hostError` after `operation` on
// `path` failed. A missing file is 2 when its directory exists and 3 when it
// does not, which is why the path takes part.
[[nodiscard]] int DosErrorFromHost(int hostError, FileOperation operation, const char* path) noexcept;

}  // namespace win
