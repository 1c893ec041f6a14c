// Every scenario under scenarios/ run through vantr-script, its expectations
// checked. A failing scenario leaves its run directory (screenshots, output)
// for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/window/scenario/Scenario.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(VANTR_SCENARIO_DIR, error)) {
    if (entry.path().extension() == ".vs") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, RunsAsExpected) {
  const std::string scriptPath = std::string(VANTR_SCENARIO_DIR) + "/" + GetParam() + ".vs";
  std::ifstream in(scriptPath);
  std::ostringstream script;
  script << in.rdbuf();
  // The run directory is kept short, since the decoder opens at most 79
  // characters of a picture's path, and is one of this build's own, since
  // other builds may run the same scenarios at the same time.
  const std::size_t build = std::hash<std::string>{}(VANTR_SCRIPT_HOST) % 1000000;
  const std::string directory =
      (fs::temp_directory_path() / ("vantr-scenarios-" + std::to_string(build)) / GetParam()).string();
  fs::remove_all(directory);
  fs::create_directories(directory);

  const std::string fixtures = scenario::PrepareFixtures(script.str(), directory);
  ASSERT_TRUE(fixtures.empty()) << fixtures;
  const scenario::RunResult run = scenario::RunScenario(VANTR_SCRIPT_HOST, scriptPath, directory);
  for (const std::string& failure : scenario::CheckExpectations(script.str(), run)) {
    ADD_FAILURE() << GetParam() << ": " << failure << "\n  (run directory " << directory << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, testing::ValuesIn(ScenarioNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

}  // namespace
