// The sources in their order, offline and online, the online ones against the
// stand-in service of fake_server.py.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>

#include "library/DiscLibrary.h"
#include "names/CandidateSearch.h"
#include "names/NameSources.h"
#include "names/OnlineLookup.h"
#include "platform/dynload/SharedLibrary.h"
#include "names/RememberedChoices.h"
#include "names/Xmcd.h"
#include "platform/mci/drivers/sim/SimDrive.h"
#include "tests/names/FakeServer.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The simulated disc of 3:00, 4:00 and 2:30 and its IDs.
constexpr const char* kMusicBrainzId = "KTV2L6kgTp6FfQgKSjmSJoEZWq8-";
constexpr const char* kCddbId = "15023a03";

names::DiscQuery Query(std::optional<win::mci::CdText> text = std::nullopt) {
  const win::mci::SimDisc disc{{180 * 75, 240 * 75, 150 * 75}, std::nullopt};
  names::DiscQuery query;
  query.identity = win::mci::IdentityOf(disc, std::move(text));
  query.ids = names::ComputeDiscIds(*query.identity);
  query.trackCount = 3;
  query.toc.trackCount = 3;
  query.toc.discLength = 0x00003309;
  query.toc.trackLengths[0] = 3;
  return query;
}

std::string MusicBrainzBody(const char* title) {
  return json{{"id", kMusicBrainzId},
              {"releases",
               {{{"title", title},
                 {"artist-credit", {{{"name", "Ana"}}}},
                 {"media",
                  {{{"discs", {{{"id", kMusicBrainzId}}}},
                    {"tracks", {{{"title", "One"}}, {{"title", "Two"}}, {{"title", "Three"}}}}}}}}}}}
      .dump();
}

// A release of the disc as MusicBrainz lists it: the disc on its only medium,
// or (`heldBy` another ID) a medium that fits the table only.
json Release(const char* id, const char* title, const char* country, const char* date,
             const char* heldBy = kMusicBrainzId) {
  const json tracks = json::array({{{"title", "One"}}, {{"title", "Two"}}, {{"title", "Three"}}});
  const json medium = {
      {"position", 1}, {"format", "CD"}, {"discs", json::array({{{"id", heldBy}}})}, {"tracks", tracks}};
  return {{"id", id},
          {"title", title},
          {"status", "Official"},
          {"country", country},
          {"date", date},
          {"artist-credit", json::array({{{"name", "Ana"}}})},
          {"media", json::array({medium})}};
}

std::string ReleasesById(const json& releases) { return json{{"id", kMusicBrainzId}, {"releases", releases}}.dump(); }
std::string ReleasesByToc(const json& releases) {
  return json{{"release-count", releases.size()}, {"releases", releases}}.dump();
}

std::vector<std::string> Releases(const std::vector<names::Candidate>& candidates) {
  std::vector<std::string> ids;
  for (const names::Candidate& candidate : candidates) {
    ids.push_back(std::string(names::SourceName(candidate.names.source)) + ":" +
                  (candidate.names.release ? candidate.names.release->release : candidate.names.title) +
                  (candidate.tocMatch ? "~" : ""));
  }
  return ids;
}

std::string XmcdOf(const char* title) {
  names::XmcdEntry entry;
  entry.frameOffsets = {150, 13650, 31650};
  entry.discSeconds = 572;
  entry.discIds = {kCddbId};
  entry.title = title;
  entry.trackTitles = {"a", "b", "c"};
  return names::WriteXmcd(entry);
}

class Sources : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(directory / "prog");
    SetProgramDirectory((directory / "prog").string());
    settings.cacheDirectory = (directory / "cache/cddb/").string();
    settings.pacingFile = (directory / "cache/musicbrainz-last-request").string();
    settings.cddbDirectory = (directory / "user-cddb/").string();
    settings.musicBrainz = false;
    settings.timeoutSeconds = 2;
  }
  void TearDown() override { SetProgramDirectory(""); }
  void Serve(const json& answers) {
    server = std::make_unique<namestest::FakeServer>(directory / "server", answers);
    ASSERT_TRUE(server->Running());
    settings.musicBrainz = true;
    settings.musicBrainzServer = server->Address();
    settings.gnudbServer = server->Address();
  }
  std::optional<names::DiscNames> Offline(const names::DiscQuery& query) {
    return names::FirstAnswer(query, settings, names::NamesSource::Library, false, nullptr);
  }
  std::optional<names::DiscNames> Online(const names::DiscQuery& query) {
    return names::FirstAnswer(query, settings, names::NamesSource::MusicBrainz, true, nullptr);
  }
  void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // A directory of this run's own: the same test may run at once in another
  // build of the tree.
  testsupport::TempDirectory temporary;
  fs::path directory = temporary.Path();
  names::LookupSettings settings;
  std::unique_ptr<namestest::FakeServer> server;
};

TEST_F(Sources, CdTextNamesTheDiscWithCompilationsAsPerformerAndTitle) {
  const names::DiscQuery query =
      Query(win::mci::CdText{"Night Songs", "Ana", {{"Opening", "Ana"}, {"Middle", "Guest"}, {"Closing", ""}}});
  const std::optional<names::DiscNames> found = Offline(query);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->source, names::NamesSource::CdText);
  EXPECT_EQ(found->title, "Ana / Night Songs");
  EXPECT_EQ(found->tracks, (std::vector<std::string>{"Opening", "Guest / Middle", "Closing"}));
  settings.cdText = false;
  EXPECT_FALSE(Offline(query));
}

TEST_F(Sources, TheDataTrackOfAnEnhancedCdTakesNoName) {
  names::DiscQuery query = Query(win::mci::CdText{"T", "", {{"One", ""}, {"Two", ""}, {"Data", ""}}});
  query.identity->tracks.back().audio = false;
  query.trackCount = 2;
  const std::optional<names::DiscNames> found = Offline(query);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->tracks, (std::vector<std::string>{"One", "Two"}));
}

TEST_F(Sources, CddbFilesAreFoundFlatInCategoriesAndInTheCache) {
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"flat", "user-cddb/15023a03"},
      {"in a category", "user-cddb/rock/15023a03"},
      {"in the cache", "cache/cddb/15023a03"},
  };
  for (const auto& c : cases) {
    fs::remove_all(directory / "user-cddb");
    fs::remove_all(directory / "cache");
    WriteFile(directory / c.path, XmcdOf(c.name));
    const std::optional<names::DiscNames> found = Offline(Query());
    ASSERT_TRUE(found) << c.name;
    EXPECT_EQ(found->source, names::NamesSource::CddbFile) << c.name;
    EXPECT_EQ(found->title, c.name);
  }
}

TEST_F(Sources, ACddbFileOfAnotherDiscWithTheSameIdIsPassedOver) {
  std::string other = XmcdOf("other disc");
  other.replace(other.find("13650"), 5, "13700");
  WriteFile(directory / "user-cddb/misc/15023a03", other);
  WriteFile(directory / "user-cddb/rock/15023a03", "not xmcd at all");
  EXPECT_FALSE(Offline(Query()));
}

TEST_F(Sources, TheLibraryWinsOverCdText) {
  DiscRecord record = Query().toc;
  std::snprintf(record.title.data(), record.title.size(), "Mine");
  ASSERT_TRUE(SaveLibrary((directory / "prog/").string(), record).status.Ok());
  const std::optional<names::DiscNames> found = Offline(Query(win::mci::CdText{"CD-Text", "", {}}));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->source, names::NamesSource::Library);
  EXPECT_EQ(found->title, "Mine");
}

TEST_F(Sources, AMusicBrainzAnswerIsKeptAndNamesTheDiscOfflineNextTime) {
  Serve({{std::string("mb:") + kMusicBrainzId, {{{"status", 200}, {"body", MusicBrainzBody("Night Songs")}}}}});
  const std::optional<names::DiscNames> found = Online(Query());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->source, names::NamesSource::MusicBrainz);
  EXPECT_EQ(found->title, "Ana / Night Songs");
  EXPECT_EQ(found->tracks, (std::vector<std::string>{"One", "Two", "Three"}));
  const std::vector<json> requests = server->Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0]["path"].get<std::string>().find("inc=recordings+artist-credits"), std::string::npos);
  EXPECT_NE(requests[0]["path"].get<std::string>().find("toc=1+3+42900+150+13650+31650"), std::string::npos);
  const std::optional<names::DiscNames> cached = Offline(Query());
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->source, names::NamesSource::CddbFile);
  EXPECT_EQ(cached->title, "Ana / Night Songs");
  EXPECT_EQ(cached->tracks, found->tracks);
}

TEST_F(Sources, NotKnownOrNotReachableGivesNoNames) {
  const struct {
    const char* name;
    json answer;
  } cases[] = {
      {"404", {{"status", 404}, {"body", "{\"error\":\"Not Found\"}"}}},
      {"malformed", {{"status", 200}, {"body", "{\"releases\":[{"}}},
      {"a server error", {{"status", 500}, {"body", ""}}},
  };
  for (const auto& c : cases) {
    Serve({{std::string("mb:") + kMusicBrainzId, {c.answer}}});
    EXPECT_FALSE(Online(Query())) << c.name;
    EXPECT_FALSE(fs::exists(directory / "cache/cddb" / kCddbId)) << c.name;
    server.reset();
    fs::remove_all(directory / "server");
  }
  // Nobody listens on the port the server had: the connection is refused.
  Serve({});
  const std::string address = server->Address();
  server.reset();
  settings.musicBrainzServer = address;
  EXPECT_FALSE(Online(Query()));
}

TEST_F(Sources, A503IsWaitedOutForAsLongAsItsRetryAfterSays) {
  Serve({{std::string("mb:") + kMusicBrainzId,
          {{{"status", 503}, {"headers", {{"Retry-After", "2"}}}, {"body", ""}},
           {{"status", 200}, {"body", MusicBrainzBody("After the pause")}}}}});
  const std::optional<names::DiscNames> found = Online(Query());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->title, "Ana / After the pause");
  const std::vector<json> requests = server->Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_GE(requests[1]["time"].get<double>() - requests[0]["time"].get<double>(), 1.95);
}

TEST_F(Sources, TwoDiscsWithinASecondMakeTheSecondRequestWait) {
  Serve({});
  EXPECT_FALSE(Online(Query()));
  EXPECT_FALSE(Online(Query()));
  const std::vector<json> requests = server->Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_GE(requests[1]["time"].get<double>() - requests[0]["time"].get<double>(), 0.95);
}

TEST_F(Sources, AClientWithoutAProperUserAgentIsRefused) {
  // The stand-in answers 400 to any other User-Agent, as a strict service would.
  Serve({{std::string("mb:") + kMusicBrainzId, {{{"status", 200}, {"body", MusicBrainzBody("Night Songs")}}}}});
  ASSERT_TRUE(Online(Query()));
  const std::string agent = server->Requests()[0]["agent"].get<std::string>();
  EXPECT_TRUE(agent.starts_with("VantorCD/")) << agent;
  EXPECT_NE(agent.find(" ( "), std::string::npos) << agent;
}

TEST_F(Sources, GnudbIsAskedOnlyWithAnEmailAddress) {
  Serve({{std::string("query:") + kCddbId, {{{"status", 200}, {"body", "200 rock 15023a03 Ana / Songs\r\n"}}}},
         {std::string("read:rock:") + kCddbId,
          {{{"status", 200}, {"body", "210 rock 15023a03\r\n" + XmcdOf("Ana / From gnudb") + ".\r\n"}}}}});
  settings.musicBrainz = false;
  EXPECT_FALSE(Online(Query()));
  EXPECT_TRUE(server->Requests().empty());
  settings.gnudbEmail = "someone@example.org";
  const std::optional<names::DiscNames> found = Online(Query());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->source, names::NamesSource::Gnudb);
  EXPECT_EQ(found->title, "Ana / From gnudb");
  const std::vector<json> requests = server->Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[0]["path"].get<std::string>().find("cmd=cddb+query+15023a03+3+150+13650+31650+572"),
            std::string::npos);
  EXPECT_NE(requests[0]["path"].get<std::string>().find("hello=someone+example.org+VantorCD+"), std::string::npos);
}

TEST_F(Sources, AStalledLookupOnTheWorkerIsGivenUpForTheNextDisc) {
  Serve({{std::string("mb:") + kMusicBrainzId,
          {{{"stall", true}, {"status", 200}, {"body", MusicBrainzBody("Stalled")}},
           {{"status", 200}, {"body", MusicBrainzBody("Second disc")}}}}});
  settings.timeoutSeconds = 30;
  names::OnlineLookup lookup;
  lookup.Start(1, Query(), settings);
  // The first request stands stalled on the server when the second disc comes.
  while (server->Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  lookup.Start(2, Query(), settings);
  lookup.WaitIdle();
  const std::optional<names::OnlineLookup::Finished> finished = lookup.TakeFinished();
  ASSERT_TRUE(finished);
  EXPECT_EQ(finished->ticket, 2u);
  ASSERT_TRUE(finished->names);
  EXPECT_EQ(finished->names->title, "Ana / Second disc");
  server->Release();
}

// The lookup's thread loads libcurl and its TLS library itself, so that
// whoever starts a lookup (the player before its first face) does not wait
// for them; a program that ends while a request stands stops that thread
// before the TLS library cleans up at exit.
TEST_F(Sources, ALookupLoadsItsLibrariesOnItsThreadAndAnEndMidRequestIsClean) {
  Serve({{std::string("mb:") + kMusicBrainzId,
          {{{"stall", true}, {"status", 200}, {"body", MusicBrainzBody("Stalled")}}}}});
  settings.timeoutSeconds = 30;
  EXPECT_EXIT(
      {
        if (dynload::IsMapped("libcurl.so")) std::exit(3);
        // As the player keeps its lookup: an object that lives until exit.
        auto* lookup = new names::OnlineLookup;
        if (dynload::IsMapped("libcurl.so")) std::exit(4);
        lookup->Start(1, Query(), settings);
        while (server->Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  server->Release();
}

TEST_F(Sources, SeveralReleasesOfOneIdNameTheDiscByTheRuleEitherWay) {
  // The British release is the earlier one: the date decides where the
  // country does not.
  Serve({{std::string("mb:") + kMusicBrainzId,
          {{{"status", 200},
            {"body", ReleasesById({Release("rel-de", "Nachtlieder", "DE", "2003"),
                                   Release("rel-gb", "Night Songs", "GB", "2001-05-01")})}}}}});
  const struct {
    const char* locale;
    const char* release;
  } cases[] = {{"de_DE.UTF-8", "rel-de"}, {"en_GB.UTF-8", "rel-gb"}, {"C", "rel-gb"}};
  for (const auto& c : cases) {
    const testsupport::ScopedLocale locale(c.locale);
    const std::optional<names::DiscNames> found = Online(Query());
    ASSERT_TRUE(found) << c.locale;
    ASSERT_TRUE(found->release) << c.locale;
    EXPECT_EQ(found->release->release, c.release) << c.locale;
  }
}

TEST_F(Sources, EveryCandidateOfEverySourceComesInTheRulesOrderTheChosenReleaseFirst) {
  const testsupport::ScopedLocale locale("de_DE.UTF-8");
  WriteFile(directory / "user-cddb/misc/15023a03", XmcdOf("Ana / From a file"));
  Serve({{std::string("mb:") + kMusicBrainzId,
          {{{"status", 200},
            {"body", ReleasesById({Release("rel-gb", "Night Songs", "GB", "2001"),
                                   Release("rel-de", "Nachtlieder", "DE", "2003")})}}}},
         {"mb:-",
          {{{"status", 200},
            {"body", ReleasesByToc({Release("rel-gb", "Night Songs", "GB", "2001"),
                                    Release("rel-other", "Pressing", "GB", "1999", "other-id")})}}}},
         {std::string("query:") + kCddbId,
          {{{"status", 200},
            {"body",
             "211 Found inexact matches, list follows\r\nrock 15023a03 Ana / Rock\r\n"
             "folk 15023a04 Ana / Folk\r\n.\r\n"}}}},
         // gnudb's gateways answer without the comment block and offsets.
         {std::string("read:rock:") + kCddbId,
          {{{"status", 200}, {"body", "210 rock 15023a03\r\nDTITLE=Ana / Rock\r\nTTITLE0=R1\r\n.\r\n"}}}},
         {"read:folk:15023a04",
          {{{"status", 200}, {"body", "210 folk 15023a04\r\n" + XmcdOf("Ana / Folk") + ".\r\n"}}}}});
  settings.gnudbEmail = "someone@example.org";
  const names::DiscQuery query = Query(win::mci::CdText{"Night Songs", "Ana", {{"One", ""}}});
  EXPECT_EQ(Releases(names::AllCandidates(query, settings, true, true, nullptr)),
            (std::vector<std::string>{"cdtext:Ana / Night Songs", "cddb-file:Ana / From a file", "musicbrainz:rel-de",
                                      "musicbrainz:rel-gb", "musicbrainz:rel-other~", "gnudb:Ana / Rock",
                                      "gnudb:Ana / Folk"}));

  // A release once chosen comes before every source but the library, as
  // MusicBrainz answers it now; offline, as it was kept.
  names::Candidate chosen;
  chosen.names.source = names::NamesSource::MusicBrainz;
  chosen.names.title = "Kept";
  chosen.names.tracks = {"k1", "k2", "k3"};
  chosen.names.release = names::ReleaseInfo{};
  chosen.names.release->release = "rel-other";
  chosen.names.release->medium = 1;
  ASSERT_TRUE(names::KeepChoice((directory / "prog/").string(), kMusicBrainzId, chosen));
  const std::vector<names::Candidate> all = names::AllCandidates(query, settings, true, true, nullptr);
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(Releases(all)[0], "musicbrainz:rel-other~");
  EXPECT_EQ(all[0].names.title, "Ana / Pressing");
  EXPECT_EQ(
      Releases(names::AllCandidates(query, settings, true, false, nullptr)),
      (std::vector<std::string>{"musicbrainz:rel-other", "cdtext:Ana / Night Songs", "cddb-file:Ana / From a file"}));
  const std::optional<names::DiscNames> named = Offline(query);
  ASSERT_TRUE(named);
  EXPECT_EQ(named->title, "Kept");
  EXPECT_EQ(named->release->release, "rel-other");

  DiscRecord record = query.toc;
  ASSERT_TRUE(SaveLibrary((directory / "prog/").string(), record).status.Ok());
  EXPECT_EQ(Offline(query)->source, names::NamesSource::Library);
  EXPECT_EQ(Releases(names::AllCandidates(query, settings, true, false, nullptr))[0], "library:");
}

TEST_F(Sources, AGnudbAnswerWithoutOffsetsIsKeptWithTheDiscsOwn) {
  Serve({{std::string("query:") + kCddbId, {{{"status", 200}, {"body", "200 rock 15023a03 Ana / Songs\r\n"}}}},
         {std::string("read:rock:") + kCddbId,
          {{{"status", 200},
            {"body", "210 rock 15023a03\r\nDTITLE=Ana / Bare\r\nTTITLE0=One\r\nTTITLE2=Three\r\n.\r\n"}}}}});
  settings.musicBrainz = false;
  settings.gnudbEmail = "someone@example.org";
  const std::optional<names::DiscNames> found = Online(Query());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->title, "Ana / Bare");
  EXPECT_EQ(found->tracks, (std::vector<std::string>{"One", "", "Three"}));
  std::ifstream in(directory / "cache/cddb/15023a03");
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<names::XmcdEntry> entry = names::ReadXmcd(kept);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->frameOffsets, (std::vector<std::int32_t>{150, 13650, 31650}));
  EXPECT_EQ(Offline(Query())->title, "Ana / Bare");
}

// The tasks a search hands over, run by the test's own thread as the
// player's loop runs them.
class TaskQueue {
 public:
  names::CandidateSearch::Post Poster() {
    return [this](std::function<void()> task) {
      const std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      changed_.notify_all();
    };
  }
  // Runs tasks as they come until `done` holds.
  void RunUntil(const std::function<bool()>& done) {
    while (!done()) {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !tasks_.empty(); });
      std::function<void()> task = std::move(tasks_.front());
      tasks_.erase(tasks_.begin());
      lock.unlock();
      task();
    }
  }
  // Runs what has been handed over so far.
  void RunWaiting() {
    std::vector<std::function<void()>> tasks;
    {
      const std::lock_guard lock(mutex_);
      tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::function<void()>> tasks_;
};

TEST_F(Sources, ASearchHandsOverEachSourcesCandidatesThenItsEndAndNothingOnceGivenUp) {
  WriteFile(directory / "user-cddb/misc/15023a03", XmcdOf("Ana / From a file"));
  Serve({{std::string("mb:") + kMusicBrainzId, {{{"status", 200}, {"body", MusicBrainzBody("Night Songs")}}}}});
  TaskQueue queue;
  std::vector<std::string> heard;
  bool done = false;
  {
    names::CandidateSearch search(
        Query(), settings, queue.Poster(),
        [&](const std::vector<names::Candidate>& found) {
          for (const names::Candidate& candidate : found) heard.push_back(candidate.names.title);
        },
        [&] { done = true; });
    queue.RunUntil([&] { return done; });
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"Ana / From a file", "Ana / Night Songs"}));
  EXPECT_FALSE(names::CandidateSearch::AnyRunning());

  // Given up while MusicBrainz stalls: what was on its way is not heard.
  server.reset();
  fs::remove(directory / "server/requests.jsonl");
  Serve(
      {{std::string("mb:") + kMusicBrainzId, {{{"stall", true}, {"status", 200}, {"body", MusicBrainzBody("Late")}}}}});
  settings.timeoutSeconds = 30;
  heard.clear();
  done = false;
  {
    names::CandidateSearch search(
        Query(), settings, queue.Poster(),
        [&](const std::vector<names::Candidate>& found) { heard.push_back(found.front().names.title); },
        [&] { done = true; });
    while (server->Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  queue.RunWaiting();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(done);
  EXPECT_FALSE(names::CandidateSearch::AnyRunning());
  server->Release();
}

}  // namespace
