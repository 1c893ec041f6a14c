#include "rip/CopyLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(CopyLayout, FileNamesHoldOnlyWhatEveryFileSystemTakes) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"separators and reserved characters", "AC/DC: Who? <Live> \"x\" a|b\\c*", "AC_DC_ Who_ _Live_ _x_ a_b_c_"},
      {"control characters", std::string("a\tb\nc\x7f"), "a_b_c_"},
      {"a leading dot would hide the file", "..and more", "_.and more"},
      {"trailing dots and spaces go", "Title. . ", "Title"},
      {"nothing left", " . ", "EMPTY"},
      {"UTF-8 is kept", "Sigur Rós – Ágætis byrjun", "Sigur Rós – Ágætis byrjun"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rip::SafeFileName(c.in, "EMPTY"), c.out);
  }
  // A long name is cut between characters, never inside one.
  std::string longName;
  for (int i = 0; i < 100; ++i) longName += "é";
  const std::string cut = rip::SafeFileName("x" + longName, "EMPTY");
  EXPECT_LE(cut.size(), 180U);
  EXPECT_EQ(cut.size() % 2, 1U);
}

TEST(CopyLayout, TagsCarryTheReleaseAsTaggersWriteThem) {
  names::DiscNames found;
  found.title = "Various / Mix";
  found.tracks = {"Alpha / One", "Two"};
  names::ReleaseInfo release;
  release.release = "rel-id";
  release.releaseGroup = "group-id";
  release.medium = 2;
  release.mediumCount = 3;
  release.albumArtist = "Various Artists";
  release.artists = {"artist-id"};
  release.recordings = {"rec-1", "rec-2"};
  release.trackIds = {"trk-1", "trk-2"};
  found.release = release;
  rip::CopyNames names = rip::CopyNamesOf(found, 2);
  names.cddbDiscId = "0d001503";
  names.musicbrainzDiscId = "disc-id";
  rip::SourceDisc disc;
  disc.tracks = {{1, 0, 100, -1, "USXYZ2400001", false}, {2, 100, 100, -1, "", false}};
  const auto tags = rip::TrackTags(names, disc, 1);
  const auto has = [&tags](const std::string& name, const std::string& value) {
    return std::find(tags.begin(), tags.end(), std::pair(name, value)) != tags.end();
  };
  EXPECT_TRUE(has("TITLE", "Two"));
  EXPECT_TRUE(has("ARTIST", "Various"));
  EXPECT_TRUE(has("ALBUM", "Mix"));
  EXPECT_TRUE(has("ALBUMARTIST", "Various Artists"));
  EXPECT_TRUE(has("TRACKNUMBER", "2"));
  EXPECT_TRUE(has("TRACKTOTAL", "2"));
  EXPECT_TRUE(has("DISCNUMBER", "2"));
  EXPECT_TRUE(has("MUSICBRAINZ_ALBUMID", "rel-id"));
  EXPECT_TRUE(has("MUSICBRAINZ_TRACKID", "rec-2"));
  EXPECT_TRUE(has("MUSICBRAINZ_RELEASETRACKID", "trk-2"));
  EXPECT_TRUE(has("MUSICBRAINZ_ARTISTID", "artist-id"));
  EXPECT_TRUE(has("MUSICBRAINZ_DISCID", "disc-id"));
  EXPECT_TRUE(has("CDDB_DISCID", "0d001503"));
  EXPECT_FALSE(std::any_of(tags.begin(), tags.end(), [](const auto& tag) { return tag.first == "ISRC"; }));
  const auto first = rip::TrackTags(names, disc, 0);
  EXPECT_NE(std::find(first.begin(), first.end(), std::pair<std::string, std::string>("ARTIST", "Alpha")), first.end());
  EXPECT_NE(std::find(first.begin(), first.end(), std::pair<std::string, std::string>("ISRC", "USXYZ2400001")),
            first.end());
}

// A silent hidden track gives no file: track 1's file starts at INDEX 01 and
// the cue sheet keeps the disc's table with a PREGAP.
TEST(CopyLayout, SilentHiddenTrackBecomesAPregap) {
  rip::SourceDisc disc;
  disc.tracks = {{1, 150, 300, 0, "", false}, {2, 450, 300, -1, "", true}};
  const rip::CopyNames names = rip::CopyNamesOf(std::nullopt, 2);
  EXPECT_FALSE(rip::HiddenTrackKept(disc, true));
  EXPECT_TRUE(rip::HiddenTrackKept(disc, false));
  const std::string cue = rip::TrackFilesCueSheet(disc, names, {"01 - Track 01.flac", "02 - Track 02.flac"}, "");
  EXPECT_EQ(cue,
            "FILE \"01 - Track 01.flac\" WAVE\n"
            "  TRACK 01 AUDIO\n"
            "    PREGAP 00:02:00\n"
            "    INDEX 01 00:00:00\n"
            "FILE \"02 - Track 02.flac\" WAVE\n"
            "  TRACK 02 AUDIO\n"
            "    FLAGS PRE\n"
            "    INDEX 01 00:00:00\n");
  EXPECT_EQ(rip::FolderName(names), "Unknown disc");
}

}  // namespace
