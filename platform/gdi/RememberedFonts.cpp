#include "platform/gdi/RememberedFonts.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdlib>

namespace win::gdi {
namespace {

constexpr std::string_view kFirstLine = "vantor-cd remembered fonts 1";

bool Carried(std::string_view text) { return text.find_first_of("\t\r\n") == std::string_view::npos; }

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// One line of the file into `remembered`; false when it is not one of ours.
bool ReadLine(std::string_view line, RememberedFonts& remembered) {
  const std::vector<std::string_view> fields = Fields(line);
  if (fields[0] == "watch" && fields.size() == 3) {
    remembered.watched.emplace_back(fields[1], fields[2]);
    return true;
  }
  if (fields[0] == "env" && fields.size() == 3) {
    remembered.environment.emplace_back(fields[1], fields[2]);
    return true;
  }
  if ((fields[0] == "font" && fields.size() == 7) || (fields[0] == "none" && fields.size() == 4)) {
    const std::optional<int> weight = Number(fields[2]);
    if (!weight || (fields[3] != "0" && fields[3] != "1")) return false;
    FontQuestion question{std::string(fields[1]), *weight, fields[3] == "1"};
    if (fields[0] == "none") {
      remembered.answers[question] = std::nullopt;
      return true;
    }
    const std::optional<int> index = Number(fields[5]);
    if (!index || fields[4].empty()) return false;
    remembered.answers[question] = FontLocation{std::string(fields[4]), *index, std::string(fields[6])};
    return true;
  }
  return false;
}

}  // namespace

const std::vector<const char*>& FontEnvironmentNames() {
  static const std::vector<const char*> names = {"FONTCONFIG_FILE",
                                                 "FONTCONFIG_PATH",
                                                 "FONTCONFIG_SYSROOT",
                                                 "HOME",
                                                 "XDG_CONFIG_HOME",
                                                 "XDG_DATA_HOME",
                                                 "XDG_DATA_DIRS",
                                                 "FC_LANG",
                                                 "LC_ALL",
                                                 "LC_CTYPE",
                                                 "LANG"};
  return names;
}

std::vector<std::pair<std::string, std::string>> CurrentFontEnvironment() {
  std::vector<std::pair<std::string, std::string>> environment;
  for (const char* name : FontEnvironmentNames()) {
    const char* value = std::getenv(name);
    environment.emplace_back(name, value == nullptr ? "" : value);
  }
  return environment;
}

std::string StateOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return "absent";
  const long long nanoseconds = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
  return std::to_string(nanoseconds) + " " + std::to_string(static_cast<long long>(status.st_size));
}

std::string WriteRememberedFonts(const RememberedFonts& remembered) {
  std::string text(kFirstLine);
  text += '\n';
  for (const auto& [path, state] : remembered.watched) {
    if (Carried(path)) text += "watch\t" + path + "\t" + state + "\n";
  }
  for (const auto& [name, value] : remembered.environment) {
    if (Carried(value)) text += "env\t" + name + "\t" + value + "\n";
  }
  for (const auto& [question, answer] : remembered.answers) {
    if (!Carried(question.family)) continue;
    const std::string asked =
        question.family + "\t" + std::to_string(question.weight) + "\t" + (question.italic ? "1" : "0");
    if (!answer) {
      text += "none\t" + asked + "\n";
    } else if (Carried(answer->path) && Carried(answer->family) && !answer->path.empty()) {
      text +=
          "font\t" + asked + "\t" + answer->path + "\t" + std::to_string(answer->index) + "\t" + answer->family + "\n";
    }
  }
  // The last line tells a whole file from one cut short.
  text += "end\n";
  return text;
}

std::optional<RememberedFonts> ReadRememberedFonts(std::string_view text) {
  RememberedFonts remembered;
  bool first = true;
  bool ended = false;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos || ended) return std::nullopt;
    const std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    if (first) {
      if (line != kFirstLine) return std::nullopt;
      first = false;
    } else if (line == "end") {
      ended = true;
    } else if (!ReadLine(line, remembered)) {
      return std::nullopt;
    }
  }
  if (!ended) return std::nullopt;
  // Stale the moment anything fontconfig reads is not as it was.
  if (remembered.environment != CurrentFontEnvironment()) return std::nullopt;
  for (const auto& [path, state] : remembered.watched) {
    if (StateOf(path) != state) return std::nullopt;
  }
  return remembered;
}

}  // namespace win::gdi
