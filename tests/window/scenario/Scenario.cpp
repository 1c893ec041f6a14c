/*
 * Carries out a scenario: makes the files its script asks for, runs the host on it through the
 * shell and compares the outcome with the script's expectation lines. RunScriptFile shows the
 * required order: fixtures first, because the run may read them, then the run, then the checks.
 * RunScenario gathers exit status, output and errors in a RunResult, and CheckExpectations picks a
 * checker by the first word of a line. A checker returns an empty string when the expectation
 * holds and the reason otherwise. Screenshots and files are read from the run directory only
 * during the checks, so it must still be there.
 */
#include "tests/window/scenario/Scenario.h"

#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/gdi/Png.h"
#include "tests/support/ImageCompare.h"
#include "tests/window/scenario/Fixtures.h"
#include "tests/window/scenario/StatePath.h"

namespace scenario {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> ExpectationLines(const std::string& script) {
  std::vector<std::string> lines;
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    // The marker counts only at the very start of a line, so an indented one is ignored. What
    // follows is kept with its leading blank.
    if (line.rfind("#>", 0) == 0) lines.push_back(line.substr(2));
  }
  return lines;
}

// Words of an expectation; a word in double quotes keeps its blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ') {
      ++at;
      continue;
    }
    std::string word;
    // A quote opens a quoted word only at the start of a word, and there is no escape for a quote
    // inside. The quotes are dropped, so later code cannot tell whether a word had them.
    if (line[at] == '"') {
      ++at;
      while (at < line.size() && line[at] != '"') word.push_back(line[at++]);
      // Steps over the closing quote. If it is missing, the word runs to the end of the line and
      // this step merely ends the loop.
      ++at;
    } else {
      while (at < line.size() && line[at] != ' ') word.push_back(line[at++]);
    }
    words.push_back(word);
  }
  return words;
}

// A file that cannot be opened gives an empty string, just like an empty file, so CheckFile asks
// whether it exists before reading.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Number(const std::string& word) {
  int value = 0;
  std::from_chars(word.data(), word.data() + word.size(), value, word.rfind("0x", 0) == 0 ? 16 : 10);
  return value;
}

// Reads RRGGBB as one number, FF8000 as 0x00FF8000, to be compared directly with a pixel.
std::uint32_t Colour(const std::string& word) {
  std::uint32_t value = 0;
  std::from_chars(word.data(), word.data() + word.size(), value, 16);
  return value;
}

// The expected JSON comes in rest as it was written, because the words in w have lost their quotes
// and were split at blanks. w serves for the line number, the path and the operator.
std::string CheckState(const std::vector<std::string>& w, const std::string& rest, const RunResult& run) {
  // state K PATH OP JSON
  if (w.size() < 5) return "malformed state expectation";
  // Lines count from 1, and Number gives 0 for a word without digits, so 0 is refused below. With
  // no output "last" is 0 too and ends in the same message.
  const std::size_t index = w[1] == "last" ? run.states.size() : static_cast<std::size_t>(Number(w[1]));
  if (index == 0 || index > run.states.size()) {
    return "there is no state line " + w[1] + " (" + std::to_string(run.states.size()) + " printed)";
  }
  const auto root = ParseJson(run.states[index - 1]);
  if (!root) return "state line " + w[1] + " is not JSON";
  // A path that leads nowhere is no failure yet, but it leaves holds false for each operator, "!="
  // included: a missing value does not count as a different one.
  const auto actual = Follow(*root, w[2]);
  // "@J" stands for the value at the same path of state line J.
  std::optional<Json> expected;
  if (!rest.empty() && rest[0] == '@') {
    const auto other = static_cast<std::size_t>(Number(rest.substr(1)));
    if (other == 0 || other > run.states.size()) return "there is no state line " + rest;
    const auto otherRoot = ParseJson(run.states[other - 1]);
    if (otherRoot) expected = Follow(*otherRoot, w[2]);
    if (!expected) return "state line " + rest + " has nothing at " + w[2];
  } else {
    expected = ParseJson(rest);
  }
  if (!expected) return "the expected value is not JSON: " + rest;
  const std::string actualText = actual ? JsonText(*actual) : "(nothing there)";
  const std::string& op = w[3];
  bool holds = false;
  // Numbers compare by value, so that 1 and 1.0 are the same.
  if (op == "=") holds = actual && *actual == *expected;
  if (op == "!=") holds = actual && *actual != *expected;
  if (op == "<" || op == ">") {
    // Order is defined for numbers alone; with another kind on either side the expectation fails.
    const bool numbers = actual && actual->is_number() && expected->is_number();
    const auto a = numbers ? actual->get<double>() : 0.0, e = numbers ? expected->get<double>() : 0.0;
    holds = numbers && (op == "<" ? a < e : a > e);
  }
  // An operator that none of the tests above knows also arrives here with holds false and is
  // reported.
  return holds ? "" : w[2] + " is " + actualText;
}

std::string CheckFile(const std::vector<std::string>& w, const RunResult& run) {
  if (w.size() < 3) return "malformed file expectation";
  const fs::path path = fs::path(run.directory) / w[1];
  // Handled before the existence test, since this is the one check that wants the file to be
  // absent, and it takes no text.
  if (w[2] == "missing") return fs::exists(path) ? "it exists" : "";
  if (!fs::exists(path)) return "it does not exist";
  const std::string text = ReadFile(path.string());
  if (w.size() < 4) return "malformed file expectation";
  const bool found = text.find(w[3]) != std::string::npos;
  if (w[2] == "contains") return found ? "" : "it holds: " + text;
  if (w[2] == "lacks") return found ? "it holds: " + text : "";
  return "unknown file check " + w[2];
}

std::optional<win::gdi::Surface> Shot(const RunResult& run, const std::string& name) {
  return win::gdi::ReadPng((fs::path(run.directory) / name).string());
}

std::string CheckPng(const std::vector<std::string>& w, const RunResult& run) {
  if (w.size() < 4) return "malformed png expectation";
  const auto shot = Shot(run, w[1]);
  if (!shot) return "no screenshot " + w[1];
  if (w[2] == "size") {
    const bool same = w.size() == 5 && shot->width == Number(w[3]) && shot->height == Number(w[4]);
    return same ? "" : "it is " + std::to_string(shot->width) + " x " + std::to_string(shot->height);
  }
  const int x = Number(w[2]);
  const int y = Number(w[3]);
  // This form gives no width or height, because the fixture brings its own: "matches
  // odd-width-picture" at 10 20 compares the 13 x 5 pixels from there.
  if (w.size() == 6 && w[4] == "matches") {
    const auto picture = FixtureSurface(w[5]);
    if (!picture) return "unknown picture fixture " + w[5];
    // Has to come before Crop, which is then asked only for pixels inside the shot. Touching the
    // edge is allowed: in a shot 100 wide, a picture 13 wide fits at x = 87.
    if (x < 0 || y < 0 || x + picture->width > shot->width || y + picture->height > shot->height) {
      return "the picture does not fit the shot";
    }
    const win::gdi::Surface part = testsupport::Crop(*shot, x, y, picture->width, picture->height);
    return testsupport::CompareImages(part, *picture, w[5], run.directory).value_or("");
  }
  if (w.size() < 7) return "malformed png expectation";
  const int width = Number(w[4]);
  const int height = Number(w[5]);
  if (x < 0 || y < 0 || x + width > shot->width || y + height > shot->height) return "the area leaves the shot";
  const std::string& check = w[6];
  if (check == "has" || check == "lacks") {
    if (w.size() < 8) return "malformed png expectation";
    const std::uint32_t colour = Colour(w[7]);
    // One search answers both checks, since the first matching pixel settles "has" as well as
    // "lacks"; both loops stop there.
    bool found = false;
    for (int py = y; py < y + height && !found; ++py) {
      for (int px = x; px < x + width && !found; ++px) found = shot->At(px, py) == colour;
    }
    if (check == "has") return found ? "" : "no pixel of the area is " + w[7];
    return found ? "a pixel of the area is " + w[7] : "";
  }
  if (check == "same" || check == "differs") {
    if (w.size() < 10) return "malformed png expectation";
    const auto other = Shot(run, w[7]);
    if (!other) return "no screenshot " + w[7];
    // The second area is given by its corner alone and takes width and height from the first.
    const int ox = Number(w[8]);
    const int oy = Number(w[9]);
    if (ox < 0 || oy < 0 || ox + width > other->width || oy + height > other->height) return "the area leaves " + w[7];
    int differing = 0;
    for (int py = 0; py < height; ++py) {
      // The comparison adds 1 for an unequal pixel and 0 for an equal one, so the sum is the count
      // that the message reports.
      for (int px = 0; px < width; ++px) differing += shot->At(x + px, y + py) != other->At(ox + px, oy + py);
    }
    if (check == "same") return differing == 0 ? "" : std::to_string(differing) + " pixels differ";
    return differing > 0 ? "" : "the areas are the same";
  }
  return "unknown png check " + check;
}

}  // namespace

// Stops at the first fixture that cannot be made and leaves expectation lines of other kinds to
// CheckExpectations.
std::string PrepareFixtures(const std::string& script, const std::string& directory) {
  for (const std::string& line : ExpectationLines(script)) {
    const std::vector<std::string> w = Words(line);
    if (w.size() == 3 && w[0] == "fixture") {
      const fs::path target = fs::path(directory) / w[2];
      std::error_code error;
      // A target may name a subfolder that does not exist yet. The error is not looked at here,
      // because writing into a missing folder fails in WriteFixture.
      fs::create_directories(target.parent_path(), error);
      if (!WriteFixture(w[1], target.string())) return "cannot make fixture " + w[1] + " as " + w[2];
    }
  }
  return "";
}

RunResult RunScenario(const std::string& host, const std::string& scriptPath, const std::string& directory) {
  RunResult run;
  run.directory = directory;
  const std::string out = directory + "/stdout.txt";
  const std::string err = directory + "/stderr.txt";
  // The cd makes relative names used by the script land in the run directory; relative host or
  // script paths are resolved from there too. Single quotes keep paths with blanks whole. Input
  // from /dev/null gives a host that reads it an immediate end of file instead of a wait.
  const std::string command =
      "cd '" + directory + "' && '" + host + "' '" + scriptPath + "' > '" + out + "' 2> '" + err + "' < /dev/null";
  const int status = std::system(command.c_str());
  // system returns a wait status that has to be unpacked. Death by a signal is reported the way
  // shells do it, as 128 plus the signal number: signal 11 gives 139.
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  std::istringstream lines(ReadFile(out));
  std::string line;
  while (std::getline(lines, line)) run.states.push_back(line);
  run.errors = ReadFile(err);
  return run;
}

// Goes on after a failure, so one run reports all expectations that do not hold.
std::vector<std::string> CheckExpectations(const std::string& script, const RunResult& run) {
  std::vector<std::string> failures;
  for (const std::string& line : ExpectationLines(script)) {
    const std::vector<std::string> w = Words(line);
    if (w.empty() || w[0] == "fixture") continue;
    std::string failure;
    if (w[0] == "exit") {
      failure = w.size() == 2 && run.exitStatus == Number(w[1]) ? "" : "it is " + std::to_string(run.exitStatus);
    } else if (w[0] == "stderr") {
      // The word empty asks for no error output at all; other text need only occur somewhere in
      // it.
      const bool holds =
          w.size() == 2 && (w[1] == "empty" ? run.errors.empty() : run.errors.find(w[1]) != std::string::npos);
      failure = holds ? "" : "it is: " + run.errors;
    } else if (w[0] == "states") {
      failure = w.size() == 2 && run.states.size() == static_cast<std::size_t>(Number(w[1]))
                    ? ""
                    : std::to_string(run.states.size()) + " were printed";
    } else if (w[0] == "state") {
      // The expected JSON is the rest of the line after the operator.
      std::size_t at = 0;
      // Passes over the words state, K, PATH and OP in the raw line and stops at the blank after
      // the operator. For state 1 a = "x y" the rest is "x y" with its quotes, as ParseJson needs
      // it. If nothing follows the operator, at becomes npos and the rest is empty.
      for (int word = 0; word < 4 && at != std::string::npos; ++word) {
        at = line.find_first_not_of(' ', at);
        at = at == std::string::npos ? at : line.find(' ', at);
      }
      failure = CheckState(w, at == std::string::npos ? "" : line.substr(at + 1), run);
    } else if (w[0] == "file") {
      failure = CheckFile(w, run);
    } else if (w[0] == "png") {
      failure = CheckPng(w, run);
    } else {
      failure = "unknown expectation";
    }
    if (!failure.empty()) failures.push_back("#>" + line + "\n    " + failure);
  }
  return failures;
}

std::vector<std::string> ScriptNames(const std::string& directory, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code error;
  // The error code keeps a missing directory from throwing; the list is then empty. The extension
  // includes its dot, as path::extension returns it.
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
  }
  // directory_iterator promises no order, so sorting gives the same list on each system.
  std::sort(names.begin(), names.end());
  return names;
}

std::string FreshRunDirectory(const std::string& kind, const std::string& host, const std::string& name) {
  const std::size_t build = std::hash<std::string>{}(host) % 1000000;
  const fs::path directory = fs::temp_directory_path() / (kind + "-" + std::to_string(build)) / name;
  // The path is the same for the same host hash and name, so files of an earlier run may still be
  // there. Left in place, they could satisfy a "contains" check or break a "missing" one.
  fs::remove_all(directory);
  fs::create_directories(directory);
  return directory.string();
}

std::vector<std::string> RunScriptFile(const std::string& host, const std::string& scriptPath,
                                       const std::string& directory) {
  std::ifstream in(scriptPath);
  std::ostringstream script;
  script << in.rdbuf();
  const std::string fixtures = PrepareFixtures(script.str(), directory);
  // A fixture failure is returned alone and the host is not started, since its results would say
  // nothing about the script.
  if (!fixtures.empty()) return {fixtures};
  return CheckExpectations(script.str(), RunScenario(host, scriptPath, directory));
}

}  // namespace scenario
