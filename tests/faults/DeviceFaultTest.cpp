// Faults of the device, played through vantr-script: every *.script file
// beside this one runs as a scenario, and the lines starting with "#>" say
// what the run must show.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/window/scenario/Scenario.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ScriptNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(VANTR_FAULT_SCRIPT_DIR, error)) {
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class DeviceFault : public testing::TestWithParam<std::string> {};

TEST_P(DeviceFault, RunsAsExpected) {
  const std::string scriptPath = std::string(VANTR_FAULT_SCRIPT_DIR) + "/" + GetParam() + ".script";
  std::ifstream in(scriptPath);
  std::ostringstream script;
  script << in.rdbuf();
  // A directory of this build's own, since other builds may run the same
  // scripts at the same time.
  const std::size_t build = std::hash<std::string>{}(VANTR_SCRIPT_HOST) % 1000000;
  const std::string directory =
      (fs::temp_directory_path() / ("vantr-faults-" + std::to_string(build)) / GetParam()).string();
  fs::remove_all(directory);
  fs::create_directories(directory);
  const std::string fixtures = scenario::PrepareFixtures(script.str(), directory);
  ASSERT_TRUE(fixtures.empty()) << fixtures;
  const scenario::RunResult run = scenario::RunScenario(VANTR_SCRIPT_HOST, scriptPath, directory);
  for (const std::string& failure : scenario::CheckExpectations(script.str(), run)) {
    ADD_FAILURE() << GetParam() << ": " << failure << "\n  (run directory " << directory << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, DeviceFault, testing::ValuesIn(ScriptNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
