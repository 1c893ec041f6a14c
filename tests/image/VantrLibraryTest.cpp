// vantr-library on disc images: "read" writes exactly the audio the player
// plays, "disc" names the files an image reads and its catalogue number.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/image/ImageFixture.h"

namespace {

using namespace imagetest;

const char* const kSheet =
    "CATALOG 0724384260927\nPERFORMER \"The Band\"\nTITLE \"The Album\"\nFILE \"disc.wav\" WAVE\n"
    "TRACK 01 AUDIO\n  TITLE \"Hidden\"\n  INDEX 00 00:00:00\n  INDEX 01 00:01:00\n"
    "TRACK 02 AUDIO\n  INDEX 00 00:05:00\n  INDEX 01 00:06:00\nTRACK 03 AUDIO\n  ISRC USRC17607839\n  INDEX 01 "
    "00:10:00\n";

std::string Tool(const std::string& arguments) { return std::string(VANTR_LIBRARY_TOOL) + " " + arguments; }

TEST(VantrLibraryRead, WritesTheAudioThePlayerPlaysAsCdAudio) {
  if (!ToolsInstalled()) GTEST_SKIP() << "sox, flac, wavpack and cdrdao are needed";
  ImageFolder folder;
  ASSERT_TRUE(folder.MakeSounds());
  folder.Write("disc.cue", kSheet);
  struct Row {
    const char* arguments;
    const char* reference;  // sox's samples of the same stretch
  };
  const Row rows[] = {
      {"", "sox disc.wav -t raw -"},  // a hidden track included
      {"--track 1", "sox disc.wav -t raw - trim 44100s 220500s"},
      {"--track 2", "sox disc.wav -t raw - trim 264600s 176400s"},
      {"--track 3", "sox disc.wav -t raw - trim 441000s"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments);
    const testsupport::CommandRun run = testsupport::RunCommand(
        Tool(std::string("read ") + row.arguments + " '" + (folder / "disc.cue") + "' 2>/dev/null"));
    EXPECT_EQ(run.status, 0);
    const Bytes expected = Padded(folder.Output(row.reference));
    EXPECT_TRUE(run.out == expected) << FirstDifference(run.out, expected);
  }
}

TEST(VantrLibraryRead, RefusesDataAndWhatIsNotThereWithAReason) {
  ImageFolder folder;
  folder.Write("data.bin", std::string(2352 * 300, '\x01'));
  folder.Write("audio.bin", std::string(2352 * 300, '\x02'));
  folder.Write("mixed.cue",
               "FILE \"data.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\nFILE \"audio.bin\" BINARY\n"
               "TRACK 02 AUDIO\nINDEX 01 00:00:00\n");
  const std::string mixed = folder / "mixed.cue";
  struct Row {
    std::string arguments;
    int status;
    std::string said;
  };
  const Row rows[] = {
      {mixed, 1,
       "vantr-library: " + mixed + ": track 1 is a data track: read its audio tracks one by one with --track\n"},
      {"--track 1 " + mixed, 1, "vantr-library: " + mixed + ": track 1 is a data track, not audio\n"},
      {"--track 3 " + mixed, 1, "vantr-library: " + mixed + " has no track 3\n"},
      {"--track x " + mixed, 2, "usage: vantr-library read [--dir DIR] [--track N] [SOURCE]\n"},
      {folder / "none.cue", 1, "vantr-library: " + (folder / "none.cue") + ": no such file\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments);
    const testsupport::CommandRun run = testsupport::RunCommand(Tool("read " + row.arguments + " 2>&1 >/dev/null"));
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.out, row.said);
  }
  const testsupport::CommandRun audio = testsupport::RunCommand(Tool("read --track 2 " + mixed + " 2>/dev/null"));
  EXPECT_EQ(audio.status, 0);
  EXPECT_TRUE(audio.out == std::string(2352 * 300, '\x02'));
}

TEST(VantrLibraryDisc, NamesTheFilesTheCatalogueAndTheSheetsText) {
  if (!ToolsInstalled()) GTEST_SKIP() << "sox, flac, wavpack and cdrdao are needed";
  ImageFolder folder;
  ASSERT_TRUE(folder.MakeSounds());
  folder.Write("disc.cue", kSheet);
  folder.Write("zeros.cue", "CATALOG 0000000000000\nFILE \"t1.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
  const auto disc = [&](const std::string& sheet) {
    const std::string home = "HOME='" + (folder / "") + "' XDG_CACHE_HOME='" + (folder / "cache") + "' ";
    const testsupport::CommandRun run =
        testsupport::RunCommand(home + Tool("disc --dir '" + (folder / "") + "' '" + (folder / sheet) + "'"));
    EXPECT_EQ(run.status, 0) << sheet;
    return nlohmann::json::parse(run.out, nullptr, false);
  };
  const nlohmann::json album = disc("disc.cue");
  ASSERT_FALSE(album.is_discarded());
  EXPECT_EQ(album["files"],
            nlohmann::json::parse("[{\"path\": \"" + (folder / "disc.wav") + "\", \"format\": \"wave\"}]"));
  EXPECT_EQ(album["catalog"], "0724384260927");
  EXPECT_EQ(album["cdtext"]["title"], "The Album");
  EXPECT_EQ(album["cdtext"]["performer"], "The Band");
  EXPECT_EQ(album["cdtext"]["tracks"][0]["title"], "Hidden");
  EXPECT_EQ(album["tracks"][0]["start"], 75);
  EXPECT_EQ(album["leadout"], 1126);
  EXPECT_TRUE(disc("zeros.cue")["catalog"].is_null());
  // What a copy of the image keeps: the catalogue number, the ISRCs and where each gap starts.
  std::string why;
  auto source = Open(folder / "disc.cue", why);
  ASSERT_NE(source, nullptr) << why;
  const win::mci::cdio::DiscDetails details = source->ReadDetails();
  EXPECT_EQ(details.catalog, "0724384260927");
  ASSERT_EQ(details.tracks.size(), 3u);
  EXPECT_EQ((std::vector<std::int32_t>{details.tracks[0].gapLsn, details.tracks[1].gapLsn, details.tracks[2].gapLsn}),
            (std::vector<std::int32_t>{0, 375, -1}));
  EXPECT_EQ(details.tracks[2].isrc, "USRC17607839");
}

}  // namespace
