// The readers of what the web services answer, and the answer put into the
// disc's record.
#include <gtest/gtest.h>

#include "names/Gnudb.h"
#include "names/MusicBrainz.h"
#include "names/RecordNames.h"
#include "names/Xmcd.h"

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

// Two releases that hold the disc, the first of two media; every field the
// service gives a candidate.
constexpr const char* kReleases = R"({"id":"KTV2L6kgTp6FfQgKSjmSJoEZWq8-","releases":[
  {"id":"rel-1","title":"Night Songs","status":"Official","date":"2001-05","country":"GB","barcode":"",
   "release-group":{"id":"group-1"},
   "label-info":[{"catalog-number":null,"label":null},{"catalog-number":"CAT 1","label":{"name":"Label One"}}],
   "artist-credit":[{"name":"Ana","joinphrase":" & ","artist":{"id":"artist-a"}},{"name":"Bo","artist":{"id":"artist-b"}}],
   "media":[
    {"position":1,"format":"CD","discs":[{"id":"KTV2L6kgTp6FfQgKSjmSJoEZWq8-"}],"tracks":[
      {"id":"t1","title":"One","recording":{"id":"rec-1"}},{"id":"t2","title":"Two","recording":{"id":"rec-2"}},
      {"id":"t3","title":"Three","recording":{"id":"rec-3"}}]},
    {"position":2,"format":"CD","discs":[{"id":"other"}],"tracks":[{"title":"x"},{"title":"y"},{"title":"z"}]}]},
  {"id":"rel-2","title":"Night Songs","status":null,"date":null,"country":null,
   "media":[{"position":1,"discs":[{"id":"KTV2L6kgTp6FfQgKSjmSJoEZWq8-"}],"tracks":[{"title":"Uno"},{"title":"Dos"},{"title":"Tres"}]}]}]})";

TEST(MusicBrainzAnswer, EveryReleaseThatHoldsTheDiscIsACandidateWithWhatTellsItApart) {
  const std::vector<names::Candidate> found = names::ReadMusicBrainzCandidates(kReleases, kDiscId, 3);
  ASSERT_EQ(found.size(), 2u);
  const names::Candidate& first = found[0];
  EXPECT_EQ(first.names.title, "Ana & Bo / Night Songs");
  EXPECT_EQ(first.names.tracks, (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(first.date, "2001-05");
  EXPECT_EQ(first.country, "GB");
  EXPECT_EQ(first.status, "Official");
  EXPECT_EQ(first.barcode, std::nullopt) << "an empty barcode is none";
  EXPECT_EQ(first.label, "Label One");
  EXPECT_EQ(first.catalog, "CAT 1");
  EXPECT_EQ(first.format, "CD");
  EXPECT_EQ(first.disc, 1);
  EXPECT_EQ(first.discs, 2);
  EXPECT_FALSE(first.tocMatch);
  ASSERT_TRUE(first.names.release);
  EXPECT_EQ(first.names.release->release, "rel-1");
  EXPECT_EQ(first.names.release->releaseGroup, "group-1");
  EXPECT_EQ(first.names.release->medium, 1);
  EXPECT_EQ(first.names.release->mediumCount, 2);
  EXPECT_EQ(first.names.release->albumArtist, "Ana & Bo");
  EXPECT_EQ(first.names.release->artists, (std::vector<std::string>{"artist-a", "artist-b"}));
  EXPECT_EQ(first.names.release->recordings, (std::vector<std::string>{"rec-1", "rec-2", "rec-3"}));
  EXPECT_EQ(first.names.release->trackIds, (std::vector<std::string>{"t1", "t2", "t3"}));
  const names::Candidate& second = found[1];
  EXPECT_EQ(second.names.tracks[0], "Uno");
  EXPECT_EQ(second.status, std::nullopt);
  EXPECT_EQ(second.date, std::nullopt);
  EXPECT_EQ(second.answerOrder, 1);
}

TEST(MusicBrainzAnswer, TheTablesAnswerAddsWhatTheIdsDidNotListOnceMarkedAsATocMatch) {
  const char* byToc = R"({"release-count":2,"releases":[
    {"id":"rel-2","title":"Night Songs","media":[{"position":1,"tracks":[{"title":"a"},{"title":"b"},{"title":"c"}]}]},
    {"id":"rel-3","title":"Other Pressing","media":[{"position":1,"discs":[{"id":"zzz"}],
      "tracks":[{"title":"a"},{"title":"b"},{"title":"c"}]},{"position":2,"tracks":[{"title":"d"}]}]}]})";
  const std::vector<names::Candidate> merged = names::MergeMusicBrainzCandidates(
      names::ReadMusicBrainzCandidates(kReleases, kDiscId, 3), names::ReadMusicBrainzCandidates(byToc, kDiscId, 3));
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].names.release->release, "rel-1");
  EXPECT_EQ(merged[1].names.release->release, "rel-2");
  EXPECT_FALSE(merged[1].tocMatch) << "found by the ID too";
  EXPECT_EQ(merged[2].names.release->release, "rel-3");
  EXPECT_TRUE(merged[2].tocMatch);
  EXPECT_EQ(merged[2].answerOrder, 2);
}

TEST(CddbAnswers, MultipleAndInexactMatchesListEveryMatch) {
  const auto matches = names::ReadCddbQueryMatches(
      "211 Found inexact matches, list follows (until terminating `.')\r\n"
      "misc 15023a04 Ana / Night Songs\r\n"
      "bad/cat 15023a05 A path\r\n"
      "rock 15023a03 Bo / Other\r\n"
      ".\r\n"
      "jazz 15023a06 after the end\r\n");
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].category, "misc");
  EXPECT_EQ(matches[0].discId, "15023a04");
  EXPECT_EQ(matches[0].title, "Ana / Night Songs");
  EXPECT_EQ(matches[1].category, "rock");
  EXPECT_EQ(names::ReadCddbQueryMatches("200 folk 15023a03 Ana / Songs\r\n").at(0).title, "Ana / Songs");
  EXPECT_TRUE(names::ReadCddbQueryMatches("202 No match\r\n").empty());
}

TEST(CddbAnswers, AReadAnswerWithoutTheCommentBlockIsTakenFromAServerOnly) {
  const char* bare = "DISCID=15023a03\nDTITLE=Ana / Night Songs\nTTITLE0=One\nTTITLE2=Three\n";
  EXPECT_FALSE(names::ReadXmcd(bare)) << "a file must be an xmcd file";
  const std::optional<names::XmcdEntry> entry = names::ReadXmcdAnswer(bare);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->title, "Ana / Night Songs");
  EXPECT_EQ(entry->trackTitles, (std::vector<std::string>{"One", "", "Three"}));
  EXPECT_TRUE(entry->frameOffsets.empty());
  EXPECT_FALSE(names::ReadXmcdAnswer("EXTD=nothing else\n"));
  EXPECT_FALSE(names::ReadXmcdAnswer("TTITLE99=beyond every disc\n"));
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
