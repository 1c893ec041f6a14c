// Every script under scripts/ run through vantr-script and checked. Besides
// the expectations of the window scenarios a script may say
//
//   #> import PATH LIBRARY.json     before the run, vantr-library imports the
//                                   records of libraries/LIBRARY.json as PATH
//   #> library PATH JSONPATH OP JSON   after the run, vantr-library exports the
//                                   library PATH; the value at JSONPATH of the
//                                   exported array compares with JSON
//
// Paths are relative to the run's directory. A failing script leaves its run
// directory for a look.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/window/scenario/Scenario.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> ScriptNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(VANTR_DIALOG_SCRIPTS, error)) {
    if (entry.path().extension() == ".vs") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The lines of `script` that begin with "#> WORD ", without that beginning.
std::vector<std::string> LinesOf(const std::string& script, const std::string& word) {
  std::vector<std::string> lines;
  std::istringstream in(script);
  const std::string lead = "#> " + word + " ";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(lead, 0) == 0) lines.push_back(line.substr(lead.size()));
  }
  return lines;
}

// `script` without its import and library lines, for the shared checker.
std::string WithoutOwnLines(const std::string& script) {
  std::ostringstream kept;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#> import ", 0) != 0 && line.rfind("#> library ", 0) != 0) kept << line << "\n";
  }
  return kept.str();
}

int RunShell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Imports libraries/NAME into PATH of the run directory; empty when it worked.
std::string Import(const std::string& line, const fs::path& directory) {
  std::istringstream words(line);
  std::string path, name;
  words >> path >> name;
  const fs::path target = directory / path;
  fs::create_directories(target.parent_path());
  const std::string command = "'" + std::string(VANTR_LIBRARY_TOOL) + "' import '" + target.string() + "' < '" +
                              std::string(VANTR_DIALOG_LIBRARIES) + "/" + name + "'";
  return RunShell(command) == 0 ? "" : "import failed: " + line;
}

// Checks the library lines of one path against its export, through the shared
// checker: the export stands as the one state line of a run.
std::vector<std::string> CheckLibraries(const std::string& script, const fs::path& directory) {
  std::vector<std::string> failures;
  for (const std::string& line : LinesOf(script, "library")) {
    const std::string path = line.substr(0, line.find(' '));
    const fs::path exported = directory / "export.json";
    const std::string command = "'" + std::string(VANTR_LIBRARY_TOOL) + "' export '" + (directory / path).string() +
                                "' > '" + exported.string() + "'";
    if (RunShell(command) != 0) {
      failures.push_back("library " + path + " cannot be exported");
      continue;
    }
    scenario::RunResult run;
    run.directory = directory.string();
    run.exitStatus = 0;
    run.states.push_back(ReadText(exported));
    const std::string expectation = "#> state 1" + line.substr(path.size()) + "\n";
    for (const std::string& failure : scenario::CheckExpectations(expectation, run)) {
      failures.push_back("library " + line + ": " + failure);
    }
  }
  return failures;
}

class DialogScript : public testing::TestWithParam<std::string> {};

TEST_P(DialogScript, RunsAsExpected) {
  const std::string scriptPath = std::string(VANTR_DIALOG_SCRIPTS) + "/" + GetParam() + ".vs";
  const std::string script = ReadText(scriptPath);
  // A run directory of this build's own, since other builds may run the same
  // scripts at the same time; short, since the decoder opens at most 79
  // characters of a picture's path.
  const std::size_t build = std::hash<std::string>{}(VANTR_SCRIPT_HOST) % 1000000;
  const fs::path directory = fs::temp_directory_path() / ("vantr-dialogs-" + std::to_string(build)) / GetParam();
  fs::remove_all(directory);
  fs::create_directories(directory);

  const std::string fixtures = scenario::PrepareFixtures(script, directory.string());
  ASSERT_TRUE(fixtures.empty()) << fixtures;
  for (const std::string& line : LinesOf(script, "import")) {
    const std::string failure = Import(line, directory);
    ASSERT_TRUE(failure.empty()) << failure;
  }
  const scenario::RunResult run = scenario::RunScenario(VANTR_SCRIPT_HOST, scriptPath, directory.string());
  std::vector<std::string> failures = scenario::CheckExpectations(WithoutOwnLines(script), run);
  for (const std::string& failure : CheckLibraries(script, directory)) failures.push_back(failure);
  for (const std::string& failure : failures) {
    ADD_FAILURE() << GetParam() << ": " << failure << "\n  (run directory " << directory.string() << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, DialogScript, testing::ValuesIn(ScriptNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

}  // namespace
