#pragma once
// A library file read record by record, as the lookup, the save and the
// library tool read it. Nothing of the library is kept but the file's
// position and the record being read.

#include <optional>
#include <string>

#include "library/RecordIo.h"

// Where a library stopped being readable: the number of the record (1 for the
// first; 0 when the header itself is damaged), the offset where that record
// (or the header) begins, and what was found at the damaged field.
struct LibraryDamage {
  int recordNumber = 0;
  std::uint64_t recordOffset = 0;
  ReadOutcome outcome;
};

class LibraryReader {
 public:
  // Opens the library at `path` for reading only and detects its version. No
  // reader and the error number when the file cannot be opened; a reader
  // whose Damage() is set when its start cannot be read.
  [[nodiscard]] static std::optional<LibraryReader> Open(const std::string& path, int& error) noexcept;

  // Reads the next record into `record`: true when one was read, false at the
  // end of the file or when the next record is damaged (Damage() says), and
  // false again on every later call.
  [[nodiscard]] bool Next(DiscRecord& record) noexcept;

  // Next by the fast road: when the next record lies whole and undamaged in
  // the file's buffer, `bytes` shows it there (valid until the next call) and
  // `record` is left alone; otherwise the record is read into `record` as by
  // Next and `bytes` is empty.
  [[nodiscard]] bool NextBytes(std::optional<RecordBytes>& bytes, DiscRecord& record) noexcept;

  // Reads on to the next record of the disc of `disc` (SameDisc) and puts it
  // into `record`: true when one was found, false at the end of the file or
  // at damage. Records of other discs are passed over in the buffer without
  // being decoded.
  [[nodiscard]] bool NextOf(const DiscRecord& disc, DiscRecord& record) noexcept;

  [[nodiscard]] const std::optional<LibraryDamage>& Damage() const noexcept { return damage_; }
  // 1 or 2; 0 when the header is damaged.
  [[nodiscard]] int Version() const noexcept { return version_; }
  // The number of records read so far, and the offset where the last began.
  [[nodiscard]] int RecordsRead() const noexcept { return recordsRead_; }
  [[nodiscard]] std::uint64_t LastRecordOffset() const noexcept { return lastOffset_; }
  // The file, its position after the last record read.
  [[nodiscard]] win::File& File() noexcept {
    SyncPosition();
    return file_;
  }

 private:
  explicit LibraryReader(win::File file) noexcept;
  // Puts the file's position where the reading stands and forgets the window.
  void SyncPosition() noexcept;
  // Makes the window hold the largest record from the reading's place on, or
  // everything up to the end of the file.
  void FillWindow() noexcept;

  win::File file_;
  int version_ = 0;
  int recordsRead_ = 0;
  std::uint64_t lastOffset_ = 0;
  std::optional<LibraryDamage> damage_;
  // The fast road walks over the bytes of the file's buffer without moving the
  // file's position: the window holds them from windowStart_ on, and the
  // reading stands windowPos_ into it.
  std::span<const std::uint8_t> window_;
  std::uint64_t windowStart_ = 0;
  std::size_t windowPos_ = 0;
};
