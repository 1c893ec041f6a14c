#include "window/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "tests/support/TempDirectory.h"
#include "window/Volume.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

TEST(Settings, AFirstRunReadsTheDefaults) {
  TempDirectory dir;
  const Settings settings = ReadSettings(dir / "vantr.ini");
  EXPECT_EQ(settings.gamma, 1.0);
  EXPECT_EQ(settings.onTop, 0);
  EXPECT_EQ(settings.autoPlay, 0);
  EXPECT_EQ(settings.timeMode, 0);
  EXPECT_EQ(settings.trackMode, 0);
  EXPECT_EQ(settings.openX, 30);
  EXPECT_EQ(settings.openY, 30);
}

TEST(Settings, EachKeyConvertsByItsOwnRule) {
  struct Case {
    const char* line;
    double gamma;
    int onTop;
    int timeMode;
    int trackMode;
    int openX;
  };
  const Case cases[] = {
      {"Gamma=0.8", 0.8, 0, 0, 0, 30},
      {"Gamma=abc", 1.0, 0, 0, 0, 30},
      {"Gamma=", 1.0, 0, 0, 0, 30},
      {"Gamma=-2.5e1", -25.0, 0, 0, 0, 30},
      {"Gamma=1.2.3", 1.0, 0, 0, 0, 30},
      {"OnTop=1", 1.0, 1, 0, 0, 30},
      {"OnTop=01", 1.0, 0, 0, 0, 30},
      {"OnTop=yes", 1.0, 0, 0, 0, 30},
      {"OnTop=true", 1.0, 0, 0, 0, 30},
      {"TimeMode=258", 1.0, 0, 2, 0, 30},
      {"TimeMode=$FF", 1.0, 0, 255, 0, 30},
      {"TimeMode=7x", 1.0, 0, 0, 0, 30},
      {"TimeMode=4294967296", 1.0, 0, 0, 0, 30},
      {"TrackMode=-1", 1.0, 0, 0, -1, 30},
      {"TrackMode=65538", 1.0, 0, 0, 2, 30},
      {"TrackMode=-$10", 1.0, 0, 0, -16, 30},
      {"TrackMode=+-1", 1.0, 0, 0, 0, 30},
      {"TrackMode=0x10", 1.0, 0, 0, 0, 30},
      {"TrackMode=12345678901234567890123", 1.0, 0, 0, 0, 30},
      {"TrackMode=00000000000000000002", 1.0, 0, 0, 0, 30},  // cut to 19 characters: 0
      {"OpenX=-25", 1.0, 0, 0, 0, -25},
      {"OpenX=65511", 1.0, 0, 0, 0, -25},
      {"OpenX=12px", 1.0, 0, 0, 0, 12},
      {"OpenX=px", 1.0, 0, 0, 0, 0},
  };
  TempDirectory dir;
  for (const Case& c : cases) {
    WriteBytes(dir / "vantr.ini", std::string("[General]\n") + c.line + "\n");
    const Settings settings = ReadSettings(dir / "vantr.ini");
    EXPECT_DOUBLE_EQ(settings.gamma, c.gamma) << c.line;
    EXPECT_EQ(settings.onTop, c.onTop) << c.line;
    EXPECT_EQ(settings.timeMode, c.timeMode) << c.line;
    EXPECT_EQ(settings.trackMode, c.trackMode) << c.line;
    EXPECT_EQ(settings.openX, c.openX) << c.line;
  }
}

TEST(Settings, TheNineteenCharacterCutKeepsALongNumber) {
  TempDirectory dir;
  WriteBytes(dir / "vantr.ini", "[General]\nTimeMode=0000000000000000003\nGamma=0.50000000000000000009\n");
  const Settings settings = ReadSettings(dir / "vantr.ini");
  EXPECT_EQ(settings.timeMode, 3);
  EXPECT_DOUBLE_EQ(settings.gamma, 0.5);
}

TEST(Settings, TheShutdownWriteKeepsEveryOtherKey) {
  TempDirectory dir;
  const std::string path = dir / "vantr.ini";
  WriteBytes(path, "[General]\r\nGamma=0.8\r\nWelcomed=1\r\nTimeMode=7\r\nMine=kept\r\n\r\n[Else]\r\nOnTop=1\r\n");
  Settings settings = ReadSettings(path);
  settings.trackMode = -1;
  settings.onTop = 1;
  WriteSettings(settings, win::RECT{-25, 40, 231, 200}, path);
  EXPECT_EQ(ReadBytes(path),
            "[General]\r\nGamma=0.8\r\nWelcomed=1\r\nTimeMode=7\r\nMine=kept\r\nAutoPlay=0\r\nOnTop=1\r\n"
            "TrackMode=-1\r\nOpenX=-25\r\nOpenY=40\r\n\r\n[Else]\r\nOnTop=1\r\n");
  const Settings back = ReadSettings(path);
  EXPECT_DOUBLE_EQ(back.gamma, 0.8);
  EXPECT_EQ(back.timeMode, 7);
  EXPECT_EQ(back.trackMode, -1);
  EXPECT_EQ(back.onTop, 1);
  EXPECT_EQ(back.openX, -25);
  EXPECT_EQ(back.openY, 40);
}

TEST(Settings, TheTimeModeIsWrittenUnsigned) {
  TempDirectory dir;
  Settings settings;
  settings.timeMode = 255;
  settings.trackMode = -32768;
  WriteSettings(settings, win::RECT{}, dir / "vantr.ini");
  EXPECT_EQ(ReadBytes(dir / "vantr.ini"),
            "[General]\nAutoPlay=0\nOnTop=0\nTimeMode=255\nTrackMode=-32768\nOpenX=0\nOpenY=0\n");
}

}  // namespace

namespace {

TEST(VolumeSetting, ReadTakenToTheRangeAndWrittenShort) {
  const struct {
    const char* stored;
    double read;
  } reads[] = {
      {"0.5", 0.5}, {"1", 1.0}, {"0", 0.0}, {"7", 1.0}, {"-2", 0.0}, {"loud", 1.0}, {"", 1.0}, {"0.25x", 1.0},
  };
  const testsupport::TempDirectory temporary;
  const std::string path = temporary / "vantr.ini";
  for (const auto& c : reads) {
    std::ofstream(path) << "[Playback]\nVolume=" << c.stored << "\n";
    EXPECT_EQ(ReadVolume(path), c.read) << c.stored;
  }
  std::remove(path.c_str());
  EXPECT_EQ(ReadVolume(path), 1.0) << "no file";
  WriteVolume(0.5, path);
  EXPECT_EQ(ReadVolume(path), 0.5);
  std::remove(path.c_str());

  const struct {
    double gain;
    const char* text;
  } texts[] = {{0.5, "0.5"}, {1.0, "1"}, {0.0, "0"}, {1.0 / 3, "0.333"}, {0.25, "0.25"}, {2.0, "1"}, {-1.0, "0"}};
  for (const auto& c : texts) EXPECT_EQ(VolumeText(c.gain), c.text) << c.gain;
  EXPECT_EQ(ClampVolume(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

}  // namespace
