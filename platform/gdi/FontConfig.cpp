#include "platform/gdi/FontConfig.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <map>
#include <memory>
#include <system_error>
#include <tuple>

namespace win::gdi {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const noexcept { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

int FontconfigWeight(int weight) noexcept {
  if (weight >= 600) {
    return FC_WEIGHT_BOLD;
  }
  if (weight <= 300) {
    return FC_WEIGHT_LIGHT;
  }
  return FC_WEIGHT_REGULAR;
}

// The reading of the configuration that PrepareInstalledFonts started.
std::future<void>& Preparation() {
  static std::future<void> preparation;
  return preparation;
}

// Waits for that reading, so that fontconfig is only ever used by one thread
// at a time.
void AwaitPreparation() {
  if (Preparation().valid()) Preparation().get();
}

std::optional<FontLocation> Match(const std::string& family, int weight, bool italic) {
  AwaitPreparation();
  Pattern pattern(FcPatternCreate());
  if (pattern == nullptr) {
    return std::nullopt;
  }
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FontconfigWeight(weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  if (FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern) == FcFalse) {
    return std::nullopt;
  }
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (match == nullptr || result != FcResultMatch) {
    return std::nullopt;
  }
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return std::nullopt;
  }
  FontLocation location;
  location.path = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) {
    location.index = index;
  }
  FcChar8* found = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &found) == FcResultMatch && found != nullptr) {
    location.family = reinterpret_cast<const char*>(found);
  }
  return location;
}

}  // namespace

void PrepareInstalledFonts() {
  // Once only: after the first search has waited for it, the future is spent.
  static bool started = false;
  if (started) return;
  started = true;
  try {
    Preparation() = std::async(std::launch::async, [] { (void)FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: the first search reads the configuration itself.
  }
}

std::optional<FontLocation> FindInstalledFont(const std::string& family, int weight, bool italic) {
  // Fonts are made for every paint, so each answer is kept for the run.
  static std::map<std::tuple<std::string, int, bool>, std::optional<FontLocation>> answers;
  const auto key = std::make_tuple(family, FontconfigWeight(weight), italic);
  const auto found = answers.find(key);
  if (found != answers.end()) {
    return found->second;
  }
  std::optional<FontLocation> location = Match(family, weight, italic);
  answers.emplace(key, location);
  return location;
}

}  // namespace win::gdi

// fontconfig loses a few bytes while it parses its configuration files, once
// per process, in memory nothing can free. The leak checker of sanitizer builds
// is told about that one library only, so that leaks of our own still fail.
#if defined(__SANITIZE_ADDRESS__)
#define VANTR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTR_LEAK_CHECKED 1
#endif
#endif
#ifdef VANTR_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// The checker would report the suppression on the standard error of every
// program, which the scripted host's checks read; it stays silent instead.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
