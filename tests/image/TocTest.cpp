// cdrdao .toc files against cdrdao's own reading of them: the track starts
// and lead-out that `cdrdao show-toc` prints, the samples of `cdrdao show-data`.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/image/ImageFixture.h"

namespace {

using namespace imagetest;

// Each track's START and the last END of `cdrdao show-toc`.
struct CdrdaoToc {
  std::vector<std::int32_t> starts;
  std::int32_t leadout = -1;
};

CdrdaoToc ShowToc(const ImageFolder& folder, const std::string& toc) {
  CdrdaoToc result;
  std::istringstream lines(folder.Output("cdrdao show-toc " + toc));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t open = line.find('(');
    if (open == std::string::npos) continue;
    const std::int32_t sector = std::stoi(line.substr(open + 1));
    if (line.find("START") != std::string::npos) result.starts.push_back(sector);
    if (line.find("END") != std::string::npos) result.leadout = sector;
  }
  return result;
}

// The samples of `cdrdao show-data` from sector `from` on, as little-endian bytes.
Bytes ShowData(const ImageFolder& folder, const std::string& toc, std::int32_t from) {
  Bytes bytes;
  std::istringstream lines(folder.Output("cdrdao show-data " + toc));
  const long first = static_cast<long>(from) * 588;
  for (std::string line; std::getline(lines, line);) {
    long sample = 0;
    int left = 0;
    int right = 0;
    if (std::sscanf(line.c_str(), "%ld: %d %d", &sample, &left, &right) != 3 || sample < first) continue;
    for (int value : {left, right}) {
      const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
      bytes += static_cast<char>(bits & 0xFF);
      bytes += static_cast<char>(bits >> 8);
    }
  }
  return bytes;
}

struct TocCase {
  const char* name;
  const char* make;
  const char* toc;
  std::int32_t readFrom;  // the first audio sector
};

TEST(TocImages, TracksLeadOutAndSamplesAreCdrdaosOwn) {
  if (!ToolsInstalled()) GTEST_SKIP() << "sox, flac, wavpack and cdrdao are needed";
  const TocCase cases[] = {
      {"read-cd's raw big-endian image with pre-gaps", "sox disc.wav -t raw -B disc.bin",
       "CD_DA\nTRACK AUDIO\nNO COPY\nNO PRE_EMPHASIS\nTWO_CHANNEL_AUDIO\nFILE \"disc.bin\" 0 00:05:00\n"
       "TRACK AUDIO\nFILE \"disc.bin\" 00:05:00 00:05:00\nSTART 00:01:00\nTRACK AUDIO\nFILE \"disc.bin\" 00:10:00\n",
       0},
      {"a WAVE file, PREGAP, INDEX, SILENCE and START on the last track", "",
       "CD_DA\nTRACK AUDIO\nFILE \"disc.wav\" 0 00:05:00\nTRACK AUDIO\nPREGAP 00:01:00\n"
       "FILE \"disc.wav\" 00:05:00 00:04:00\nINDEX 00:02:00\nTRACK AUDIO\nSILENCE 00:00:40\nSTART\n"
       "AUDIOFILE \"disc.wav\" 00:09:00\n",
       0},
      {"SWAP and a byte offset on little-endian samples", "{ printf 'JUNKJUNK'; sox disc.wav -t raw -L -; } > off.raw",
       "CD_DA\nTRACK AUDIO\nAUDIOFILE \"off.raw\" SWAP #8 0 00:06:00\nTRACK AUDIO\nAUDIOFILE \"off.raw\" SWAP #8 450 "
       "00:05:00\n",
       0},
      {"a data track, ZERO, and samples as start", "head -c 614400 /dev/urandom > data.iso",
       "CD_ROM\nTRACK MODE1\nDATAFILE \"data.iso\"\nZERO 00:02:00\nTRACK AUDIO\nSILENCE 00:02:00\nSTART\n"
       "FILE \"t2.wav\" 0\n",
       600},
  };
  for (const TocCase& row : cases) {
    SCOPED_TRACE(row.name);
    ImageFolder folder;
    ASSERT_TRUE(folder.MakeSounds());
    ASSERT_TRUE(folder.Run(*row.make ? row.make : "true"));
    folder.Write("disc.toc", row.toc);
    const CdrdaoToc reference = ShowToc(folder, "disc.toc");
    ASSERT_FALSE(reference.starts.empty()) << "cdrdao cannot read the .toc";
    std::string why;
    auto disc = Open(folder / "disc.toc", why);
    ASSERT_NE(disc, nullptr) << why;
    auto identity = disc->ReadIdentity();
    ASSERT_TRUE(identity);
    EXPECT_EQ(Starts(*identity), reference.starts);
    EXPECT_EQ(identity->leadoutSector, reference.leadout);
    const Bytes expected = ShowData(folder, "disc.toc", row.readFrom);
    const Bytes actual = ReadSectors(*disc, row.readFrom, identity->leadoutSector);
    EXPECT_TRUE(actual == expected) << FirstDifference(actual, expected);
  }
}

TEST(TocImages, ABigEndianImagePlaysTheSamplesOfItsLittleEndianTwin) {
  if (!ToolsInstalled()) GTEST_SKIP() << "sox, flac, wavpack and cdrdao are needed";
  ImageFolder folder;
  ASSERT_TRUE(folder.MakeSounds());
  ASSERT_TRUE(folder.Run("sox disc.wav -t raw -B disc.be && sox disc.wav -t raw -L disc.le"));
  folder.Write("be.toc", "CD_DA\nTRACK AUDIO\nFILE \"disc.be\" 0 00:07:00\nTRACK AUDIO\nFILE \"disc.be\" 00:07:00\n");
  folder.Write("le.cue",
               "FILE \"disc.le\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:07:00\n");
  std::string why;
  auto big = Open(folder / "be.toc", why);
  auto little = Open(folder / "le.cue", why);
  ASSERT_TRUE(big && little) << why;
  ASSERT_EQ(big->ReadIdentity()->leadoutSector, little->ReadIdentity()->leadoutSector);
  const std::int32_t end = little->ReadIdentity()->leadoutSector;
  const Bytes fromBig = ReadSectors(*big, 0, end);
  ASSERT_FALSE(fromBig.empty());
  EXPECT_TRUE(fromBig == ReadSectors(*little, 0, end));
}

TEST(TocImages, CdTextComesFromTheLanguageTheMapCallsEnglishAndFlagsAreKept) {
  for (const char* map : {"0 : EN", "0: 9", "1 : 4 0 : EN"}) {
    SCOPED_TRACE(map);
    ImageFolder folder;
    folder.Write("disc.raw", std::string(2352 * 300, '\x05'));
    folder.Write("disc.toc",
                 std::string("CD_DA\nCD_TEXT {\n  LANGUAGE_MAP { ") + map +
                     " }\n  LANGUAGE 1 { TITLE \"Autre\" }\n  LANGUAGE 0 { TITLE \"Caf\\351 \\\"Live\\\"\" "
                     "PERFORMER \"Band\" SIZE_INFO { 1, 2, 3 } }\n}\n"
                     "TRACK AUDIO\nPRE_EMPHASIS\nCD_TEXT { LANGUAGE 0 { TITLE \"One\" PERFORMER \"Solo\" } }\n"
                     "FILE \"disc.raw\" 0\n");
    std::string why;
    auto disc = Open(folder / "disc.toc", why);
    ASSERT_NE(disc, nullptr) << why;
    auto identity = disc->ReadIdentity();
    ASSERT_TRUE(identity && identity->cdText);
    EXPECT_EQ(identity->cdText->title, "Caf\xC3\xA9 \"Live\"");
    EXPECT_EQ(identity->cdText->performer, "Band");
    ASSERT_EQ(identity->cdText->tracks.size(), 1u);
    EXPECT_EQ(identity->cdText->tracks[0].title, "One");
    EXPECT_EQ(identity->cdText->tracks[0].performer, "Solo");
    EXPECT_EQ(disc->ReadLayout()->preEmphasis, std::vector<bool>{true});
  }
}

}  // namespace
