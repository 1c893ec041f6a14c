#pragma once
// The disc's AccurateRip entry from the service, with the manners of the
// player's other online sources: their User-Agent, the one-request-a-second
// pacing they share, and a cache beside theirs (an entry kept a week, a disc
// the service does not know a day).

#include <atomic>
#include <string>
#include <vector>

#include "names/LookupSettings.h"
#include "rip/AccurateRip.h"

namespace rip {

enum class EntryState : std::uint8_t {
  Found,
  NotInDatabase,  // the service answered 404
  Unreachable,    // no answer, or one that was neither an entry nor a 404
  Damaged,        // an answer that is not an entry
};

struct EntryAnswer {
  EntryState state = EntryState::Unreachable;
  std::vector<EntryPressing> pressings;
  std::string why;  // for Unreachable and Damaged
};

struct EntryRequest {
  std::string server;          // "http://www.accuraterip.com"
  std::string cacheDirectory;  // ends in '/'; empty: nothing is cached
  std::string pacingFile;      // shared with the other services; empty: no pacing
  int timeoutSeconds = 10;
  const std::atomic<bool>* stop = nullptr;  // set from another thread to give the request up
};

// The request as the settings make it: the server of [Rip], the cache beside
// the names' cache (its folder "accuraterip/"), their pacing file.
[[nodiscard]] EntryRequest EntryRequestFor(const std::string& server, const names::LookupSettings& lookup);

// The entry of `disc`, from the cache while it is fresh, else from the
// service. Answers that say something (an entry, a 404) are cached; failures
// are not.
[[nodiscard]] EntryAnswer FetchEntry(const DiscId& disc, const EntryRequest& request);

// Whether a cached answer written `ageSeconds` ago still stands: an entry for
// a week, a 404 for a day.
[[nodiscard]] bool CacheFresh(EntryState state, long long ageSeconds) noexcept;

}  // namespace rip
