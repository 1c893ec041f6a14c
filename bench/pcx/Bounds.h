#pragma once

// What bounds a decode from below, measured on the same files in the same
// run: reading the file through a buffer of 8,192 bytes, as the library must,
// and touching the decoded block once.

#include <cstddef>
#include <string>

namespace pcxbench {

// Opens the file, reads it to its end 8,192 bytes at a time and closes it.
// False when it cannot be opened.
[[nodiscard]] bool TimedFileRead(const std::string& path) noexcept;

// Copies a block of `bytes` bytes into another, both made once beforehand.
class BlockCopy {
public:
    explicit BlockCopy(std::size_t bytes);
    void Copy() noexcept;

private:
    std::string source_;
    std::string target_;
};

}  // namespace pcxbench
