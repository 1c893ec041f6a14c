#include <gtest/gtest.h>

#include <cstring>

#include "library/DiscRecord.h"
#include "state/ProgramState.h"
#include "window/DesktopLink.h"

namespace {

void Name(char* field, const char* text) { std::strcpy(field, text); }

TEST(TrackMetadata, NamesFromTheRecord) {
  struct Case {
    const char* name;
    const char* title;
    const char* track;
    const char* expectedTitle;
    const char* album;
    const char* artist;
  };
  const Case cases[] = {
      {"artist and album", "Some Band / First Album", "Intro", "Intro", "First Album", "Some Band"},
      {"a title without the split", "Greatest", "", "Track 2", "Greatest", ""},
      {"only the first split counts", "A / B / C", "x", "x", "B / C", "A"},
      {"Windows-1252 becomes UTF-8", "Caf\xE9", "\x93Hi\x94", "\xE2\x80\x9CHi\xE2\x80\x9D", "Caf\xC3\xA9", ""},
      {"no names at all", "", "", "Track 2", "", ""},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    Name(currentRecord.title.data(), c.title);
    Name(currentRecord.trackNames[1].data(), c.track);
    const bus::MprisTrack metadata = TrackMetadata(2);
    EXPECT_EQ(metadata.title, c.expectedTitle) << c.name;
    EXPECT_EQ(metadata.album, c.album) << c.name;
    EXPECT_EQ(metadata.artist, c.artist) << c.name;
    EXPECT_EQ(metadata.trackNumber, 2) << c.name;
    EXPECT_EQ(metadata.url, "cdda://2") << c.name;
  }
  ResetProgramState();
}

}  // namespace
