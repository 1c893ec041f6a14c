// The file of the releases people chose: what it keeps comes back whole, a
// damaged file is kept aside rather than overwritten, and entries that cannot
// be a choice are passed over.
#include <gtest/gtest.h>

#include <fstream>

#include "names/RememberedChoices.h"
#include "tests/support/TempDirectory.h"

namespace {

constexpr const char* kDiscId = "KTV2L6kgTp6FfQgKSjmSJoEZWq8-";
constexpr const char* kOtherDisc = "lwHl8fGzJyLXQR33ug60E8jhf4k-";

names::Candidate Chosen(const char* release) {
  names::Candidate candidate;
  candidate.names.source = names::NamesSource::MusicBrainz;
  candidate.names.title = "Ana / Nacht\xc3\xa4nge";  // UTF-8 stays UTF-8
  candidate.names.tracks = {"One", "", "Three"};
  candidate.date = "2001-05";
  candidate.country = "DE";
  candidate.label = "Label";
  candidate.disc = 2;
  candidate.discs = 2;
  names::ReleaseInfo info;
  info.release = release;
  info.releaseGroup = "group";
  info.medium = 2;
  info.mediumCount = 2;
  info.albumArtist = "Ana";
  info.artists = {"artist"};
  info.recordings = {"r1", "r2", "r3"};
  info.trackIds = {"t1", "t2", "t3"};
  candidate.names.release = info;
  return candidate;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RememberedChoices, AChoiceComesBackWholeAndAnotherDiscsStays) {
  testsupport::TempDirectory directory;
  ASSERT_TRUE(names::KeepChoice(directory.Dir(), kOtherDisc, Chosen("other")));
  ASSERT_TRUE(names::KeepChoice(directory.Dir(), kDiscId, Chosen("first")));
  ASSERT_TRUE(names::KeepChoice(directory.Dir(), kDiscId, Chosen("second")));
  const std::optional<names::Candidate> back = names::RememberedChoice(directory.Dir(), kDiscId);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->remembered);
  EXPECT_EQ(back->names.title, "Ana / Nacht\xc3\xa4nge");
  EXPECT_EQ(back->names.tracks, (std::vector<std::string>{"One", "", "Three"}));
  EXPECT_EQ(back->date, "2001-05");
  EXPECT_EQ(back->disc, 2);
  ASSERT_TRUE(back->names.release);
  EXPECT_EQ(back->names.release->release, "second");
  EXPECT_EQ(back->names.release->medium, 2);
  EXPECT_EQ(back->names.release->mediumCount, 2);
  EXPECT_EQ(back->names.release->albumArtist, "Ana");
  EXPECT_EQ(back->names.release->recordings, (std::vector<std::string>{"r1", "r2", "r3"}));
  EXPECT_EQ(back->names.release->trackIds, (std::vector<std::string>{"t1", "t2", "t3"}));
  EXPECT_EQ(names::RememberedChoice(directory.Dir(), kOtherDisc)->names.release->release, "other");

  ASSERT_TRUE(names::KeepChoice(directory.Dir(), kDiscId, std::nullopt));
  EXPECT_FALSE(names::RememberedChoice(directory.Dir(), kDiscId));
  EXPECT_TRUE(names::RememberedChoice(directory.Dir(), kOtherDisc));
  // Nothing is left of the writing beside the file.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, (std::vector<std::string>{"CHOICES.JSON"}));
}

TEST(RememberedChoices, ADamagedFileIsKeptAsideBeforeANewOneIsWritten) {
  testsupport::TempDirectory directory;
  std::ofstream(directory.Path() / "CHOICES.JSON") << "{\"format\": \"vantor-cd choices\", \"discs\": {";
  EXPECT_FALSE(names::RememberedChoice(directory.Dir(), kDiscId));
  ASSERT_TRUE(names::KeepChoice(directory.Dir(), kDiscId, Chosen("first")));
  EXPECT_EQ(ReadText(directory.Path() / "CHOICES.BAD"), "{\"format\": \"vantor-cd choices\", \"discs\": {");
  EXPECT_EQ(names::RememberedChoice(directory.Dir(), kDiscId)->names.release->release, "first");
}

TEST(RememberedChoices, EntriesThatCannotBeAChoiceArePassedOver) {
  const struct {
    const char* name;
    const char* text;
    bool file;  // read as a file of choices at all
    std::size_t kept;
  } cases[] = {
      {"not JSON", "{", false, 0},
      {"another format", R"({"format":"other","discs":{}})", false, 0},
      {"no discs", R"({"format":"vantor-cd choices"})", false, 0},
      {"a key that is no disc ID", R"({"format":"vantor-cd choices","discs":{"../x":
        {"source":"musicbrainz","title":"t","tracks":[],"musicbrainz":{"release":"r"}}}})",
       true, 0},
      {"no release", R"({"format":"vantor-cd choices","discs":{"KTV2L6kgTp6FfQgKSjmSJoEZWq8-":
        {"source":"musicbrainz","title":"t","tracks":[]}}})",
       true, 0},
      {"tracks of the wrong type", R"({"format":"vantor-cd choices","discs":{"KTV2L6kgTp6FfQgKSjmSJoEZWq8-":
        {"source":"musicbrainz","title":"t","tracks":[1],"musicbrainz":{"release":"r"}}}})",
       true, 0},
      {"an unknown source", R"({"format":"vantor-cd choices","discs":{"KTV2L6kgTp6FfQgKSjmSJoEZWq8-":
        {"source":"radio","title":"t","tracks":[],"musicbrainz":{"release":"r"}}}})",
       true, 0},
      {"a good entry", R"({"format":"vantor-cd choices","discs":{"KTV2L6kgTp6FfQgKSjmSJoEZWq8-":
        {"source":"musicbrainz","title":"t","tracks":["a"],"disc":"x","musicbrainz":{"release":"r","medium":-4}}}})",
       true, 1},
  };
  for (const auto& c : cases) {
    const std::optional<names::Choices> choices = names::ReadChoices(c.text);
    EXPECT_EQ(choices.has_value(), c.file) << c.name;
    if (choices) {
      EXPECT_EQ(choices->size(), c.kept) << c.name;
    }
  }
  // What a good entry gets wrong beside its release is left unknown.
  const names::Choices good = *names::ReadChoices(cases[7].text);
  const names::Candidate& entry = good.begin()->second;
  EXPECT_EQ(entry.disc, std::nullopt);
  EXPECT_EQ(entry.names.release->medium, 0);
}

}  // namespace
