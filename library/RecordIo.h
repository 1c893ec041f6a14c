#pragma once
// The library file's two record layouts and its header, read and written
// through a platform File.
//
// File: version 2 begins with the marker FF FF 00 00 and the version byte 2;
// version 1 has no header. All integers are little-endian; a record is
// trackCount (4), discLength (4), title length and title, trackCount track
// lengths (4 each), in version 2 trackCount play-order bytes, then per track a
// name length and the name.

#include <cstdint>
#include <string>

#include "library/DiscRecord.h"
#include "platform/kernel/File.h"

// Why a library's bytes could not be read as a record.
enum class RecordFault : std::uint8_t {
  None,
  ShortRead,       // the file ends inside the header or a record
  TrackCount,      // a track count below 0 or above 90
  NameLength,      // a track name longer than 50 characters
  UnknownVersion,  // a version byte other than 1 or 2
  ReadError,       // the system could not read the file
};

// What reading a header or a record came to: the fault, the byte offset of
// the field that could not be read (the start of the file for the header),
// the value found there where one was, and the error number (100 for a short
// read, the system's number for a read error).
struct ReadOutcome {
  RecordFault fault = RecordFault::None;
  std::uint64_t offset = 0;
  std::int64_t value = 0;
  int error = 0;
  [[nodiscard]] bool Ok() const noexcept { return fault == RecordFault::None; }
};

// Words for the fault, e.g. "track count out of range"; the value of the
// outcome goes with them where there is one.
[[nodiscard]] const char* DescribeFault(RecordFault fault) noexcept;
// The fault with its value, e.g. "track count 120 out of range 0..90".
[[nodiscard]] std::string DescribeOutcome(const ReadOutcome& outcome);

inline constexpr std::uint32_t libraryMarker = 65535;
inline constexpr std::uint8_t libraryVersion = 2;

// The version detection: reads the marker and the version byte (leaving the
// position at the first record) or finds no marker (position back at 0,
// version 1). Answers the version, or 0 with the outcome's fault when the
// start cannot be read or the version is unknown.
[[nodiscard]] int DetectLibraryVersion(win::File& file, ReadOutcome& outcome) noexcept;

// Read one record at the position into `record`, which is cleared first; the
// position ends at the next record. A damaged record leaves `record` holding
// whatever was read before the damage, never anything outside it.
[[nodiscard]] ReadOutcome ReadRecordV1(win::File& file, DiscRecord& record) noexcept;
[[nodiscard]] ReadOutcome ReadRecordV2(win::File& file, DiscRecord& record) noexcept;
// The reader of `version` (1 or 2).
[[nodiscard]] ReadOutcome ReadRecord(win::File& file, int version, DiscRecord& record) noexcept;

// Writes the version-2 header.
[[nodiscard]] int WriteLibraryHeader(win::File& file) noexcept;
// Writes `record` at the position in the version-2 layout; answers 0 or the
// error number (101 for a short write). A text runs at most to its capacity;
// a track count outside 0..90, which no reader or drive gives, is written as
// the nearest count that fits, so the file stays readable.
[[nodiscard]] int WriteRecord(win::File& file, const DiscRecord& record) noexcept;
