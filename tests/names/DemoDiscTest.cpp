// The demo disc image through libcdio: vantr-library's disc and lookup
// commands on it, and the player naming it from its CD-Text on the face.
#include <gtest/gtest.h>

#include <discid/discid.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "names/Xmcd.h"
#include "platform/mci/drivers/cdio/CdioDrive.h"
#include "tests/engine/PlayerFixture.h"
#include "tests/names/FakeServer.h"
#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using ToolRun = testsupport::CommandRun;

// Runs `command` (paths of the test only) with standard error thrown away.
ToolRun RunCommand(const std::string& command) { return testsupport::RunCommand(command + " 2>/dev/null"); }

class DemoDisc : public enginetest::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    image = directory / "image";
    fs::create_directories(image);
    ASSERT_EQ(RunCommand(std::string(VANTR_MKDEMODISC) + " " + image.string()).status, 0);
    cue = (image / "demo.cue").string();
  }
  ToolRun Tool(const std::string& arguments) {
    return RunCommand("XDG_CACHE_HOME=" + (directory / "cache").string() + " " + VANTR_LIBRARY_TOOL + " " + arguments);
  }
  void WriteSettings(const std::string& lines) { std::ofstream(directory / "vantr.ini") << lines; }

  fs::path image;
  std::string cue;
};

TEST_F(DemoDisc, TheToolPrintsTheIdsThatLibdiscidGivesForTheSameTable) {
  const ToolRun run = Tool("disc --dir " + directory.string() + " " + cue);
  ASSERT_EQ(run.status, 0) << run.out;
  const json disc = json::parse(run.out);
  const json& tracks = disc["tracks"];
  ASSERT_EQ(tracks.size(), 5u);
  int offsets[100] = {disc["leadout"].get<int>() + 150};
  for (const json& track : tracks) offsets[track["number"].get<int>()] = track["start"].get<int>() + 150;
  DiscId* expected = discid_new();
  ASSERT_EQ(discid_put(expected, 1, 5, offsets), 1);
  EXPECT_EQ(disc["musicbrainz"], discid_get_id(expected));
  EXPECT_EQ(disc["cddb"], discid_get_freedb_id(expected));
  discid_free(expected);
  EXPECT_EQ(tracks[0]["start"], 0);
  EXPECT_EQ(disc["cdtext"]["performer"], "The Vantor Ensemble");
  EXPECT_EQ(disc["names"]["source"], "cdtext");
  EXPECT_EQ(disc["names"]["title"], "The Vantor Ensemble / Vantor CD Demo Disc");
  EXPECT_EQ(disc["names"]["tracks"][0], "Morning Signal");
}

TEST_F(DemoDisc, AnUnreadableSourceEndsWithOne) {
  EXPECT_EQ(Tool("disc " + (image / "missing.cue").string()).status, 1);
  EXPECT_EQ(Tool("lookup --offline " + (image / "missing.cue").string()).status, 1);
}

TEST_F(DemoDisc, LookupAsksTheSameSourcesAsThePlayer) {
  const json disc = json::parse(Tool("disc --dir " + directory.string() + " " + cue).out);
  names::XmcdEntry entry;
  for (const json& track : disc["tracks"]) entry.frameOffsets.push_back(track["start"].get<int>() + 150);
  entry.discSeconds = (disc["leadout"].get<int>() + 150) / 75;
  entry.discIds = {disc["cddb"].get<std::string>()};
  entry.title = "From a file";
  entry.trackTitles = {"a", "b", "c", "d", "e"};
  fs::create_directories(directory / "cddb/misc");
  std::ofstream(directory / "cddb/misc" / entry.discIds[0]) << names::WriteXmcd(entry);

  WriteSettings("[Lookup]\nCdText=0\nMusicBrainz=0\nCddbDirectory=" + (directory / "cddb").string() + "\n");
  EXPECT_EQ(json::parse(Tool("lookup --offline --dir " + directory.string() + " " + cue).out)["source"], "cddb-file");

  const std::string id = disc["musicbrainz"];
  namestest::FakeServer server(
      directory / "server",
      {{"mb:" + id,
        {{{"status", 200},
          {"body",
           json{{"releases",
                 {{{"title", "Online"}, {"media", {{{"discs", {{{"id", id}}}}, {"tracks", {{{"title", "x"}}}}}}}}}}}
               .dump()}}}}});
  ASSERT_TRUE(server.Running());
  WriteSettings("[Lookup]\nCdText=0\nMusicBrainzServer=" + server.Address() + "\nCddbDirectory=\n");
  EXPECT_EQ(json::parse(Tool("lookup --offline --dir " + directory.string() + " " + cue).out)["source"], nullptr);
  const json online = json::parse(Tool("lookup --dir " + directory.string() + " " + cue).out);
  EXPECT_EQ(online["source"], "musicbrainz");
  EXPECT_EQ(online["title"], "Online");
  EXPECT_EQ(online["tracks"], (json{"x", "", "", "", ""}));
  // The answer is kept in the cache: offline, the disc is named from it now.
  EXPECT_EQ(json::parse(Tool("lookup --offline --dir " + directory.string() + " " + cue).out)["source"], "cddb-file");
}

TEST_F(DemoDisc, LookupAllPrintsEveryCandidateWithNullWhereASourceSaysNothing) {
  const json disc = json::parse(Tool("disc --dir " + directory.string() + " " + cue).out);
  const std::string id = disc["musicbrainz"];
  // A track name longer than the library keeps, with a character beyond Windows-1252.
  const std::string longName = std::string(60, 'x') + "\xe2\x98\x85";
  const json tracks = json::array({{{"title", longName}, {"id", "t1"}, {"recording", {{"id", "rec-1"}}}}});
  const json release = {
      {"id", "rel-1"},
      {"title", "Online"},
      {"status", "Official"},
      {"date", "2001"},
      {"barcode", ""},
      {"release-group", {{"id", "group-1"}}},
      {"artist-credit", json::array({{{"name", "Ana"}, {"artist", {{"id", "artist-1"}}}}})},
      {"media", json::array({{{"position", 1}, {"discs", json::array({{{"id", id}}})}, {"tracks", tracks}}})}};
  namestest::FakeServer server(
      directory / "server",
      {{"mb:" + id, {{{"status", 200}, {"body", json{{"id", id}, {"releases", {release}}}.dump()}}}}});
  ASSERT_TRUE(server.Running());
  WriteSettings("[Lookup]\nMusicBrainzServer=" + server.Address() + "\nCddbDirectory=\n");
  const ToolRun run = Tool("lookup --all --dir " + directory.string() + " " + cue);
  ASSERT_EQ(run.status, 0) << run.out;
  const json all = json::parse(run.out);
  ASSERT_EQ(all.size(), 2u) << run.out;
  std::vector<std::string> fields = {"source",  "title",  "tracks", "date",  "country", "label",    "catalog",
                                     "barcode", "format", "disc",   "discs", "status",  "tocMatch", "musicbrainz"};
  std::sort(fields.begin(), fields.end());  // as the reader keeps them
  for (const json& candidate : all) {
    std::vector<std::string> keys;
    for (const auto& item : candidate.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, fields);
  }
  EXPECT_EQ(all[0]["source"], "cdtext");
  EXPECT_EQ(all[0]["date"], nullptr);
  EXPECT_EQ(all[0]["tocMatch"], nullptr);
  EXPECT_EQ(all[0]["musicbrainz"], nullptr);
  const json& online = all[1];
  EXPECT_EQ(online["source"], "musicbrainz");
  EXPECT_EQ(online["title"], "Ana / Online");
  EXPECT_EQ(online["tracks"], json::array({longName})) << "as the source gives them";
  EXPECT_EQ(online["date"], "2001");
  EXPECT_EQ(online["barcode"], nullptr);
  EXPECT_EQ(online["country"], nullptr);
  EXPECT_EQ(online["disc"], 1);
  EXPECT_EQ(online["discs"], 1);
  EXPECT_EQ(online["tocMatch"], false);
  EXPECT_EQ(online["musicbrainz"], (json{{"release", "rel-1"},
                                         {"releaseGroup", "group-1"},
                                         {"medium", 1},
                                         {"recordings", {"rec-1"}},
                                         {"artists", {"artist-1"}}}));
  EXPECT_EQ(json::parse(Tool("lookup --all --offline --dir " + directory.string() + " " + cue).out).size(), 1u);
}

TEST_F(DemoDisc, SubmitPrintsLibdiscidsAddressOnTheServersHost) {
  const json disc = json::parse(Tool("disc --dir " + directory.string() + " " + cue).out);
  WriteSettings("[Lookup]\nMusicBrainzServer=http://127.0.0.1:9/\n");
  const ToolRun run = Tool("submit --dir " + directory.string() + " " + cue);
  ASSERT_EQ(run.status, 0);
  const std::string expected =
      "http://127.0.0.1:9/cdtoc/attach?id=" + disc["musicbrainz"].get<std::string>() + "&tracks=5&toc=1+5+";
  EXPECT_EQ(run.out.rfind(expected, 0), 0u) << run.out;
  EXPECT_EQ(Tool("submit " + (image / "missing.cue").string()).status, 1);
}

TEST_F(DemoDisc, ItsCdTextNamesItOnTheFace) {
  win::mci::cdio::CdioOptions options;
  options.source = cue;
  options.sound = nullptr;
  std::string why;
  const std::shared_ptr<win::mci::Drive> drive = win::mci::cdio::OpenCdioDrive(options, why);
  ASSERT_TRUE(drive) << why;
  win::mci::ClearDrivers();
  win::mci::RegisterDriver("cdio", [drive] { return drive; });
  win::mci::SelectDriver("cdio");
  Start();
  EXPECT_EQ(Caption(), "Vantor CD - The Vantor Ensemble / Vantor CD Demo Disc");
  EXPECT_EQ(std::string(currentRecord.trackNames[4].data()), "Lead-Out");
}

}  // namespace
