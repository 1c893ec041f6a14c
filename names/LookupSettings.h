#pragma once
// The [Lookup] section of vantr.ini: which sources name a disc and where the
// online ones and the CDDB files are. Read with the profile functions.
//
//   MusicBrainz=1                          0 turns the MusicBrainz lookup off
//   MusicBrainzServer=https://musicbrainz.org
//   GnudbEmail=                            empty: gnudb is not asked
//   GnudbServer=https://gnudb.gnudb.org
//   CddbDirectory=~/.cddb                  the user's xmcd files
//   CdText=1                               0 ignores the disc's CD-Text
//   CoverArt=1                             0: no front covers are fetched
//   CoverArtServer=https://coverartarchive.org

#include <string>

namespace names {

// The defaults of settings that vantr.ini does not give. A desktop program
// (the player, vantr-library) looks up online and reads the user's CDDB
// directory and cache; a scripted run, which must behave the same on every
// machine, does neither unless its own vantr.ini says so, and keeps its cache
// in the program directory.
enum class LookupDefaults { Desktop, Scripted };

struct LookupSettings {
  bool cdText = true;
  bool musicBrainz = true;
  std::string musicBrainzServer = "https://musicbrainz.org";
  std::string gnudbEmail;
  std::string gnudbServer = "https://gnudb.gnudb.org";
  std::string cddbDirectory;   // empty: none
  std::string cacheDirectory;  // where online answers are kept as xmcd files; empty: none
  // The file beside the cache that holds the time of the last MusicBrainz
  // request of any of this user's programs.
  std::string pacingFile;
  int timeoutSeconds = 5;
  bool coverArt = true;
  std::string coverArtServer = "https://coverartarchive.org";
  std::string coverDirectory;  // where fetched front covers are kept

  [[nodiscard]] bool AnyOnline() const noexcept { return musicBrainz || !gnudbEmail.empty(); }
};

// The defaults the programs of this process use; Scripted until a desktop
// program says otherwise at its start, so that nothing in a test reaches out.
void SetLookupDefaults(LookupDefaults defaults) noexcept;
[[nodiscard]] LookupDefaults CurrentLookupDefaults() noexcept;

// Reads the [Lookup] section of the vantr.ini in `programDirectory` (ending
// in '/') over the defaults; that directory also holds a scripted run's cache.
[[nodiscard]] LookupSettings ReadLookupSettings(const std::string& programDirectory, LookupDefaults defaults);

// The player's folder of the user's cache ($XDG_CACHE_HOME/vantor-cd/, else
// ~/.cache/vantor-cd/), with its closing slash.
[[nodiscard]] std::string UserCacheDirectory();

}  // namespace names
