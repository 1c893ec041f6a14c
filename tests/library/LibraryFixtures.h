/*
 * Builds disc records in memory and turns them into library bytes through the real writer. A test
 * can compare those bytes with the hand-written example or compare records with each other.
 */
#pragma once
// Small discs and library files for the library's tests.

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "library/DiscRecord.h"
#include "library/RecordIo.h"
#include "platform/kernel/File.h"

namespace library_test {

// Minutes take the lowest byte, then seconds, then frames. Msf(10, 20, 30) is 0x1E140A, which a
// little-endian file holds as 0A 14 1E 00.
constexpr MsfTime Msf(unsigned minutes, unsigned seconds, unsigned frames) {
  return minutes | seconds << 8 | frames << 16;
}

inline DiscRecord Disc(const char* title, std::initializer_list<MsfTime> lengths, MsfTime discLength,
                       std::initializer_list<const char*> names = {}, std::initializer_list<int> order = {}) {
  DiscRecord record{};
  std::strncpy(record.title.data(), title, maxTitleLength);
  record.trackCount = static_cast<std::int32_t>(lengths.size());
  record.discLength = discLength;
  int k = 0;
  for (const MsfTime length : lengths) record.trackLengths[k++] = length;
  k = 0;
  for (const char* name : names) std::strncpy(record.trackNames[k++].data(), name, maxNameLength);
  k = 0;
  for (const int entry : order) record.playOrder[k++] = static_cast<std::uint8_t>(entry);
  return record;
}

// The example disc: 2 tracks, 10:20:30, "abc", 4:30:00 and 6:20:29, order
// 2, 1, track 1 named x.
inline DiscRecord ExampleDisc() {
  return Disc("abc", {Msf(4, 30, 0), Msf(6, 20, 29)}, Msf(10, 20, 30), {"x", ""}, {2, 1});
}

// The length 30 is given because the data contains nulls. The literals are split so that a hex
// escape does not swallow the letters after it: "\x03abc" would be read as one escape.
inline const std::string exampleLibraryBytes(
    "\xFF\xFF\x00\x00\x02"
    "\x02\x00\x00\x00"
    "\x0A\x14\x1E\x00"
    "\x03"
    "abc"
    "\x04\x1E\x00\x00"
    "\x06\x14\x1D\x00"
    "\x02\x01"
    "\x01"
    "x"
    "\x00",
    30);

// A version-2 library of `records`, as the writer lays it out.
inline std::string LibraryBytes(const std::vector<DiscRecord>& records, const std::string& path) {
  win::FileOpenResult created = win::File::Create(path);
  if (!created.file || WriteLibraryHeader(*created.file) != 0) return {};
  for (const DiscRecord& record : records) {
    if (WriteRecord(*created.file, record) != 0) return {};
  }
  // Closing hands buffered bytes to the disk before the file is read back. On failure the result
  // is empty.
  if (created.file->Close() != 0) return {};
  std::FILE* in = std::fopen(path.c_str(), "rb");
  std::string bytes;
  for (int c; (c = std::fgetc(in)) != EOF;) bytes.push_back(static_cast<char>(c));
  std::fclose(in);
  return bytes;
}

// Bytes behind a name's end count too. Disc zeroes the record, and strncpy fills up with zeros, so
// equal input compares equal.
inline bool operator==(const DiscRecord& a, const DiscRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace library_test
