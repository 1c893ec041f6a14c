#include "platform/gdi/FontConfig.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <system_error>
#include <tuple>

#include "platform/dynload/SharedLibrary.h"
#include "platform/gdi/RememberedFonts.h"
#include "platform/kernel/File.h"

namespace win::gdi {
namespace {

// fontconfig is loaded when an installed font is first looked for that the
// remembered answers do not hold. One line a function; a new call adds its
// line here.
struct Fontconfig : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(FcInit);
  DYNLOAD_FUNCTION(FcPatternCreate);
  DYNLOAD_FUNCTION(FcPatternDestroy);
  DYNLOAD_FUNCTION(FcPatternAddString);
  DYNLOAD_FUNCTION(FcPatternAddInteger);
  DYNLOAD_FUNCTION(FcPatternAddBool);
  DYNLOAD_FUNCTION(FcPatternGetString);
  DYNLOAD_FUNCTION(FcPatternGetInteger);
  DYNLOAD_FUNCTION(FcConfigSubstitute);
  DYNLOAD_FUNCTION(FcDefaultSubstitute);
  DYNLOAD_FUNCTION(FcFontMatch);
  DYNLOAD_FUNCTION(FcConfigGetConfigFiles);
  DYNLOAD_FUNCTION(FcConfigGetConfigDirs);
  DYNLOAD_FUNCTION(FcConfigGetFontDirs);
  DYNLOAD_FUNCTION(FcConfigUptoDate);
  DYNLOAD_FUNCTION(FcStrListNext);
  DYNLOAD_FUNCTION(FcStrListDone);
};

// nullptr (said once on standard error) when fontconfig is not installed:
// then no installed font is found, and text is drawn with the raster faces.
const Fontconfig* TheFontconfig() {
  static const Fontconfig* const library =
      dynload::LoadFunctions<Fontconfig>("font lookup", {"libfontconfig.so.1", "libfontconfig.so"});
  return library;
}

struct PatternDeleter {
  void operator()(FcPattern* pattern) const noexcept { TheFontconfig()->FcPatternDestroy(pattern); }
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

// fontconfig loaded, with its configuration and caches read.
const Fontconfig* Ready() {
  const Fontconfig* fc = TheFontconfig();
  if (fc != nullptr) (void)fc->FcInit();
  return fc;
}

// The reading of the configuration that PrepareInstalledFonts started.
std::future<const Fontconfig*>& Preparation() {
  static std::future<const Fontconfig*> preparation;
  return preparation;
}

// Waits for that reading, so that fontconfig is only ever used by one thread
// at a time; reads it here when no thread did.
const Fontconfig* AwaitPreparation() {
  static const Fontconfig* ready = nullptr;
  static bool done = false;
  if (!done) {
    ready = Preparation().valid() ? Preparation().get() : Ready();
    done = true;
  }
  return ready;
}

std::optional<FontLocation> Match(const std::string& family, int weight, bool italic) {
  const Fontconfig* fc = AwaitPreparation();
  if (fc == nullptr) {
    return std::nullopt;
  }
  Pattern pattern(fc->FcPatternCreate());
  if (pattern == nullptr) {
    return std::nullopt;
  }
  fc->FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  fc->FcPatternAddInteger(pattern.get(), FC_WEIGHT, FontconfigWeight(weight));
  fc->FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  fc->FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  if (fc->FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern) == FcFalse) {
    return std::nullopt;
  }
  fc->FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(fc->FcFontMatch(nullptr, pattern.get(), &result));
  if (match == nullptr || result != FcResultMatch) {
    return std::nullopt;
  }
  FcChar8* file = nullptr;
  if (fc->FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return std::nullopt;
  }
  FontLocation location;
  location.path = reinterpret_cast<const char*>(file);
  int index = 0;
  if (fc->FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) {
    location.index = index;
  }
  FcChar8* found = nullptr;
  if (fc->FcPatternGetString(match.get(), FC_FAMILY, 0, &found) == FcResultMatch && found != nullptr) {
    location.family = reinterpret_cast<const char*>(found);
  }
  return location;
}

// The answers of earlier runs and the file that keeps them; no file: none
// are remembered (the scripted host and the tests ask fontconfig each time).
struct Memory {
  std::string file;
  RememberedFonts remembered;
  bool fromFile = false;  // the answers read are still good
};

Memory& TheMemory() {
  static Memory memory;
  return memory;
}

void Watch(std::vector<std::pair<std::string, std::string>>& watched, const std::string& path) {
  for (const auto& [known, state] : watched) {
    if (known == path) return;
  }
  watched.emplace_back(path, StateOf(path));
}

void WatchList(std::vector<std::pair<std::string, std::string>>& watched, const Fontconfig& fc, FcStrList* list,
               bool folderToo) {
  if (list == nullptr) return;
  while (FcChar8* entry = fc.FcStrListNext(list)) {
    const std::string path = reinterpret_cast<const char*>(entry);
    Watch(watched, path);
    // A file added to a folder of configuration changes the folder.
    if (const std::size_t slash = path.rfind('/'); folderToo && slash != std::string::npos && slash > 0) {
      Watch(watched, path.substr(0, slash));
    }
  }
  fc.FcStrListDone(list);
}

// What fontconfig read: its configuration files and their folders, the font
// folders it named (those that do not exist yet too) and the ones it found,
// and the user's places of configuration, which it reads only if present.
std::vector<std::pair<std::string, std::string>> WatchedByFontconfig(const Fontconfig& fc) {
  std::vector<std::pair<std::string, std::string>> watched;
  WatchList(watched, fc, fc.FcConfigGetConfigFiles(nullptr), true);
  WatchList(watched, fc, fc.FcConfigGetConfigDirs(nullptr), false);
  WatchList(watched, fc, fc.FcConfigGetFontDirs(nullptr), false);
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string configHome = config != nullptr && config[0] == '/' ? config : "";
  if (configHome.empty() && home != nullptr && home[0] == '/') configHome = std::string(home) + "/.config";
  if (!configHome.empty()) {
    Watch(watched, configHome + "/fontconfig/fonts.conf");
    Watch(watched, configHome + "/fontconfig/conf.d");
  }
  if (home != nullptr && home[0] == '/') {
    Watch(watched, std::string(home) + "/.fonts.conf");
    Watch(watched, std::string(home) + "/.fonts.conf.d");
  }
  return watched;
}

// Keeps the answers for the next run: written whole beside the file and put
// in its place in one rename, so that a run ended midway leaves the old file
// or none, never half of one.
void KeepAnswers(const Fontconfig& fc) {
  Memory& memory = TheMemory();
  if (memory.file.empty()) return;
  if (!memory.fromFile) {
    memory.remembered.watched = WatchedByFontconfig(fc);
    memory.remembered.environment = CurrentFontEnvironment();
    memory.fromFile = true;  // the states above stay those the answers go with
    // Something changed while fontconfig read it: the states just taken may be
    // newer than its answers, so none are kept this run.
    if (fc.FcConfigUptoDate(nullptr) == FcFalse) memory.file.clear();
  }
  if (memory.file.empty()) return;
  const std::size_t slash = memory.file.rfind('/');
  if (slash == std::string::npos) return;
  const std::string directory = memory.file.substr(0, slash);
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  FileOpenResult opened = File::CreateTemporary(directory, "fonts");
  if (!opened.file) return;
  const std::string text = WriteRememberedFonts(memory.remembered);
  const std::string temporary = opened.file->Path();
  const Transfer transfer = opened.file->Write(text.data(), text.size());
  const bool written = transfer.error == 0 && transfer.moved == text.size() && opened.file->Close() == 0;
  if (!written || RenameFile(temporary, memory.file) != 0) (void)DeleteFile(temporary);
}

}  // namespace

void PrepareInstalledFonts(const std::string& rememberedFile) {
  // Once only: after the first search has waited for it, the future is spent.
  static bool started = false;
  if (started) return;
  started = true;
  Memory& memory = TheMemory();
  memory.file = rememberedFile;
  if (!rememberedFile.empty()) {
    if (std::optional<RememberedFonts> remembered = ReadRememberedFonts(ReadWholeFile(rememberedFile).value_or(""))) {
      memory.remembered = std::move(*remembered);
      memory.fromFile = true;
      // Nothing has changed since they were found: fontconfig waits until a
      // question comes that they do not answer.
      return;
    }
  }
  try {
    Preparation() = std::async(std::launch::async, [] { return Ready(); });
  } catch (const std::system_error&) {
    // No thread to spare: the first search reads the configuration itself.
  }
}

std::optional<FontLocation> FindInstalledFont(const std::string& family, int weight, bool italic) {
  // Fonts are made for every paint, so each answer is kept for the run.
  RememberedFonts& remembered = TheMemory().remembered;
  const FontQuestion question{family, FontconfigWeight(weight), italic};
  const auto found = remembered.answers.find(question);
  if (found != remembered.answers.end()) {
    return found->second;
  }
  std::optional<FontLocation> location = Match(family, weight, italic);
  remembered.answers.emplace(question, location);
  if (const Fontconfig* fc = AwaitPreparation(); fc != nullptr) KeepAnswers(*fc);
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
