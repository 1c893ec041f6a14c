/*
 * Holds the xmcd reader and writer to each other and to fixed texts. One entry is read field by
 * field and matched against disc IDs and offsets, another is written and read back, and a table of
 * broken entries has to be refused as a whole. The last test covers the decoding of file text to
 * UTF-8.
 */
#include <gtest/gtest.h>

#include "names/RecordText.h"
#include "names/Xmcd.h"

namespace {

// As the older Unix players and gnudb write them: tabs or spaces before the
// offsets, CR LF line ends, a value continued on a second line of its key.
constexpr const char* kEntry =
    "# xmcd\r\n#\r\n# Track frame offsets:\r\n#\t150\r\n#        13650\r\n#\t31650\r\n#\r\n"
    "# Disc length: 572 seconds\r\n#\r\n# Revision: 2\r\n"
    "DISCID=15023a03,abcdef01\r\nDTITLE=The Vantor Ensemble / Night \r\nDTITLE=Songs\r\n"
    "DYEAR=1994\r\nTTITLE0=Opening\r\nTTITLE1=Mid\\tdle\r\nTTITLE2=Clos\r\nTTITLE2=ing\r\nEXTD=\r\n";

TEST(Xmcd, ReadsAnEntryAsWritten) {
  const std::optional<names::XmcdEntry> entry = names::ReadXmcd(kEntry);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->frameOffsets, (std::vector<std::int32_t>{150, 13650, 31650}));
  EXPECT_EQ(entry->discSeconds, 572);
  EXPECT_EQ(entry->discIds, (std::vector<std::string>{"15023a03", "abcdef01"}));
  EXPECT_EQ(entry->title, "The Vantor Ensemble / Night Songs");
  // The file holds a backslash followed by a t, the xmcd escape for a tab, which is read as a
  // space.
  EXPECT_EQ(entry->trackTitles, (std::vector<std::string>{"Opening", "Mid dle", "Closing"}));
  // Any ID of the DISCID list may match, in either case of letters, but all the offsets have to be
  // equal.
  EXPECT_TRUE(names::XmcdMatches(*entry, "ABCDEF01", {150, 13650, 31650}));
  // The same ID with other offsets is another disc: CDDB IDs collide.
  EXPECT_FALSE(names::XmcdMatches(*entry, "15023a03", {150, 13651, 31650}));
  EXPECT_FALSE(names::XmcdMatches(*entry, "15023a04", {150, 13650, 31650}));
}

TEST(Xmcd, WhatItWritesReadsBackTheSame) {
  names::XmcdEntry entry;
  entry.frameOffsets = {150, 20000};
  entry.discSeconds = 400;
  entry.discIds = {"0a019002"};
  // At over 300 bytes the title has to be split over several DTITLE lines, and the backslash has
  // to be escaped to come back as one.
  entry.title = "Björk / A\\B " + std::string(300, 'x') + "é";
  // The empty second title must survive as an entry of its own, or the track count would shrink to
  // one.
  entry.trackTitles = {"Ünïcode — long " + std::string(250, 'y'), ""};
  const std::optional<names::XmcdEntry> back = names::ReadXmcd(names::WriteXmcd(entry));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->frameOffsets, entry.frameOffsets);
  EXPECT_EQ(back->discSeconds, entry.discSeconds);
  EXPECT_EQ(back->discIds, entry.discIds);
  EXPECT_EQ(back->title, entry.title);
  EXPECT_EQ(back->trackTitles, entry.trackTitles);
  const std::string written = names::WriteXmcd(entry);
  for (std::string_view text = written; !text.empty();) {
    const std::size_t end = text.find('\n');
    // The position of the line feed is the line's length in bytes without it.
    EXPECT_LE(end, 256u);
    text.remove_prefix(end + 1);
  }
}

// With one offset only TTITLE0 is valid, so TTITLE1 already refuses the whole entry. The huge
// number does not fit 32 bits and must not wrap round to a valid track.
TEST(Xmcd, RefusesWhatIsNoEntry) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"no xmcd line", "DISCID=1\n# Track frame offsets:\n#\t150\n"},
      {"no DISCID", "# xmcd\n# Track frame offsets:\n#\t150\nDTITLE=a\n"},
      {"no offsets", "# xmcd\nDISCID=01000101\nDTITLE=a\n"},
      {"a track beyond the offsets", "# xmcd\n# Track frame offsets:\n#\t150\nDISCID=01000101\nTTITLE1=b\n"},
      {"a huge track number", "# xmcd\n# Track frame offsets:\n#\t150\nDISCID=01000101\nTTITLE99999999999=b\n"},
      {"a DISCID that is no ID", "# xmcd\n# Track frame offsets:\n#\t150\nDISCID=../etc\nTTITLE0=b\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) EXPECT_FALSE(names::ReadXmcd(c.text)) << c.name;
}

// A lone 0xF6 is not valid UTF-8 and is taken as Latin-1, while text that is already valid stays
// as it is.
TEST(Xmcd, OlderFilesInLatin1AreReadAsSuch) {
  EXPECT_EQ(names::Utf8OfFileText("Bj\xF6rk"), "Björk");
  EXPECT_EQ(names::Utf8OfFileText("Björk"), "Björk");
}

}  // namespace
