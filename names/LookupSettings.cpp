#include "names/LookupSettings.h"

#include <atomic>
#include <cstdlib>
#include <optional>

#include "platform/kernel/Profile.h"

namespace names {

namespace {

constexpr const char* kSection = "Lookup";
constexpr const char* kSettingsFile = "vantr.ini";
constexpr const char* kUnset = "\x01";  // no setting has this value

std::atomic<LookupDefaults> currentDefaults{LookupDefaults::Scripted};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// A leading "~/" is the user's home directory.
std::string ExpandHome(const std::string& path) {
  if (path == "~" || path.starts_with("~/")) return Environment("HOME") + path.substr(1);
  return path;
}

std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}


// The setting's text, or std::nullopt when the file does not set it.
std::optional<std::string> Text(const std::string& iniPath, const char* key) {
  char buffer[512] = {};
  win::GetPrivateProfileString(kSection, key, kUnset, buffer, sizeof buffer, iniPath.c_str());
  if (std::string(buffer) == kUnset) return std::nullopt;
  return std::string(buffer);
}

}  // namespace

std::string UserCacheDirectory() {
  std::string base = Environment("XDG_CACHE_HOME");
  if (base.empty() || base.front() != '/') base = Environment("HOME") + "/.cache";
  return WithSlash(base) + "vantor-cd/";
}

void SetLookupDefaults(LookupDefaults defaults) noexcept { currentDefaults = defaults; }
LookupDefaults CurrentLookupDefaults() noexcept { return currentDefaults; }

LookupSettings ReadLookupSettings(const std::string& programDirectory, LookupDefaults defaults) {
  const std::string iniPath = WithSlash(programDirectory) + kSettingsFile;
  LookupSettings settings;
  const bool desktop = defaults == LookupDefaults::Desktop;
  const std::string cacheRoot = desktop ? UserCacheDirectory() : WithSlash(programDirectory);
  settings.cacheDirectory = cacheRoot + "cddb/";
  settings.pacingFile = cacheRoot + "musicbrainz-last-request";
  settings.coverDirectory = cacheRoot + "covers/";
  settings.coverArt = win::GetPrivateProfileInt(kSection, "CoverArt", desktop ? 1 : 0, iniPath.c_str()) != 0;
  if (auto server = Text(iniPath, "CoverArtServer"); server && !server->empty()) settings.coverArtServer = *server;
  settings.musicBrainz = win::GetPrivateProfileInt(kSection, "MusicBrainz", desktop ? 1 : 0, iniPath.c_str()) != 0;
  settings.cdText = win::GetPrivateProfileInt(kSection, "CdText", 1, iniPath.c_str()) != 0;
  if (auto server = Text(iniPath, "MusicBrainzServer"); server && !server->empty())
    settings.musicBrainzServer = *server;
  if (auto server = Text(iniPath, "GnudbServer"); server && !server->empty()) settings.gnudbServer = *server;
  settings.gnudbEmail = Text(iniPath, "GnudbEmail").value_or("");
  const std::optional<std::string> cddb = Text(iniPath, "CddbDirectory");
  settings.cddbDirectory = WithSlash(ExpandHome(cddb.value_or(desktop ? "~/.cddb" : "")));
  return settings;
}

}  // namespace names
