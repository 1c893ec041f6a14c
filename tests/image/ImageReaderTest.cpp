// Cue sheets and FLAC files with their own cue sheet, made with the real
// tools: each opens with the disc's table of contents and plays exactly the
// samples the reference decoder gives.

#include <gtest/gtest.h>

#include "platform/dynload/SharedLibrary.h"
#include "tests/image/ImageFixture.h"

namespace {

using namespace imagetest;

// A piece of the expected audio: what `command` writes (raw little-endian
// samples), filled up to a whole sector when `pad`; or `silence` sectors.
struct Piece {
  const char* command = nullptr;
  bool pad = false;
  std::size_t silence = 0;
};

struct CueCase {
  const char* name;
  std::string make;   // shell commands that make the sheet's files from the test sounds
  std::string sheet;  // the text of disc.cue ("" when the source is disc.flac itself)
  std::vector<std::int32_t> starts;
  std::int32_t leadout;
  std::int32_t readFrom;  // the first sector of audio
  std::vector<Piece> audio;
  std::int32_t readTo = 0;  // the sector after the audio; 0: the lead-out
};

const char* const kThreeTracks =
    "TRACK 01 AUDIO\n  INDEX 01 00:00:00\nTRACK 02 AUDIO\n  INDEX 00 00:04:00\n  INDEX 01 00:05:00\n"
    "TRACK 03 AUDIO\n  INDEX 01 00:09:00\n";

std::string OneFile(const char* file) { return std::string(file) + "\n" + kThreeTracks; }

const std::vector<Piece> kWholeDisc = {{"sox disc.wav -t raw -", true, 0}};

TEST(CueImages, EachOpensWithItsTableAndPlaysTheReferenceDecodersBytes) {
  if (!ToolsInstalled()) GTEST_SKIP() << "sox, flac, wavpack and cdrdao are needed";
  const std::string wav = OneFile("FILE \"disc.wav\" WAVE");
  const std::string flacAsWave = OneFile("FILE \"disc.flac\" WAVE");
  const std::string aiff = OneFile("FILE \"disc.aiff\" AIFF");
  const std::string wavpack = OneFile("FILE \"disc.wv\" WAVE");
  const std::string motorola = OneFile("FILE \"disc.be\" MOTOROLA");
  const std::string riffAsBinary = OneFile("FILE \"disc.wav\" BINARY");
  const std::string crlfBom =
      "\xEF\xBB\xBF"
      "FILE disc.wav WAVE\r\nTRACK 01 AUDIO\r\n  INDEX 01 00:00:00\r\n";
  const std::vector<CueCase> cases = {
      {"one WAV for the disc", "", wav, {0, 375, 675}, 1126, 0, kWholeDisc},
      {"FLAC declared WAVE",
       "flac -s disc.wav",
       flacAsWave,
       {0, 375, 675},
       1126,
       0,
       {{"flac -s -d -c --force-raw-format --endian=little --sign=signed disc.flac", true, 0}}},
      {"AIFF", "sox disc.wav disc.aiff", aiff, {0, 375, 675}, 1126, 0, {{"sox disc.aiff -t raw -L -", true, 0}}},
      {"WavPack",
       "wavpack -q disc.wav -o disc.wv",
       wavpack,
       {0, 375, 675},
       1126,
       0,
       {{"wvunpack -q --raw disc.wv -o -", true, 0}}},
      {"MOTOROLA big-endian", "sox disc.wav -t raw -B disc.be", motorola, {0, 375, 675}, 1126, 0, kWholeDisc},
      {"a RIFF file declared BINARY", "", riffAsBinary, {0, 375, 675}, 1126, 0, kWholeDisc},
      {"unquoted name, CRLF, byte-order mark", "", crlfBom, {0}, 1126, 0, kWholeDisc},
      {"one file a track, INDEX 00 in the track before",
       "",
       "FILE \"t1.wav\" WAVE\nTRACK 01 AUDIO\n  INDEX 01 00:00:00\nTRACK 02 AUDIO\n  INDEX 00 00:04:00\n"
       "FILE \"t2.wav\" WAVE\n  INDEX 01 00:00:00\n",
       {0, 375},
       751,
       0,
       {{"sox t1.wav -t raw -", false, 0}, {"sox t2.wav -t raw -", true, 0}}},
      {"hidden track, PREGAP and POSTGAP, a Windows path in other case",
       "",
       "FILE \"C:\\Rips\\DISC.WAV\" WAVE\nTRACK 01 AUDIO\n  INDEX 00 00:00:00\n  INDEX 01 00:02:00\n"
       "TRACK 02 AUDIO\n  PREGAP 00:01:00\n  INDEX 01 00:07:00\n  POSTGAP 00:00:50\n",
       {150, 600},
       1251,
       0,
       {{"sox disc.wav -t raw - trim 0s 308700s", false, 0},
        {nullptr, false, 75},
        {"sox disc.wav -t raw - trim 308700s", true, 0},
        {nullptr, false, 50}}},
      {"a data track before the audio",
       "head -c 705600 /dev/urandom > data.bin",
       "FILE \"data.bin\" BINARY\nTRACK 01 MODE1/2352\n  INDEX 01 00:00:00\nFILE \"disc.wav\" WAVE\n"
       "TRACK 02 AUDIO\n  INDEX 01 00:00:00\n",
       {0, 300},
       1426,
       300,
       kWholeDisc},
      {"an enhanced disc: data in a second session",
       "head -c 705600 /dev/urandom > data.bin",
       OneFile("FILE \"disc.wav\" WAVE") + "REM SESSION 02\nFILE \"data.bin\" BINARY\nTRACK 04 MODE1/2352\n"
                                           "  INDEX 01 00:00:00\n",
       {0, 375, 675, 12526},
       12826,
       0,
       kWholeDisc,
       1126},
      {"FLAC with its own CUESHEET block",
       "cat > sheet.cue <<'X'\nFILE \"disc.flac\" FLAC\n" + std::string(kThreeTracks) +
           "X\nflac -s --cuesheet=sheet.cue disc.wav -o disc.flac",
       "",
       {0, 375, 675},
       1126,
       0,
       kWholeDisc},
      {"FLAC with a CUESHEET tag",
       "cat > sheet.cue <<'X'\nFILE \"other.wav\" WAVE\n" + std::string(kThreeTracks) +
           "X\nflac -s disc.wav -o disc.flac && metaflac --set-tag-from-file=CUESHEET=sheet.cue disc.flac",
       "",
       {0, 375, 675},
       1126,
       0,
       kWholeDisc},
  };
  for (const CueCase& row : cases) {
    SCOPED_TRACE(row.name);
    ImageFolder folder;
    ASSERT_TRUE(folder.MakeSounds());
    ASSERT_TRUE(folder.Run(row.make.empty() ? "true" : row.make));
    const bool flacSource = row.sheet.empty();
    if (!flacSource) folder.Write("disc.cue", row.sheet);
    std::string why;
    auto disc = Open(folder / (flacSource ? "disc.flac" : "disc.cue"), why);
    ASSERT_NE(disc, nullptr) << why;
    auto identity = disc->ReadIdentity();
    ASSERT_TRUE(identity);
    EXPECT_EQ(Starts(*identity), row.starts);
    EXPECT_EQ(identity->leadoutSector, row.leadout);
    Bytes expected;
    for (const Piece& piece : row.audio) {
      expected += piece.command == nullptr ? Silence(piece.silence)
                  : piece.pad              ? Padded(folder.Output(piece.command))
                                           : folder.Output(piece.command);
    }
    const Bytes actual = ReadSectors(*disc, row.readFrom, row.readTo != 0 ? row.readTo : row.leadout);
    auto layout = disc->ReadLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->firstLsn + static_cast<std::int32_t>(layout->contents.PlayEnd()),
              row.readTo != 0 ? row.readTo : row.leadout)
        << "the player plays to the end of the audio";
    EXPECT_TRUE(actual == expected) << FirstDifference(actual, expected);
  }
}

// The libraries of the audio files are taken only when an image needs one.
TEST(ImageLibraries, AreLoadedByTheFirstImageThatNeedsThem) {
  if (!ToolsInstalled()) GTEST_SKIP() << "sox, flac, wavpack and cdrdao are needed";
  ImageFolder folder;
  ASSERT_TRUE(folder.MakeSounds());
  ASSERT_TRUE(folder.Run("sox disc.wav -t raw disc.bin"));
  folder.Write("raw.cue", "FILE \"disc.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
  folder.Write("wav.cue", "FILE \"disc.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
  // libsndfile brings libFLAC with it, for its own FLAC reading.
  const auto mapped = [] {
    return std::vector<bool>{dynload::IsMapped("libsndfile.so"), dynload::IsMapped("libFLAC.so"),
                             dynload::IsMapped("libwavpack.so")};
  };
  if (mapped() != std::vector<bool>{false, false, false}) {
    GTEST_SKIP() << "an image of an earlier test in this process loaded them (ctest runs each test alone)";
  }
  std::string why;
  ASSERT_TRUE(Open(folder / "raw.cue", why)) << why;
  EXPECT_EQ(mapped(), (std::vector<bool>{false, false, false}));
  ASSERT_TRUE(Open(folder / "wav.cue", why)) << why;
  EXPECT_EQ(mapped(), (std::vector<bool>{true, true, false}));
}

// What cannot be played is refused with its reason, and never plays as noise;
// a tail that is only short plays as silence, with one warning.
struct BadCase {
  const char* name;
  const char* make;
  const char* source;
  const char* why;  // empty: it opens, with `warning` on standard error
  const char* warning;
};

TEST(BadImages, AreRefusedWithTheirReasonOrOpenWithTheirShortTailSilent) {
  if (!ToolsInstalled()) GTEST_SKIP() << "sox, flac, wavpack and cdrdao are needed";
  const BadCase cases[] = {
      {"a missing audio file", "printf 'FILE \"gone.wav\" WAVE\\nTRACK 01 AUDIO\\nINDEX 01 00:00:00\\n' > d.cue",
       "d.cue", "gone.wav: no such file", ""},
      {"a sheet that does not parse", "printf 'FILE \"t1.wav\" WAVE\\nTRACK 01 AUDIO\\nINDEX 01 00:00\\n' > d.cue",
       "d.cue", "line 3: expected INDEX nn mm:ss:ff", ""},
      {"a track without INDEX 01",
       "printf 'FILE \"t1.wav\" WAVE\\nTRACK 01 AUDIO\\nINDEX 01 00:00:00\\nTRACK 02 AUDIO\\n' > d.cue", "d.cue",
       "line 4: expected INDEX 01 in the track of this line", ""},
      {"not CD audio",
       "sox -n -r 48000 -b 24 -c 2 hi.wav synth 5 sine 300 && "
       "printf 'FILE \"hi.wav\" WAVE\\nTRACK 01 AUDIO\\nINDEX 01 00:00:00\\n' > d.cue",
       "d.cue", "hi.wav: it is not CD audio: 48,000 Hz, 24-bit, 2 channels", ""},
      {"MP3",
       "printf 'ID3\\3\\0' > a.mp3 && printf 'FILE \"a.mp3\" MP3\\nTRACK 01 AUDIO\\nINDEX 01 00:00:00\\n' > d.cue",
       "d.cue", "a.mp3: it is MP3, a lossy format, not CD audio", ""},
      {"a track past the end of its file",
       "printf 'FILE \"t1.wav\" WAVE\\nTRACK 01 AUDIO\\nINDEX 01 00:00:00\\nTRACK 02 AUDIO\\nINDEX 01 00:09:00\\n' > "
       "d.cue",
       "d.cue", "line 5: the INDEX lies past the end of t1.wav", ""},
      {"a .toc length past its file's end", "printf 'CD_DA\\nTRACK AUDIO\\nFILE \"t1.wav\" 0 00:08:00\\n' > d.toc",
       "d.toc", "", "t1.wav ends before the length that the .toc gives it: the rest of track 1 plays as silence"},
      {"a FLAC file cut short",
       "printf 'FILE \"x\" FLAC\\nTRACK 01 AUDIO\\nINDEX 01 00:00:00\\n' > s.cue && "
       "flac -s --cuesheet=s.cue disc.wav -o whole.flac && head -c $(( $(stat -c %s whole.flac) / 2 )) whole.flac > "
       "disc.flac",
       "disc.flac", "", "disc.flac: it is cut short: its end plays as silence"},
  };
  for (const BadCase& row : cases) {
    SCOPED_TRACE(row.name);
    ImageFolder folder;
    ASSERT_TRUE(folder.MakeSounds());
    ASSERT_TRUE(folder.Run(row.make));
    std::string why;
    testing::internal::CaptureStderr();
    auto disc = Open(folder / row.source, why);
    const std::string said = testing::internal::GetCapturedStderr();
    if (*row.why != '\0') {
      EXPECT_EQ(disc, nullptr);
      EXPECT_EQ(why, row.why);
      EXPECT_EQ(said, "");
      continue;
    }
    ASSERT_NE(disc, nullptr) << why;
    EXPECT_EQ(said, "vantr: disc image " + (folder / row.source) + ": " + row.warning + "\n");
    auto layout = disc->ReadLayout();
    ASSERT_TRUE(layout);
    const auto end = static_cast<std::int32_t>(layout->contents.PlayEnd());
    const Bytes tail = ReadSectors(*disc, end - 1, end);
    EXPECT_TRUE(tail == Silence(1)) << FirstDifference(tail, Silence(1));
  }
}

}  // namespace
