// Faults of the device, played through vantr-script: every *.script file
// beside this one runs as a scenario, and the lines starting with "#>" say
// what the run must show.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/window/scenario/Scenario.h"

namespace {

class DeviceFault : public testing::TestWithParam<std::string> {};

TEST_P(DeviceFault, RunsAsExpected) {
  const std::string scriptPath = std::string(VANTR_FAULT_SCRIPT_DIR) + "/" + GetParam() + ".script";
  const std::string directory = scenario::FreshRunDirectory("vantr-faults", VANTR_SCRIPT_HOST, GetParam());
  for (const std::string& failure : scenario::RunScriptFile(VANTR_SCRIPT_HOST, scriptPath, directory)) {
    ADD_FAILURE() << GetParam() << ": " << failure << "\n  (run directory " << directory << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, DeviceFault,
                         testing::ValuesIn(scenario::ScriptNames(VANTR_FAULT_SCRIPT_DIR, ".script")),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
