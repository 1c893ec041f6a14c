// Every scenario under scenarios/ run through vantr-script, its expectations
// checked. A failing scenario leaves its run directory (screenshots, output)
// for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "tests/window/scenario/Scenario.h"

namespace {

namespace fs = std::filesystem;

class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, RunsAsExpected) {
  const std::string scriptPath = std::string(VANTR_SCENARIO_DIR) + "/" + GetParam() + ".vs";
  const std::string directory = scenario::FreshRunDirectory("vantr-scenarios", VANTR_SCRIPT_HOST, GetParam());
  for (const std::string& failure : scenario::RunScriptFile(VANTR_SCRIPT_HOST, scriptPath, directory)) {
    ADD_FAILURE() << GetParam() << ": " << failure << "\n  (run directory " << directory << ")";
  }
}

// A line that cannot be carried out stops the host with its line number and a
// reason, after the output of the lines before it.
TEST(ScriptHost, StopsAtALineThatCannotBeCarriedOut) {
  struct Case {
    const char* script;
    const char* error;
  };
  const std::string start = "dir prog\nassets\nwrite vantr.ini \"[General]\" \"Welcomed=1\"\nstart\n";
  const Case cases[] = {
      {"state\njump\n", "error: line 2: unknown command \"jump\"\n"},
      {"state\n\n# nothing\npress face 1 1\n", "error: line 4: the player is not running\n"},
      {"second\n", "error: line 1: second: the player is not running\n"},
      {"shot /nonexistent-directory/shot.png\n", "error: line 1: shot: cannot write /nonexistent-directory/shot.png\n"},
  };
  const Case running[] = {
      {"press dialog 1 1\n", "error: line 5: there is no dialog window\n"},
      {"click title 5 5\nclick title 5 5\n", "error: line 6: there is no title window\n"},
      {"start\n", "error: line 5: start: the player runs already\n"},
      {"dir elsewhere\n", "error: line 5: dir: only before start\n"},
      {"state\ndesktop 800 600\n", "error: line 6: desktop: only before the first start\n"},
  };
  const std::string directory =
      (fs::temp_directory_path() / ("vantr-host-errors-" + std::to_string(getpid()))).string();
  const auto check = [&](const std::string& script, const char* error) {
    fs::remove_all(directory);
    fs::create_directories(directory);
    const std::string scriptPath = directory + "/script.vs";
    std::ofstream(scriptPath) << script;
    const scenario::RunResult run = scenario::RunScenario(VANTR_SCRIPT_HOST, scriptPath, directory);
    EXPECT_EQ(run.exitStatus, 2) << script;
    EXPECT_EQ(run.errors, error) << script;
    // Every state line before the failing one was printed.
    std::size_t states = 0;
    for (std::size_t at = script.find("state\n"); at != std::string::npos; at = script.find("state\n", at + 1)) {
      states += at == 0 || script[at - 1] == '\n';
    }
    EXPECT_EQ(run.states.size(), states) << script;
  };
  for (const Case& c : cases) check(c.script, c.error);
  for (const Case& c : running) check(start + c.script, c.error);
  fs::remove_all(directory);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, testing::ValuesIn(scenario::ScriptNames(VANTR_SCENARIO_DIR, ".vs")),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

}  // namespace
