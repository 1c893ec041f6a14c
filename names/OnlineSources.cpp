// The online sources: MusicBrainz and gnudb. Each answer that names the disc
// by itself is kept in the cache, so the disc is named offline the next time
// it comes in.
#include "names/ChoiceRule.h"
#include "names/Gnudb.h"
#include "names/Http.h"
#include "names/MusicBrainz.h"
#include "names/NameSources.h"
#include "names/RequestPacing.h"
#include "names/Xmcd.h"

namespace names {

namespace {

// MusicBrainz allows one request a second.
constexpr std::int64_t kMusicBrainzIntervalMs = 1000;
// A 503 that asks for a longer pause than this gives the lookup up.
constexpr int kLongestRetryWaitSeconds = 5;

HttpAnswer Get(const std::string& url, const LookupSettings& settings, const std::atomic<bool>* stop) {
  return HttpGet({url, UserAgent(), settings.timeoutSeconds, stop});
}

std::optional<DiscNames> Kept(const DiscQuery& query, const LookupSettings& settings, std::optional<DiscNames> names) {
  if (names) KeepAnswer(query, settings, *names);
  return names;
}

// One MusicBrainz request in its turn; the body of a 200, std::nullopt for
// anything else. One more try after a 503 whose pause is short; the pacing
// waits it out.
std::optional<std::string> MusicBrainzGet(const std::string& url, const LookupSettings& settings,
                                          const std::atomic<bool>* stop) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!WaitForTurn(settings.pacingFile, kMusicBrainzIntervalMs, stop)) return std::nullopt;
    HttpAnswer answer = Get(url, settings, stop);
    if (!answer.transported) return std::nullopt;
    if (answer.status == 200) return std::move(answer.body);
    if (answer.status != 503) return std::nullopt;  // 404: not known; anything else: no answer
    const int pause = answer.retryAfterSeconds.value_or(1);
    HoldUntil(settings.pacingFile, WallClockMs() + std::int64_t{pause} * 1000, kMusicBrainzIntervalMs);
    if (pause > kLongestRetryWaitSeconds) return std::nullopt;
  }
  return std::nullopt;
}

std::vector<Candidate> ByIdCandidates(const DiscQuery& query, const LookupSettings& settings,
                                      const std::atomic<bool>* stop) {
  const std::optional<std::string> body =
      MusicBrainzGet(MusicBrainzUrl(settings.musicBrainzServer, *query.ids), settings, stop);
  if (!body) return {};
  return ReadMusicBrainzCandidates(*body, query.ids->musicbrainz, query.trackCount);
}

// The names of a candidate as the disc's: one a track of the disc.
std::optional<DiscNames> AsTheDiscs(const DiscQuery& query, std::optional<DiscNames> names) {
  if (names) names->tracks.resize(static_cast<std::size_t>(std::max(query.trackCount, 0)));
  return names;
}

// What gnudb has for one match of its query.
std::optional<Candidate> GnudbCandidate(const DiscQuery& query, const LookupSettings& settings, const CddbMatch& match,
                                        const std::atomic<bool>* stop) {
  const HttpAnswer read =
      Get(CddbReadUrl(settings.gnudbServer, settings.gnudbEmail, match.category, match.discId), settings, stop);
  if (!read.transported || read.status != 200) return std::nullopt;
  const std::optional<std::string> text = ReadCddbReadAnswer(read.body);
  const std::optional<XmcdEntry> entry = text ? ReadXmcdAnswer(*text) : std::nullopt;
  if (!entry) return std::nullopt;
  Candidate candidate;
  candidate.names.source = NamesSource::Gnudb;
  candidate.names.title = entry->title;
  candidate.names.tracks = AudioTrackNames(query, entry->trackTitles);
  if (!NamesAnything(candidate.names)) return std::nullopt;
  return candidate;
}

}  // namespace

std::vector<Candidate> MusicBrainzCandidates(const DiscQuery& query, const LookupSettings& settings,
                                             const std::atomic<bool>* stop) {
  if (!settings.musicBrainz || !query.ids) return {};
  std::vector<Candidate> byId = ByIdCandidates(query, settings, stop);
  std::vector<Candidate> byToc;
  if (const std::optional<std::string> body =
          MusicBrainzGet(MusicBrainzTocUrl(settings.musicBrainzServer, *query.ids), settings, stop)) {
    byToc = ReadMusicBrainzCandidates(*body, query.ids->musicbrainz, query.trackCount);
  }
  std::vector<Candidate> all = MergeMusicBrainzCandidates(std::move(byId), std::move(byToc));
  OrderByRule(all, UserTerritory());
  return all;
}

std::optional<DiscNames> LookupMusicBrainz(const DiscQuery& query, const LookupSettings& settings,
                                           const std::atomic<bool>* stop) {
  if (!settings.musicBrainz || !query.ids) return std::nullopt;
  // The ID's request alone: an unknown ID is answered by the table there.
  std::vector<Candidate> candidates = ByIdCandidates(query, settings, stop);
  OrderByRule(candidates, UserTerritory());
  return Kept(query, settings, AsTheDiscs(query, FirstNaming(std::move(candidates))));
}

std::vector<Candidate> GnudbCandidates(const DiscQuery& query, const LookupSettings& settings,
                                       const std::atomic<bool>* stop) {
  std::vector<Candidate> candidates;
  if (settings.gnudbEmail.empty() || !query.ids) return candidates;
  const HttpAnswer found = Get(CddbQueryUrl(settings.gnudbServer, settings.gnudbEmail, *query.ids), settings, stop);
  if (!found.transported || found.status != 200) return candidates;
  for (const CddbMatch& match : ReadCddbQueryMatches(found.body)) {
    if (stop != nullptr && stop->load()) break;
    if (std::optional<Candidate> candidate = GnudbCandidate(query, settings, match, stop)) {
      candidate->answerOrder = static_cast<int>(candidates.size());
      candidates.push_back(std::move(*candidate));
    }
  }
  return candidates;
}

std::optional<DiscNames> LookupGnudb(const DiscQuery& query, const LookupSettings& settings,
                                     const std::atomic<bool>* stop) {
  if (settings.gnudbEmail.empty() || !query.ids) return std::nullopt;
  const HttpAnswer found = Get(CddbQueryUrl(settings.gnudbServer, settings.gnudbEmail, *query.ids), settings, stop);
  if (!found.transported || found.status != 200) return std::nullopt;
  const std::optional<CddbMatch> match = ReadCddbQueryAnswer(found.body);
  if (!match) return std::nullopt;
  std::optional<Candidate> candidate = GnudbCandidate(query, settings, *match, stop);
  if (!candidate) return std::nullopt;
  return Kept(query, settings, AsTheDiscs(query, std::move(candidate->names)));
}

}  // namespace names
