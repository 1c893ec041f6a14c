#pragma once
// Finding installed fonts through fontconfig. Its types stay in FontConfig.cpp.

#include <optional>
#include <string>

namespace win::gdi {

struct FontLocation {
  std::string path;
  int index = 0;
  std::string family;  // the family fontconfig found, which may differ from the one asked for
};

// Has fontconfig read its configuration and its cache of the installed fonts
// on a thread of its own, while the program does its other start-up work, so
// that the first search below finds it ready. Optional: without it the first
// search reads them itself. Called once, at the start of the program.
//
// With `rememberedFile` (a file of the user's cache), the answers found are
// kept there for the next run, and the answers of an earlier run are taken
// from it while nothing fontconfig reads has changed since
// (RememberedFonts.h): then no thread is started and fontconfig is not even
// loaded until a question comes that they do not answer.
void PrepareInstalledFonts(const std::string& rememberedFile = {});

// The installed scalable font that best serves `family` at `weight` (100 to
// 900) and slant; none when fontconfig knows no scalable font at all.
[[nodiscard]] std::optional<FontLocation> FindInstalledFont(const std::string& family, int weight, bool italic);

}  // namespace win::gdi
