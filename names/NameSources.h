#pragma once
// The sources that can name a disc, as rows of one registry in the order they
// are asked: the library, the release the user once chose for the disc, the
// disc's CD-Text, local CDDB files, MusicBrainz, gnudb. The first that
// answers names the disc; the rest are not asked. Each row can also give
// every candidate it has, for the chooser and `vantr-library lookup --all`.

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "library/DiscRecord.h"
#include "names/Candidate.h"
#include "names/DiscIds.h"
#include "names/DiscNames.h"
#include "names/LookupSettings.h"
#include "platform/mci/Drive.h"

namespace names {

// What the sources are given of the disc in the drive.
struct DiscQuery {
  DiscRecord toc;  // its table of contents as currentRecord holds it (the library's key)
  std::optional<win::mci::DiscIdentity> identity;
  std::optional<DiscIds> ids;
  int trackCount = 0;  // the tracks the player plays: the audio tracks
};

// Answers for the disc, or std::nullopt when the source does not know it, is
// switched off, or fails in any way. An online source gives up as soon as
// `stop` (which may be null) is set.
using SourceLookup = std::optional<DiscNames> (*)(const DiscQuery& query, const LookupSettings& settings,
                                                  const std::atomic<bool>* stop);

// Every candidate of the source for the disc, the one its lookup gives first;
// empty as for std::nullopt above.
using SourceCandidates = std::vector<Candidate> (*)(const DiscQuery& query, const LookupSettings& settings,
                                                    const std::atomic<bool>* stop);

struct SourceRow {
  NamesSource source;
  bool online;  // reaches the network: runs on a worker thread in the player
  SourceLookup lookup;
  SourceCandidates candidates;
};

// The rows in the order they are asked.
[[nodiscard]] std::span<const SourceRow> SourceRows() noexcept;

// The first answer of the rows from `first` on whose `online` is `online`.
[[nodiscard]] std::optional<DiscNames> FirstAnswer(const DiscQuery& query, const LookupSettings& settings,
                                                   NamesSource first, bool online, const std::atomic<bool>* stop);

// Every candidate of the rows whose `online` is one of those asked for
// (offline ones, online ones or both), in the order of the choice rule:
// the library's record, the remembered release (the fresh answer of
// MusicBrainz for it when there is one), CD-Text, files, MusicBrainz by the
// rule, gnudb. `found`, when given, hears each row's candidates as they come.
[[nodiscard]] std::vector<Candidate> AllCandidates(
    const DiscQuery& query, const LookupSettings& settings, bool offline, bool online, const std::atomic<bool>* stop,
    const std::function<void(const std::vector<Candidate>&)>& found = {});
// Puts candidates of several rows into the rule's order (see AllCandidates).
[[nodiscard]] std::vector<Candidate> OrderCandidates(std::vector<Candidate> candidates);

// The first candidate that names anything, as the lookup of its row.
[[nodiscard]] std::optional<DiscNames> FirstNaming(std::vector<Candidate> candidates);

// The rows' lookups and candidates, each source in a file of its own.
std::optional<DiscNames> LookupInLibrary(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);
std::optional<DiscNames> LookupRemembered(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);
std::optional<DiscNames> LookupCdText(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);
std::optional<DiscNames> LookupCddbFiles(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);
std::optional<DiscNames> LookupMusicBrainz(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);
std::optional<DiscNames> LookupGnudb(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);
std::vector<Candidate> LibraryCandidates(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);
std::vector<Candidate> RememberedCandidates(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);
std::vector<Candidate> CdTextCandidates(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);
std::vector<Candidate> CddbFileCandidates(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);
std::vector<Candidate> MusicBrainzCandidates(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);
std::vector<Candidate> GnudbCandidates(const DiscQuery&, const LookupSettings&, const std::atomic<bool>*);

// The names of the disc's audio tracks, in order, from one name a disc track
// (`byDiscTrack[0]` is the disc's first track); missing names are empty.
[[nodiscard]] std::vector<std::string> AudioTrackNames(const DiscQuery& query,
                                                       const std::vector<std::string>& byDiscTrack);

// Keeps an online answer in the cache as an xmcd file named by the disc's
// CDDB ID, so the disc is named offline the next time. Failures are silent:
// the cache only saves a lookup.
void KeepAnswer(const DiscQuery& query, const LookupSettings& settings, const DiscNames& names);

}  // namespace names
