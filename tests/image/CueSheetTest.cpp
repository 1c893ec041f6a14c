// A cue sheet's text as people's files have it, and the names of its files as
// their makers meant them.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/mci/drivers/image/AudioDecoders.h"
#include "platform/mci/drivers/image/CueSheet.h"
#include "platform/mci/drivers/image/FileNames.h"
#include "platform/mci/drivers/image/SheetText.h"
#include "tests/image/ImageFixture.h"

namespace {

using namespace win::mci::image;

TEST(CueSheetText, EveryFieldIsKeptAsTheSheetSaysIt) {
  const std::string text = CueSheetText(
      "REM GENRE Rock\r\nREM DATE 1999\r\nREM COMMENT \"ExactAudioCopy v1.0\"\r\nREM DISCID 8A0B2C0D\r\n"
      "CATALOG 0724384260927\r\nPERFORMER \"Caf\xE9 Band\"\r\nTITLE Unquoted Title\r\nSONGWRITER \"Writer\"\r\n"
      "FILE Some File.wav WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"First\"\r\n    PERFORMER \"Solo\"\r\n"
      "    SONGWRITER \"W1\"\r\n    FLAGS DCP PRE 4CH\r\n    ISRC USRC17607839\r\n    INDEX 01 00:00:00\r\n");
  SheetError error;
  std::optional<CueSheet> sheet = ParseCueSheet(text, error);
  ASSERT_TRUE(sheet) << ErrorText(error);
  EXPECT_EQ(sheet->remarks,
            (std::map<std::string, std::string>{
                {"COMMENT", "ExactAudioCopy v1.0"}, {"DATE", "1999"}, {"DISCID", "8A0B2C0D"}, {"GENRE", "Rock"}}));
  EXPECT_EQ(sheet->catalog, "0724384260927");
  EXPECT_EQ(sheet->performer, "Caf\xC3\xA9 Band") << "Windows-1252 is read as such";
  EXPECT_EQ(sheet->title, "Unquoted Title");
  EXPECT_EQ(sheet->songwriter, "Writer");
  ASSERT_EQ(sheet->files.size(), 1u);
  EXPECT_EQ(sheet->files[0].name, "Some File.wav");
  EXPECT_EQ(sheet->files[0].type, "WAVE");
  ASSERT_EQ(sheet->tracks.size(), 1u);
  const CueTrack& track = sheet->tracks[0];
  EXPECT_EQ(track.title, "First");
  EXPECT_EQ(track.performer, "Solo");
  EXPECT_EQ(track.songwriter, "W1");
  EXPECT_TRUE(track.preEmphasis && track.copyPermitted && track.fourChannel);
  EXPECT_EQ(track.isrc, "USRC17607839");
  EXPECT_EQ(CueSheetText("\xEF\xBB\xBFTITLE \"\xC3\xA9\""), "TITLE \"\xC3\xA9\"") << "UTF-8 stays, its mark goes";
  EXPECT_EQ(CueSheetText(std::string("\xFF\xFEO\0\xE9\0\x3D\xD8\x00\xDE", 10)), "O\xC3\xA9\xF0\x9F\x98\x80")
      << "UTF-16 with its mark";
  EXPECT_EQ(CueSheetText(std::string("\xFE\xFF\0O\0\xE9", 6)), "O\xC3\xA9");
}

TEST(CueSheetText, ASheetThatDoesNotParseSaysWhereAndWhatWasExpected) {
  struct Row {
    const char* text;
    int line;
    const char* expected;
  };
  const Row rows[] = {
      {"", 1, "a TRACK"},
      {"TRACK 01 AUDIO\n", 1, "a FILE line before the first TRACK"},
      {"FILE \"a.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:61:00\n", 3, "INDEX nn mm:ss:ff"},
      {"FILE \"a.wav\" WAVE\nTRACK 02 AUDIO\nINDEX 01 0:0:0\nTRACK 02 AUDIO\n", 4,
       "TRACK nn, numbered upwards from 01 to 99"},
      {"FILE \"a.wav\" WAVE\nTRACK 01 MODE3/2352\n", 2, "a track type (AUDIO, MODE1/2352, ...)"},
      {"FILE \"a.wav\"\n", 1, "FILE \"name\" and its type (BINARY, WAVE, ...)"},
      {"FILE \"a.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 02 00:00:00\n", 3, "INDEX numbers going up, from 00 or 01"},
      {"FILE \"a.wav\" WAVE\nTRACK 01 AUDIO\nFLAGS LOUD\n", 3, "FLAGS of DCP, 4CH, PRE or SCMS"},
      {"CATALOG 12345\n", 1, "CATALOG and 13 digits"},
      {"FILE \"a.wav\" WAVE\n\nTRACK 01 AUDIO\nPREGAP 2\n", 4, "PREGAP mm:ss:ff"},
      {"FILE \"a.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nPLAY\n", 4,
       "a cue sheet command (FILE, TRACK, INDEX, TITLE, ...)"},
  };
  for (const Row& row : rows) {
    SheetError error;
    EXPECT_FALSE(ParseCueSheet(row.text, error)) << row.text;
    EXPECT_EQ(error.line, row.line) << row.text;
    EXPECT_EQ(error.expected, row.expected) << row.text;
  }
}

TEST(AudioFiles, AreTakenByWhatTheyHoldWhateverTheSheetCallsThem) {
  struct Row {
    std::string head;
    const char* typeWord;
    AudioKind kind;
    const char* refusal;
  };
  const Row rows[] = {
      {std::string("RIFF\x24\0\0\0WAVEfmt ", 16), "BINARY", AudioKind::Wave, ""},
      {std::string("FORM\0\0\0\0AIFF", 12), "WAVE", AudioKind::Aiff, ""},
      {"fLaC\0\0\0\x22", "WAVE", AudioKind::Flac, ""},
      {"wvpk", "WAVE", AudioKind::WavPack, ""},
      {std::string("OggS", 4) + std::string(24, '\0') +
           "\x7F"
           "FLAC",
       "FLAC", AudioKind::OggFlac, ""},
      {std::string("OggS", 4) + std::string(24, '\0') + "\x01vorbis", "WAVE", AudioKind::Refused,
       "it is Ogg Vorbis, a lossy format, not CD audio"},
      {"ID3\x03", "WAVE", AudioKind::Refused, "it is MP3, a lossy format, not CD audio"},
      {"\xFF\xFB\x90\x64", "MP3", AudioKind::Refused, "it is MP3, a lossy format, not CD audio"},
      {"\xFF\xFB\x90\x64", "BINARY", AudioKind::Raw, ""},  // samples that only look like a frame header
      {"\xFF\xFB\x90\x64", "", AudioKind::Raw, ""},        // a .toc's raw file
      {std::string("\0\0\0\x20"
                   "ftypM4A ",
                   12),
       "WAVE", AudioKind::Refused, "it is an MP4 file (AAC or ALAC), which the player does not read"},
      {"\x01\x02\x03\x04", "MOTOROLA", AudioKind::Raw, ""},
  };
  for (const Row& row : rows) {
    const AudioProbe probe = ProbeAudio(row.head, row.typeWord);
    EXPECT_EQ(probe.kind, row.kind) << row.head;
    EXPECT_EQ(probe.refusal, row.refusal) << row.head;
  }
}

TEST(CueFileNames, AreFoundAsTheSheetsMakerMeantThem) {
  imagetest::ImageFolder folder;
  const std::string root = folder / "";
  std::filesystem::create_directories(folder / "Disc One");
  folder.Write("Disc One/Track 01.wav", "x");
  folder.Write("album.flac", "x");
  struct Row {
    const char* name;
    const char* found;  // under the folder; nullptr: not found
  };
  const Row rows[] = {
      {"album.flac", "album.flac"},
      {"ALBUM.FLAC", "album.flac"},
      {"Disc One\\Track 01.wav", "Disc One/Track 01.wav"},
      {"disc one/TRACK 01.WAV", "Disc One/Track 01.wav"},
      {"C:\\Music\\Rips\\album.flac", "album.flac"},
      {"\\\\server\\share\\album.flac", "album.flac"},
      {"/nowhere/album.flac", "album.flac"},
      {"missing.wav", nullptr},
  };
  for (const Row& row : rows) {
    std::optional<std::string> found = FindSheetFile(root, row.name);
    if (row.found == nullptr) {
      EXPECT_FALSE(found) << row.name;
      continue;
    }
    ASSERT_TRUE(found) << row.name;
    EXPECT_EQ(std::filesystem::path(*found).lexically_normal(), std::filesystem::path(root + row.found)) << row.name;
  }
}

}  // namespace
