// The chooser of Setup's Look Up driven through vantr-script against a
// stand-in MusicBrainz on 127.0.0.1: several releases of one disc ID named by
// the rule for the user's country either way, a release picked with the
// keyboard that names the disc also after a restart without the library, and
// Submit for a disc that no source knows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "tests/names/FakeServer.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempDirectory.h"
#include "tests/window/scenario/Scenario.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kMusicBrainzId = "KTV2L6kgTp6FfQgKSjmSJoEZWq8-";

json Release(const char* id, const char* title, const char* country, const char* date,
             const char* heldBy = kMusicBrainzId) {
  const json tracks = json::array({{{"title", std::string(title) + " 1"}}, {{"title", "Two"}}, {{"title", "Three"}}});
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

json ReleaseAnswers() {
  const json byId = {{"id", kMusicBrainzId},
                     {"releases", json::array({Release("rel-de", "Nachtlieder", "DE", "2003"),
                                               Release("rel-gb", "Night Songs", "GB", "2001")})}};
  const json byToc = {{"release-count", 2},
                      {"releases", json::array({Release("rel-gb", "Night Songs", "GB", "2001"),
                                                Release("rel-other", "Pressing", "FR", "1999", "other-id")})}};
  return {{std::string("mb:") + kMusicBrainzId, {{{"status", 200}, {"body", byId.dump()}}}},
          {"mb:-", {{{"status", 200}, {"body", byToc.dump()}}}}};
}

class Chooser : public ::testing::Test {
 protected:
  void Serve(const json& answers) {
    server = std::make_unique<namestest::FakeServer>(temporary.Path() / "server", answers);
    ASSERT_TRUE(server->Running());
  }
  // Runs the script's lines after the start of the player with a disc whose
  // names MusicBrainz is asked for; the state lines, parsed.
  std::vector<json> Run(const std::string& lines) {
    const std::string script =
        "dir prog\nassets\nwrite vantr.ini \"[General]\" \"Welcomed=1\" \"[Lookup]\" "
        "\"MusicBrainz=1\" \"MusicBrainzServer=" +
        server->Address() + "\"\ndisc 3:00.00 4:00.00 2:30.00\nstart\nclick title 5 5\ntick\n" + lines;
    const fs::path path = temporary.Path() / ("script" + std::to_string(++runs) + ".vs");
    std::ofstream(path) << script;
    runDirectory = temporary.Path() / ("run" + std::to_string(runs));
    fs::create_directories(runDirectory);
    run = scenario::RunScenario(VANTR_SCRIPT_HOST, path.string(), runDirectory.string());
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    std::vector<json> states;
    for (const std::string& line : run.states) states.push_back(json::parse(line));
    return states;
  }
  static json Control(const json& state, int id) {
    for (const json& control : state["dialog"]["controls"]) {
      if (control["id"] == id) return control;
    }
    return nullptr;
  }

  testsupport::TempDirectory temporary;
  std::unique_ptr<namestest::FakeServer> server;
  scenario::RunResult run;
  fs::path runDirectory;
  int runs = 0;
};

constexpr const char* kOpenTheChooser = "click face 178 105\ncontrol 104\nstate\n";

TEST_F(Chooser, ListsEveryCandidateInTheRulesOrderForTheUsersCountryEitherWay) {
  Serve(ReleaseAnswers());
  const struct {
    const char* locale;
    const char* named;
    const char* second;
    const char* third;
  } cases[] = {
      {"de_DE.UTF-8", "Ana / Nachtlieder", "musicbrainz: Ana / Nachtlieder (2003, DE, CD, 3 tracks)",
       "musicbrainz: Ana / Night Songs (2001, GB, CD, 3 tracks)"},
      {"en_GB.UTF-8", "Ana / Night Songs", "musicbrainz: Ana / Night Songs (2001, GB, CD, 3 tracks)",
       "musicbrainz: Ana / Nachtlieder (2003, DE, CD, 3 tracks)"},
  };
  for (const auto& c : cases) {
    const testsupport::ScopedLocale locale(c.locale);
    const std::vector<json> states = Run(std::string("state\n") + kOpenTheChooser);
    ASSERT_EQ(states.size(), 2u) << c.locale;
    EXPECT_EQ(states[0]["record"]["title"], c.named) << c.locale;
    EXPECT_EQ(states[0]["disc"]["namesSource"], "musicbrainz") << c.locale;
    const json& chooser = states[1]["dialog"];
    EXPECT_EQ(chooser["template"], "choose") << c.locale;
    // The answer kept in the cache comes first, as a file that fits.
    const json expected = {std::string("cddb-file: ") + c.named + " (3 tracks)", c.second, c.third,
                           "musicbrainz: Ana / Pressing (1999, FR, CD, 3 tracks)"};
    EXPECT_EQ(Control(states[1], 201)["items"], expected) << c.locale;
    EXPECT_EQ(Control(states[1], 201)["selected"], 0) << c.locale;
    EXPECT_EQ(Control(states[1], 202)["items"],
              (json{"01. " + std::string(c.named).substr(6) + " 1", "02. Two", "03. Three"}))
        << c.locale;
    EXPECT_EQ(Control(states[1], 204)["text"], "4 candidates found") << c.locale;
    EXPECT_EQ(Control(states[1], 203)["enabled"], false) << c.locale;
    EXPECT_EQ(chooser["focus"], 201) << c.locale;
  }
}

TEST_F(Chooser, AReleasePickedWithTheKeyboardNamesTheDiscAlsoAfterARestartWithoutTheLibrary) {
  const testsupport::ScopedLocale locale("de_DE.UTF-8");
  Serve(ReleaseAnswers());
  const std::vector<json> states = Run(std::string(kOpenTheChooser) +
                                       "key Down\nkey Down\nstate\n"    // the British release
                                       "key Enter\nstate\n"             // OK: its names in Setup's fields
                                       "key Alt+A\nkey Enter\nstate\n"  // Setup's OK from the title edit
                                       "close\ndelete LIBRARY.CDS\nstart\nclick title 5 5\ntick\nstate\n"
                                       "click face 178 105\ncontrol 104\nstate\ncontrol 2\nstate\n");
  ASSERT_EQ(states.size(), 7u) << run.errors;
  EXPECT_EQ(Control(states[1], 201)["selected"], 2);
  EXPECT_EQ(Control(states[1], 202)["items"][0], "01. Night Songs 1");
  EXPECT_EQ(states[2]["dialog"]["template"], "setup");
  EXPECT_EQ(Control(states[2], 110)["text"], "Ana / Night Songs");
  EXPECT_EQ(Control(states[2], 112)["items"][0], "01. Night Songs 1");
  EXPECT_EQ(Control(states[2], 111)["text"], "Night Songs 1");
  // Not in the record before Setup's OK.
  EXPECT_EQ(states[2]["record"]["title"], "Ana / Nachtlieder");
  EXPECT_EQ(states[3]["dialog"], nullptr);
  EXPECT_EQ(states[3]["record"]["title"], "Ana / Night Songs");
  EXPECT_EQ(states[3]["record"]["trackNames"][0], "Night Songs 1");
  // Restarted with no library: the release chosen wins over the cache and
  // MusicBrainz, and nothing is asked online for the new disc.
  EXPECT_EQ(states[4]["record"]["title"], "Ana / Night Songs");
  EXPECT_EQ(states[4]["disc"]["namesSource"], "musicbrainz");
  std::map<std::string, int> asked;
  for (const json& request : server->Requests()) ++asked[request["key"].get<std::string>()];
  EXPECT_EQ(asked[std::string("mb:") + kMusicBrainzId], 3) << "once for the new disc, once a look-up";
  EXPECT_EQ(asked["mb:-"], 2);
  // In the chooser the chosen release comes first, listed once; Cancel
  // changes nothing.
  EXPECT_EQ(Control(states[5], 201)["items"],
            (json{"musicbrainz: Ana / Night Songs (2001, GB, CD, 3 tracks)", "cddb-file: Ana / Nachtlieder (3 tracks)",
                  "musicbrainz: Ana / Nachtlieder (2003, DE, CD, 3 tracks)",
                  "musicbrainz: Ana / Pressing (1999, FR, CD, 3 tracks)"}));
  EXPECT_EQ(states[6]["dialog"]["template"], "setup");
  EXPECT_EQ(Control(states[6], 110)["text"], "Ana / Night Songs");
  const json choices = json::parse(std::ifstream(runDirectory / "prog/CHOICES.JSON"));
  EXPECT_EQ(choices["discs"][kMusicBrainzId]["musicbrainz"]["release"], "rel-gb");
}

TEST_F(Chooser, SubmitOpensTheSubmissionPageOnTheServersHostWhenNoSourceKnowsTheDisc) {
  Serve(json::object());
  // A stand-in for xdg-open that writes down what it was given.
  const fs::path bin = temporary.Path() / "bin";
  fs::create_directories(bin);
  const fs::path opened = temporary.Path() / "opened";
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > " << opened.string() << ".new && mv "
                                  << opened.string() << ".new " << opened.string() << "\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
  ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  const std::vector<json> states = Run(std::string(kOpenTheChooser) + "control 203\ncontrol 2\ncontrol 2\nstate\n");
  ::setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(Control(states[0], 204)["text"], "Nothing found");
  EXPECT_EQ(Control(states[0], 201)["items"], json::array());
  EXPECT_EQ(Control(states[0], 203)["enabled"], true);
  EXPECT_EQ(states[1]["dialog"], nullptr);
  EXPECT_EQ(states[1]["record"]["title"], "");
  // The browser is started on its own; its note is waited for.
  for (int i = 0; i < 500 && !fs::exists(opened); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(opened);
  std::string count;
  std::string url;
  std::getline(in, count);
  std::getline(in, url);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(
      url.rfind(server->Address() + "/cdtoc/attach?id=" + kMusicBrainzId + "&tracks=3&toc=1+3+42900+150+13650+31650",
                0),
      0u)
      << url;
}

}  // namespace
