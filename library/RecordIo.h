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
#include <optional>
#include <span>
#include <string>

#include "library/DiscRecord.h"
#include "platform/base/LittleEndian.h"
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

// The largest record: 9 + 255 + 6 * 90 + 90 * 50 bytes.
inline constexpr std::size_t maxRecordBytes = 9 + maxTitleLength + 6 * maxTracks + maxTracks * maxNameLength;

// A whole record that reads without damage, found in memory: the fast road of
// the lookup and the save, which look at a record's table of contents and
// decode the rest only when they need it.
struct RecordBytes {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  bool hasOrder = true;
  std::int32_t trackCount = 0;
  MsfTime discLength = 0;
};

// The record at the start of `bytes` in the version-2 layout (`hasOrder`) or
// the version-1 layout; nullopt when `bytes` do not hold the whole record or
// it is damaged (ReadRecord then says how).
[[nodiscard]] inline std::optional<RecordBytes> FindRecordBytes(std::span<const std::uint8_t> bytes,
                                                                bool hasOrder) noexcept;
// Whether WriteRecord of the decoded record gives back exactly these bytes:
// a version-2 record whose texts hold no NUL.
[[nodiscard]] bool WritesBackUnchanged(const RecordBytes& bytes) noexcept;
// SameDisc of the record in memory against `current`.
[[nodiscard]] inline bool SameDisc(const RecordBytes& candidate, const DiscRecord& current) noexcept;
// The record decoded, exactly as ReadRecord would give it.
void DecodeRecord(const RecordBytes& bytes, DiscRecord& record) noexcept;

// The scan of a library runs through these once per record; they live here so
// that the scan's loop can take them in.

inline std::optional<RecordBytes> FindRecordBytes(std::span<const std::uint8_t> bytes, bool hasOrder) noexcept {
  const std::uint8_t* data = bytes.data();
  const std::size_t size = bytes.size();
  if (size < 9) return std::nullopt;
  RecordBytes record{data, 0, hasOrder, static_cast<std::int32_t>(base::Load32(data)), base::Load32(data + 4)};
  if (record.trackCount < 0 || record.trackCount > maxTracks) return std::nullopt;
  const auto tracks = static_cast<std::size_t>(record.trackCount);
  const std::size_t titleLength = data[8];
  std::size_t at = 9 + titleLength + 4 * tracks + (hasOrder ? tracks : 0);
  if (at > size) return std::nullopt;
  // Every name takes at most 51 bytes; when that many are there, the walk
  // over the names needs no test of the end on each step.
  const bool roomForAll = size - at >= tracks * (1 + maxNameLength);
  for (std::size_t k = 0; k < tracks; ++k) {
    if (!roomForAll && at >= size) return std::nullopt;
    const std::size_t nameLength = data[at];
    if (nameLength > static_cast<std::size_t>(maxNameLength)) return std::nullopt;
    at += 1 + nameLength;
  }
  if (at > size) return std::nullopt;
  record.size = at;
  return record;
}

inline bool SameDisc(const RecordBytes& candidate, const DiscRecord& current) noexcept {
  if (candidate.trackCount != current.trackCount || candidate.discLength != current.discLength) return false;
  const std::uint8_t* lengths = candidate.data + 9 + candidate.data[8];
  for (int k = 0; k < candidate.trackCount; ++k) {
    if (base::Load32(lengths + 4 * k) != current.trackLengths[k]) return false;
  }
  return true;
}
