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

TEST(TrackMetadata, TheReleaseBehindTheNamesAndItsCover) {
  ResetProgramState();
  names::ReleaseInfo release;
  release.release = "rel";
  release.medium = 2;
  release.albumArtist = "Ana & Bo";
  release.artists = {"a1", "a2"};
  release.recordings = {"r1", "r2"};  // a release that names fewer tracks than the disc has
  discNaming.release = release;
  discNaming.coverFile = "/home/u/.cache/vantor-cd/covers/rel-500.jpg";
  const bus::MprisTrack second = TrackMetadata(2);
  EXPECT_EQ(second.musicBrainzTrackId, "r2");
  EXPECT_EQ(second.musicBrainzAlbumId, "rel");
  EXPECT_EQ(second.musicBrainzArtistIds, (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(second.albumArtist, "Ana & Bo");
  EXPECT_EQ(second.discNumber, 2);
  EXPECT_EQ(second.artUrl, "file:///home/u/.cache/vantor-cd/covers/rel-500.jpg");
  EXPECT_EQ(TrackMetadata(3).musicBrainzTrackId, "");
  // Without a release, nothing of one.
  ResetProgramState();
  EXPECT_EQ(TrackMetadata(2).musicBrainzAlbumId, "");
  EXPECT_EQ(TrackMetadata(2).discNumber, 0);
  EXPECT_TRUE(TrackMetadata(2).artUrl.empty());
}

TEST(TrackMetadata, FileUrlsEscapeWhatAUrlMayNotHold) {
  EXPECT_EQ(FileUrl("/a/b-c_d.e~f/G1.jpg"), "file:///a/b-c_d.e~f/G1.jpg");
  EXPECT_EQ(FileUrl("/my covers/#1?%.jpg"), "file:///my%20covers/%231%3F%25.jpg");
  EXPECT_EQ(FileUrl("/caf\xC3\xA9"), "file:///caf%C3%A9");
}

TEST(TrackMetadata, NextAndPreviousCanGoWhereTheEngineWouldMove) {
  PlayOrder order{};
  order[0] = 3;
  order[1] = 1;
  order[2] = 2;
  const struct {
    const char* name;
    std::int16_t mode;
    std::int16_t programIndex;
    std::int32_t track;
    bool next;
    bool previous;
  } cases[] = {
      {"normal order, first track", 0, 0, 1, true, false},
      {"normal order, a middle track", 0, 0, 2, true, true},
      {"normal order, last track", 0, 0, 3, false, true},
      {"an order not started", 1, 0, 3, true, true},
      {"an order at its first entry", 1, 1, 3, true, false},
      {"an order at its last entry goes back to its first", 2, 3, 2, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CanStepTrack(+1, c.mode, c.programIndex, c.track, 3, order), c.next) << c.name;
    EXPECT_EQ(CanStepTrack(-1, c.mode, c.programIndex, c.track, 3, order), c.previous) << c.name;
  }
  EXPECT_FALSE(CanStepTrack(+1, 0, 0, 0, 0, order)) << "no disc";
}

}  // namespace
