// The readers of what the web services answer, and the answer put into the
// disc's record.
#include <gtest/gtest.h>

#include "names/Gnudb.h"
#include "names/MusicBrainz.h"
#include "names/RecordNames.h"

namespace {

constexpr const char* kDiscId = "KTV2L6kgTp6FfQgKSjmSJoEZWq8-";

// A release of two media, the disc on the second; track 2 is by a guest.
constexpr const char* kAnswer = R"({"id":"KTV2L6kgTp6FfQgKSjmSJoEZWq8-","releases":[
  {"title":"Night Songs","artist-credit":[{"name":"Ana","joinphrase":" & "},{"name":"Bo","joinphrase":""}],
   "media":[
    {"position":1,"discs":[{"id":"other"}],"tracks":[{"title":"Wrong"},{"title":"Wrong"},{"title":"Wrong"}]},
    {"position":2,"discs":[{"id":"KTV2L6kgTp6FfQgKSjmSJoEZWq8-"}],"tracks":[
      {"title":"Opening","artist-credit":[{"name":"Ana","joinphrase":" & "},{"name":"Bo"}]},
      {"title":"Middle","artist-credit":[{"name":"Guest"}]},
      {"title":"","recording":{"title":"Closing"}}]}]}]})";

TEST(MusicBrainzAnswer, NamesTheMediumThatHoldsTheDisc) {
  const std::optional<names::DiscNames> found = names::ReadMusicBrainzAnswer(kAnswer, kDiscId, 3);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->title, "Ana & Bo / Night Songs");
  EXPECT_EQ(found->tracks, (std::vector<std::string>{"Opening", "Guest / Middle", "Closing"}));
}

TEST(MusicBrainzAnswer, ByTheTableTakesTheFirstMediumOfAsManyTracks) {
  const char* fuzzy = R"({"release-count":1,"releases":[{"title":"T","artist-credit":[{"name":"A"}],
    "media":[{"tracks":[{"title":"one"}]},{"tracks":[{"title":"x"},{"title":"y"}]}]}]})";
  const std::optional<names::DiscNames> found = names::ReadMusicBrainzAnswer(fuzzy, kDiscId, 2);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->title, "A / T");
  EXPECT_EQ(found->tracks, (std::vector<std::string>{"x", "y"}));
}

TEST(MusicBrainzAnswer, GivesNothingForWhatDoesNotFit) {
  const struct {
    const char* name;
    const char* json;
  } cases[] = {
      {"not JSON", "{\"releases\":["},
      {"not an object", "[1,2]"},
      {"no releases", "{\"id\":\"x\"}"},
      {"releases of the wrong type", R"({"releases":{"a":1}})"},
      {"no medium of the disc or its size", R"({"releases":[{"media":[{"tracks":[{"title":"a"}]}]}]})"},
      {"fields of the wrong types", R"({"releases":[{"title":5,"media":[{"discs":7,"tracks":[1,2,3]}]}]})"},
      {"a medium that names nothing", R"({"releases":[{"media":[{"tracks":[{},{},{}]}]}]})"},
      {"names only past the disc's own tracks",
       R"({"releases":[{"media":[{"discs":[{"id":"KTV2L6kgTp6FfQgKSjmSJoEZWq8-"}],"tracks":[{},{},{},{"title":"x"}]}]}]})"},
  };
  for (const auto& c : cases) EXPECT_FALSE(names::ReadMusicBrainzAnswer(c.json, kDiscId, 3)) << c.name;
}

TEST(CddbAnswers, QueryAnswersGiveTheFirstMatch) {
  const struct {
    const char* answer;
    const char* category;  // nullptr: no match
  } cases[] = {
      {"200 rock 15023a03 Ana / Night Songs\r\n", "rock"},
      {"210 Found exact matches, list follows\r\nfolk 15023a03 A / B\r\nrock 15023a03 C / D\r\n.\r\n", "folk"},
      {"211 Found inexact matches, list follows\r\nmisc 15023a04 A / B\r\n.\r\n", "misc"},
      {"202 No match for disc ID 15023a03.\r\n", nullptr},
      {"403 Database entry is corrupt.\r\n", nullptr},
      {"210 Found exact matches\r\n.\r\n", nullptr},
      {"200 ro&ck 15023a03 bad category\r\n", nullptr},
      {"200 ../x 15023a03 a path\r\n", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<names::CddbMatch> match = names::ReadCddbQueryAnswer(c.answer);
    EXPECT_EQ(match.has_value(), c.category != nullptr) << c.answer;
    if (match && c.category != nullptr) {
      EXPECT_EQ(match->category, c.category) << c.answer;
    }
  }
}

TEST(CddbAnswers, ReadAnswersGiveTheEntryOnlyWhenWhole) {
  EXPECT_EQ(names::ReadCddbReadAnswer("210 rock 15023a03\r\n# xmcd\r\nDISCID=15023a03\r\n.\r\n"),
            "# xmcd\nDISCID=15023a03\n");
  EXPECT_FALSE(names::ReadCddbReadAnswer("210 rock 15023a03\r\n# xmcd\r\nDISCID=1"));
  EXPECT_FALSE(names::ReadCddbReadAnswer("401 rock 15023a03 No such CD entry in database.\r\n"));
}

TEST(RecordNames, AreWindows1252CutToTheRecordsLengths) {
  DiscRecord record;
  record.trackCount = 3;
  record.playOrder[0] = 3;
  names::DiscNames found;
  found.title = std::string(300, 'T');
  found.tracks = {"Björk — «Jóga»", "日本の歌", std::string(60, 'n')};
  names::PutNames(found, record);
  EXPECT_EQ(std::string(record.title.data()), std::string(254, 'T'));
  EXPECT_EQ(std::string(record.trackNames[0].data()), "Bj\xF6rk \x97 \xABJ\xF3ga\xBB");
  EXPECT_EQ(std::string(record.trackNames[1].data()), "????");
  EXPECT_EQ(std::string(record.trackNames[2].data()), std::string(50, 'n'));
  EXPECT_EQ(record.playOrder[0], 3);
  EXPECT_FALSE(names::Unnamed(record));
  EXPECT_TRUE(names::Unnamed(DiscRecord{}));
}

}  // namespace
