/*
 * Checks the library's binary format in both directions: LibraryBytes writes records to a file and
 * returns its bytes, and ReadLibrary puts bytes in a file and collects what LibraryReader makes of
 * them. A version-2 file is a 5-byte header and then records of track count, disc length, title,
 * track lengths, play order and names, with a length byte before each text. Version 1 has no play
 * order and may lack the header. Damage is judged by its kind, record number and byte offset. The
 * last test leaves files aside and checks how two discs are compared.
 */
#include <gtest/gtest.h>

#include "library/LibraryReader.h"
#include "library/RecordIo.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace library_test;
using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

// Reads every record of `bytes`; the records and where the reading stopped.
struct ReadBack {
  // Stays 0 when the file can't be opened, and is 0 as well when the reader can't tell or doesn't
  // know the version.
  int version = 0;
  std::vector<DiscRecord> records;
  std::optional<LibraryDamage> damage;
};

ReadBack ReadLibrary(const TempDirectory& dir, const std::string& bytes) {
  WriteBytes(dir / "lib", bytes);
  int error = 0;
  std::optional<LibraryReader> reader = LibraryReader::Open(dir / "lib", error);
  ReadBack back;
  if (!reader) return back;
  back.version = reader->Version();
  DiscRecord record{};
  while (reader->Next(record)) back.records.push_back(record);
  // Next returns false at the proper end and at damage alike; Damage tells the two apart, so it is
  // asked after the loop.
  back.damage = reader->Damage();
  return back;
}

TEST(RecordFormat, TheExampleLibraryIsWrittenAndReadByteForByte) {
  TempDirectory dir;
  EXPECT_EQ(LibraryBytes({ExampleDisc()}, dir / "lib"), exampleLibraryBytes);
  const ReadBack back = ReadLibrary(dir, exampleLibraryBytes);
  EXPECT_EQ(back.version, 2);
  ASSERT_EQ(back.records.size(), 1u);
  EXPECT_TRUE(back.records[0] == ExampleDisc());
  EXPECT_FALSE(back.damage);
}

TEST(RecordFormat, RecordsSurviveAWriteAndARead) {
  const std::string longTitle(255, 'T');
  // The limits and oddities a record must keep: no tracks, a 255-character title, a 50-character
  // name, fewer order entries than tracks, bytes above 7F, and an order entry of 200 on a disc
  // with one track.
  const DiscRecord cases[] = {
      Disc("", {}, Msf(0, 2, 0)),
      Disc(longTitle.c_str(), {Msf(1, 0, 0)}, Msf(1, 2, 0), {std::string(50, 'n').c_str()}, {1}),
      Disc("short order", {Msf(1, 0, 0), Msf(2, 0, 0), Msf(3, 0, 0)}, Msf(6, 2, 0), {"a", "b", "c"}, {3}),
      Disc("\x80\xE9\xFF", {Msf(9, 59, 74)}, Msf(10, 1, 74), {"\x9F"}, {200}),
  };
  TempDirectory dir;
  for (const DiscRecord& disc : cases) {
    const ReadBack back = ReadLibrary(dir, LibraryBytes({disc}, dir / "w"));
    ASSERT_EQ(back.records.size(), 1u) << disc.title.data();
    EXPECT_TRUE(back.records[0] == disc) << disc.title.data();
    // Even a title of full length has its terminating zero, at index 255.
    EXPECT_EQ(back.records[0].title[255], '\0');
  }
}

TEST(RecordFormat, TheStartOfTheFileTellsTheVersion) {
  // One version-1 record: 1 track, length 0:02.00, title "v", 1:00.00, name "n".
  const std::string v1Record(
      "\x01\x00\x00\x00"
      "\x00\x02\x00\x00"
      "\x01v"
      "\x01\x00\x00\x00"
      "\x01n",
      16);
  struct Case {
    const char* what;
    std::string bytes;
    int version;
    std::size_t records;
    RecordFault fault;
  };
  // A file without a header starts with a track count. FF FF 00 00 would be 65535, far over the
  // limit of 90, so it can serve as the marker; FF FF FF FF is no marker but a count of -1, and so
  // damage in a version-1 file. A header alone is a valid empty library, while an empty file is
  // damaged.
  const Case cases[] = {
      {"headerless version 1", v1Record + v1Record, 1, 2, RecordFault::None},
      {"header naming version 1", std::string("\xFF\xFF\x00\x00\x01", 5) + v1Record, 1, 1, RecordFault::None},
      {"FF FF FF FF is a track count", std::string("\xFF\xFF\xFF\xFF\x02", 5), 1, 0, RecordFault::TrackCount},
      {"header only", std::string("\xFF\xFF\x00\x00\x02", 5), 2, 0, RecordFault::None},
      {"unknown version", std::string("\xFF\xFF\x00\x00\x03", 5) + v1Record, 0, 0, RecordFault::UnknownVersion},
      {"empty file", "", 0, 0, RecordFault::ShortRead},
      {"marker without version", std::string("\xFF\xFF\x00\x00", 4), 0, 0, RecordFault::ShortRead},
  };
  TempDirectory dir;
  for (const Case& c : cases) {
    const ReadBack back = ReadLibrary(dir, c.bytes);
    EXPECT_EQ(back.version, c.version) << c.what;
    EXPECT_EQ(back.records.size(), c.records) << c.what;
    EXPECT_EQ(back.damage ? back.damage->outcome.fault : RecordFault::None, c.fault) << c.what;
  }
  const ReadBack v1 = ReadLibrary(dir, v1Record);
  ASSERT_EQ(v1.records.size(), 1u);
  // The order that version 1 lacks is read as zeros, whatever the record variable held before.
  EXPECT_TRUE(v1.records[0] == Disc("v", {Msf(1, 0, 0)}, Msf(0, 2, 0), {"n"}));
  // Written back, the version-1 record gains an order block of zero bytes.
  EXPECT_EQ(LibraryBytes(v1.records, dir / "w"),
            std::string("\xFF\xFF\x00\x00\x02", 5) + v1Record.substr(0, 14) + '\0' + v1Record.substr(14));
}

TEST(RecordFormat, DamageIsFoundWithItsRecordAndOffset) {
  TempDirectory dir;
  const std::string good = LibraryBytes({ExampleDisc()}, dir / "w");  // header (5) + one record (25)
  const std::string second = good.substr(5);
  std::string badCount = second;
  // One above the limit of 90 tracks.
  badCount[0] = 91;
  std::string negative = second;
  // Four FF bytes read as the signed number -1, so the check needs a lower bound as well as an
  // upper one.
  negative.replace(0, 4, "\xFF\xFF\xFF\xFF");
  std::string longName = second;
  // 22 = 4 (count) + 4 (disc length) + 4 (title "abc" with its length byte) + 8 (track lengths) +
  // 2 (play order).
  longName[22] = 51;  // the name length of track 1
  struct Case {
    const char* what;
    std::string bytes;
    RecordFault fault;
    std::uint64_t offset;
    std::int64_t value;
  };
  // The second record starts at byte 30. A short read is reported at the start of the field that
  // didn't fit: with 2 of the 4 count bytes there, the offset is 30, not 32. `value` is the
  // refused number, or 0 for a short read. The 60 extra bytes give the 51-character name enough
  // data, so its length is the fault and not the end of the file.
  const Case cases[] = {
      {"truncated in a name", good + second.substr(0, 23), RecordFault::ShortRead, 30 + 23, 0},
      {"truncated in the count", good + second.substr(0, 2), RecordFault::ShortRead, 30, 0},
      {"track count 91", good + badCount, RecordFault::TrackCount, 30, 91},
      {"track count -1", good + negative, RecordFault::TrackCount, 30, -1},
      {"name of 51 characters", good + longName + std::string(60, 'z'), RecordFault::NameLength, 30 + 22, 51},
  };
  for (const Case& c : cases) {
    const ReadBack back = ReadLibrary(dir, c.bytes);
    EXPECT_EQ(back.records.size(), 1u) << c.what;
    ASSERT_TRUE(back.damage) << c.what;
    // Records are numbered from 1.
    EXPECT_EQ(back.damage->recordNumber, 2) << c.what;
    EXPECT_EQ(back.damage->outcome.fault, c.fault) << c.what;
    EXPECT_EQ(back.damage->outcome.offset, c.offset) << c.what;
    EXPECT_EQ(back.damage->outcome.value, c.value) << c.what;
  }
}

TEST(RecordFormat, ADiscIsKnownByItsTableOfContentsAlone) {
  const DiscRecord base = Disc("t", {Msf(3, 0, 0), Msf(4, 10, 5)}, Msf(7, 12, 5), {"a", "b"}, {1, 2});
  struct Case {
    const char* what;
    DiscRecord other;
    bool same;
  };
  // Track count, track lengths and disc length all have to agree to the frame. The last case keeps
  // the disc length, so the missing track alone makes the difference.
  const Case cases[] = {
      {"other texts and order", Disc("u", {Msf(3, 0, 0), Msf(4, 10, 5)}, Msf(7, 12, 5), {"c"}, {2, 1}), true},
      {"one frame of one track", Disc("t", {Msf(3, 0, 0), Msf(4, 10, 6)}, Msf(7, 12, 5)), false},
      {"one frame of the disc", Disc("t", {Msf(3, 0, 0), Msf(4, 10, 5)}, Msf(7, 12, 6)), false},
      {"one track fewer", Disc("t", {Msf(3, 0, 0)}, Msf(7, 12, 5)), false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameDisc(c.other, base), c.same) << c.what;
  // Without tracks, the disc length alone decides.
  EXPECT_TRUE(SameDisc(Disc("a", {}, Msf(0, 2, 0)), Disc("b", {}, Msf(0, 2, 0))));
  EXPECT_FALSE(SameDisc(Disc("a", {}, Msf(0, 2, 0)), Disc("a", {}, Msf(0, 2, 1))));
}

}  // namespace
