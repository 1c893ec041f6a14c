// The player with an online source that stalls: the face goes on answering
// while the lookup waits, the answer shows at the next tick once it has come,
// and an answer for a disc that has left the drive is dropped.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/DiscNaming.h"
#include "names/OnlineLookup.h"
#include "names/RememberedChoices.h"
#include "names/Xmcd.h"
#include "tests/engine/PlayerFixture.h"
#include "tests/names/FakeServer.h"

namespace {

using enginetest::Time;
using nlohmann::json;

constexpr const char* kMusicBrainzId = "KTV2L6kgTp6FfQgKSjmSJoEZWq8-";

std::string Body(const char* title) {
  return json{{"releases",
               {{{"title", title},
                 {"artist-credit", {{{"name", "Ana"}}}},
                 {"media",
                  {{{"discs", {{{"id", kMusicBrainzId}}}},
                    {"tracks", {{{"title", "One"}}, {{"title", "Two"}}, {{"title", "Three"}}}}}}}}}}}
      .dump();
}

class PlayerNames : public enginetest::PlayerFixture {
 protected:
  void Serve(const json& answers) {
    server = std::make_unique<namestest::FakeServer>(directory / "server", answers);
    ASSERT_TRUE(server->Running());
    std::ofstream(directory / "vantr.ini")
        << "[Lookup]\nMusicBrainz=1\nMusicBrainzServer=" << server->Address() << "\n";
  }
  void InsertTheDisc() { Insert({Time(3, 0), Time(4, 0), Time(2, 30)}); }
  void WaitForRequests(std::size_t count) {
    while (server->Requests().size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  void WaitForTheLookup() { PlayerOnlineLookup().WaitIdle(); }
  std::string RecordTitle() { return currentRecord.title.data(); }

  std::unique_ptr<namestest::FakeServer> server;
};

TEST_F(PlayerNames, TheFaceAnswersWhileTheLookupStallsAndTheAnswerShowsAtTheNextTick) {
  Serve({{std::string("mb:") + kMusicBrainzId, {{{"stall", true}, {"status", 200}, {"body", Body("Night Songs")}}}}});
  InsertTheDisc();
  Start();
  WaitForRequests(1);
  // The request stands stalled: polls, paints and clicks go on as ever.
  Tick(2);
  EXPECT_EQ(Caption(), "Vantor CD - UNKNOWN CD");
  player->RunCommand(1);
  Tick();
  EXPECT_EQ(DriveState().mode, win::mci::DriveMode::Playing);
  (void)ValidatedRect();
  EXPECT_EQ(discNaming.source, std::nullopt);

  server->Release();
  WaitForTheLookup();
  Tick();
  EXPECT_EQ(RecordTitle(), "Ana / Night Songs");
  EXPECT_EQ(std::string(currentRecord.trackNames[1].data()), "Two");
  EXPECT_EQ(discNaming.source, names::NamesSource::MusicBrainz);
  // Playing at 0:02 of track 1, the title line shows the disc's title.
  EXPECT_EQ(Caption(), "Vantor CD - Ana / Night Songs");
  EXPECT_NE(ValidatedRect().bottom, 0);
  EXPECT_FALSE(std::filesystem::exists(directory / "LIBRARY.CDS"));
}

TEST_F(PlayerNames, AnAnswerForADiscThatHasLeftIsDroppedAndTheDiscIsAskedForAgainWhenItReturns) {
  Serve({{std::string("mb:") + kMusicBrainzId,
          {{{"stall", true}, {"status", 200}, {"body", Body("Too late")}},
           {{"status", 200}, {"body", Body("Back again")}}}}});
  InsertTheDisc();
  Start();
  WaitForRequests(1);
  drive->RemoveDisc();
  Tick();
  server->Release();
  WaitForTheLookup();
  Tick();
  EXPECT_EQ(RecordTitle(), "");
  EXPECT_EQ(Caption(), "Vantor CD - NO CD");

  InsertTheDisc();
  Tick();
  WaitForTheLookup();
  Tick();
  EXPECT_EQ(RecordTitle(), "Ana / Back again");
  EXPECT_EQ(server->Requests().size(), 2u);
}

TEST_F(PlayerNames, ADiscSavedFromSetupWhileTheLookupRanKeepsItsRecord) {
  Serve({{std::string("mb:") + kMusicBrainzId, {{{"stall", true}, {"status", 200}, {"body", Body("Too late")}}}}});
  InsertTheDisc();
  Start();
  WaitForRequests(1);
  // Setup's OK with the fields left empty stores the disc as it is.
  ASSERT_TRUE(SaveLibrary(directory.string() + "/", currentRecord).status.Ok());
  server->Release();
  WaitForTheLookup();
  Tick();
  EXPECT_EQ(RecordTitle(), "");
  EXPECT_EQ(Caption(), "Vantor CD - UNKNOWN CD");
}

TEST_F(PlayerNames, ALocalCddbFileNamesTheDiscAtOnce) {
  // The xmcd files of the directory vantr.ini names; a run of the player
  // outside a desktop reads no other.
  names::XmcdEntry entry;
  entry.frameOffsets = {150, 13650, 31650};
  entry.discSeconds = 572;
  entry.discIds = {"15023a03"};
  entry.title = "Ana / From a file";
  entry.trackTitles = {"One", "Two", "Three"};
  std::filesystem::create_directories(directory / "mine/folk");
  std::ofstream(directory / "mine/folk/15023a03") << names::WriteXmcd(entry);
  std::ofstream(directory / "vantr.ini") << "[Lookup]\nCddbDirectory=" << (directory / "mine").string() << "\n";
  InsertTheDisc();
  Start();
  EXPECT_EQ(Caption(), "Vantor CD - Ana / From a file");
  EXPECT_EQ(discNaming.source, names::NamesSource::CddbFile);
  EXPECT_EQ(std::string(currentRecord.trackNames[2].data()), "Three");
}

TEST_F(PlayerNames, AFailedLookupIsNotTriedAgainWhileTheDiscStays) {
  Serve({{std::string("mb:") + kMusicBrainzId, {{{"status", 404}, {"body", "{}"}}}}});
  InsertTheDisc();
  Start();
  WaitForTheLookup();
  Tick(3);
  EXPECT_EQ(Caption(), "Vantor CD - UNKNOWN CD");
  EXPECT_EQ(server->Requests().size(), 1u);
  EXPECT_TRUE(enginetest::shownBoxes.empty());
}

TEST_F(PlayerNames, TheReleaseBehindTheNamesIsKnownWhileTheDiscStaysAndComesBackFromTheChoiceKept) {
  json body = json::parse(Body("Night Songs"));
  body["releases"][0]["id"] = "rel-1";
  Serve({{std::string("mb:") + kMusicBrainzId, {{{"status", 200}, {"body", body.dump()}}}}});
  InsertTheDisc();
  Start();
  WaitForTheLookup();
  Tick();
  ASSERT_TRUE(discNaming.release);
  EXPECT_EQ(discNaming.release->release, "rel-1");
  drive->RemoveDisc();
  Tick();
  EXPECT_FALSE(discNaming.release);

  // A disc the library knows takes its release from the choice kept for it.
  ASSERT_TRUE(SaveLibrary(directory.string() + "/", currentRecord).status.Ok());
  names::Candidate chosen;
  chosen.names.source = names::NamesSource::MusicBrainz;
  chosen.names.title = "Ana / Night Songs";
  chosen.names.release = names::ReleaseInfo{};
  chosen.names.release->release = "rel-chosen";
  ASSERT_TRUE(names::KeepChoice(directory.string() + "/", kMusicBrainzId, chosen));
  InsertTheDisc();
  Tick();
  EXPECT_EQ(discNaming.source, names::NamesSource::Library);
  ASSERT_TRUE(discNaming.release);
  EXPECT_EQ(discNaming.release->release, "rel-chosen");
  EXPECT_EQ(server->Requests().size(), 1u);
}

}  // namespace
