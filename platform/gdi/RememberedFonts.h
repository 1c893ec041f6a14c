#pragma once
// The answers of fontconfig that the player has had before, kept in a small
// file of the user's cache, so that a start whose fonts have not changed
// neither loads fontconfig nor reads its configuration (sixty XML files and
// the font caches, some 3 ms before the first face).
//
// An answer depends on fontconfig's configuration files and on the folders
// of installed fonts, so the file keeps, beside the answers, the state
// (modification time and size) of each such file and folder as fontconfig
// named them, of the user's configuration places that did not exist then,
// and the environment fontconfig reads. The answers are used only while
// every one of those is as it was: a font installed or removed changes its
// folder, a changed configuration its file, and the player then asks
// fontconfig again.

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/FontConfig.h"

namespace win::gdi {

struct FontQuestion {
  std::string family;
  int weight = 400;
  bool italic = false;
  auto operator<=>(const FontQuestion&) const = default;
};

struct RememberedFonts {
  // Files and folders whose state the answers depend on, with that state
  // (StateOf) when the answers were found.
  std::vector<std::pair<std::string, std::string>> watched;
  // The environment fontconfig reads (variable, value; "" when unset).
  std::vector<std::pair<std::string, std::string>> environment;
  // std::nullopt: fontconfig knew no scalable font for the question.
  std::map<FontQuestion, std::optional<FontLocation>> answers;
};

// The variables of the environment that change fontconfig's answers.
[[nodiscard]] const std::vector<const char*>& FontEnvironmentNames();

// The environment of FontEnvironmentNames as this process has it.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> CurrentFontEnvironment();

// A file's or folder's state: its modification time in nanoseconds and its
// size, or "absent".
[[nodiscard]] std::string StateOf(const std::string& path);

// The file's text. Answers or paths holding a tab or a line break, which the
// text cannot carry, are left out.
[[nodiscard]] std::string WriteRememberedFonts(const RememberedFonts& remembered);

// The answers of `text`, when it is a whole file of WriteRememberedFonts and
// every watched file and folder and the environment are as they were then;
// std::nullopt otherwise (a damaged file, another version, a change).
[[nodiscard]] std::optional<RememberedFonts> ReadRememberedFonts(std::string_view text);

}  // namespace win::gdi
