#pragma once
// A scenario: a vantr-script script whose lines starting with "#>" say what the
// run must show. The host skips them as comments; the test reads them.
//
//   #> fixture NAME TARGET          make a fixture file before the run
//   #> exit N                       the host's exit status
//   #> stderr "TEXT"                standard error holds TEXT ("stderr empty": nothing)
//   #> states N                     N state lines were printed
//   #> state K PATH OP JSON         state line K (1-based, or "last"): the value
//                                   at PATH compared with JSON by =, !=, <, >;
//                                   JSON "@J" is the value at PATH of line J
//   #> file NAME contains "TEXT"    a file of the run (also: lacks "TEXT", missing)
//   #> png FILE size W H            a screenshot's size
//   #> png FILE X Y W H has RRGGBB  some pixel of the area has the colour (also: lacks)
//   #> png FILE X Y W H same FILE2 X2 Y2     the areas are equal (also: differs)
//   #> png FILE X Y matches FIXTURE        the fixture picture lies at (X, Y)
//
// Paths of the run are relative to its own directory.

#include <string>
#include <vector>

namespace scenario {

struct RunResult {
  std::string directory;
  int exitStatus = -1;
  std::vector<std::string> states;  // the lines of standard output
  std::string errors;               // standard error
};

// Makes the fixtures of `script` in `directory`; returns what failed, empty when all went well.
[[nodiscard]] std::string PrepareFixtures(const std::string& script, const std::string& directory);

// Runs `host` on the script file in `directory` (emptied first).
[[nodiscard]] RunResult RunScenario(const std::string& host, const std::string& scriptPath,
                                    const std::string& directory);

// Checks every expectation of `script` against the run; one message for each
// that does not hold.
[[nodiscard]] std::vector<std::string> CheckExpectations(const std::string& script, const RunResult& run);

// The names, without `extension`, of the files in `directory` that end in it; sorted.
[[nodiscard]] std::vector<std::string> ScriptNames(const std::string& directory, const std::string& extension);

// An empty run directory for the script `name`: under the temporary directory,
// in a folder named by `kind` and by the host, since other builds may run the
// same scripts at the same time.
[[nodiscard]] std::string FreshRunDirectory(const std::string& kind, const std::string& host, const std::string& name);

// Reads the script file, makes its fixtures, runs it in `directory` and checks
// its expectations; one message for each that does not hold.
[[nodiscard]] std::vector<std::string> RunScriptFile(const std::string& host, const std::string& scriptPath,
                                                     const std::string& directory);

}  // namespace scenario
