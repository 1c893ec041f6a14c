#pragma once
// Little-endian numbers, as every file format of the player stores them
// (the library, PCX pictures, NE fonts, WAVE audio): loads and stores at a
// pointer, a writer that grows a buffer and a reader that never reads past
// the end of its bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace base {

// The number at `bytes`, which must hold 2 (4) bytes.
[[nodiscard]] constexpr std::uint16_t Load16(const std::uint8_t* bytes) noexcept {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}
[[nodiscard]] constexpr std::uint32_t Load32(const std::uint8_t* bytes) noexcept {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Stores `value` at `bytes`, which must have room for 2 (4) bytes.
constexpr void Store16(std::uint8_t* bytes, std::uint16_t value) noexcept {
  bytes[0] = static_cast<std::uint8_t>(value);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
}
constexpr void Store32(std::uint8_t* bytes, std::uint32_t value) noexcept {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Appends numbers and bytes to a buffer of its own.
class ByteWriter {
 public:
  // The low 8 (16, 32) bits of `value`; the rest is dropped.
  void Byte(std::uint32_t value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  void Word16(std::uint32_t value) {
    Byte(value);
    Byte(value >> 8);
  }
  void Word32(std::uint32_t value) {
    Word16(value);
    Word16(value >> 16);
  }
  void Append(std::span<const std::uint8_t> more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
  void Append(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  // Zero bytes up to `size`; nothing when the buffer is that long already.
  void PadTo(std::size_t size) {
    if (bytes_.size() < size) bytes_.resize(size, 0);
  }
  // Overwrites a number written before, for offsets known only later; it
  // must lie inside what was written (std::out_of_range otherwise).
  void Patch16(std::size_t at, std::uint32_t value) {
    (void)bytes_.at(at + 1);
    Store16(bytes_.data() + at, static_cast<std::uint16_t>(value));
  }
  void Patch32(std::size_t at, std::uint32_t value) {
    (void)bytes_.at(at + 3);
    Store32(bytes_.data() + at, value);
  }

  [[nodiscard]] std::size_t Size() const noexcept { return bytes_.size(); }
  [[nodiscard]] std::span<const std::uint8_t> Bytes() const noexcept { return bytes_; }
  [[nodiscard]] std::vector<std::uint8_t> Take() noexcept { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads numbers and bytes in order from a span it does not own. A read that
// would run past the end answers false and leaves the position where it was.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) noexcept : bytes_(bytes) {}

  [[nodiscard]] bool Byte(std::uint8_t& value) noexcept {
    if (Remaining() < 1) return false;
    value = bytes_[at_++];
    return true;
  }
  [[nodiscard]] bool Word16(std::uint16_t& value) noexcept {
    if (Remaining() < 2) return false;
    value = Load16(bytes_.data() + at_);
    at_ += 2;
    return true;
  }
  [[nodiscard]] bool Word32(std::uint32_t& value) noexcept {
    if (Remaining() < 4) return false;
    value = Load32(bytes_.data() + at_);
    at_ += 4;
    return true;
  }
  // Copies `count` bytes to `destination`.
  [[nodiscard]] bool Bytes(void* destination, std::size_t count) noexcept {
    if (Remaining() < count) return false;
    if (count != 0) std::memcpy(destination, bytes_.data() + at_, count);
    at_ += count;
    return true;
  }
  [[nodiscard]] bool Skip(std::size_t count) noexcept {
    if (Remaining() < count) return false;
    at_ += count;
    return true;
  }

  [[nodiscard]] std::size_t Position() const noexcept { return at_; }
  [[nodiscard]] std::size_t Remaining() const noexcept { return bytes_.size() - at_; }
  // The bytes not read yet.
  [[nodiscard]] std::span<const std::uint8_t> Rest() const noexcept { return bytes_.subspan(at_); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace base
