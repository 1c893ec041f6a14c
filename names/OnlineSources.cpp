// The online sources: MusicBrainz and gnudb. Each answer found is kept in the
// cache, so the disc is named offline the next time it comes in.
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

}  // namespace

std::optional<DiscNames> LookupMusicBrainz(const DiscQuery& query, const LookupSettings& settings,
                                           const std::atomic<bool>* stop) {
  if (!settings.musicBrainz || !query.ids) return std::nullopt;
  const std::string url = MusicBrainzUrl(settings.musicBrainzServer, *query.ids);
  // One more try after a 503 whose pause is short; the pacing waits it out.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!WaitForTurn(settings.pacingFile, kMusicBrainzIntervalMs, stop)) return std::nullopt;
    const HttpAnswer answer = Get(url, settings, stop);
    if (!answer.transported) return std::nullopt;
    if (answer.status == 200) {
      return Kept(query, settings, ReadMusicBrainzAnswer(answer.body, query.ids->musicbrainz, query.trackCount));
    }
    if (answer.status != 503) return std::nullopt;  // 404: not known; anything else: no answer
    const int pause = answer.retryAfterSeconds.value_or(1);
    HoldUntil(settings.pacingFile, WallClockMs() + std::int64_t{pause} * 1000, kMusicBrainzIntervalMs);
    if (pause > kLongestRetryWaitSeconds) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<DiscNames> LookupGnudb(const DiscQuery& query, const LookupSettings& settings,
                                     const std::atomic<bool>* stop) {
  if (settings.gnudbEmail.empty() || !query.ids) return std::nullopt;
  const HttpAnswer found = Get(CddbQueryUrl(settings.gnudbServer, settings.gnudbEmail, *query.ids), settings, stop);
  if (!found.transported || found.status != 200) return std::nullopt;
  const std::optional<CddbMatch> match = ReadCddbQueryAnswer(found.body);
  if (!match) return std::nullopt;
  const HttpAnswer read =
      Get(CddbReadUrl(settings.gnudbServer, settings.gnudbEmail, match->category, match->discId), settings, stop);
  if (!read.transported || read.status != 200) return std::nullopt;
  const std::optional<std::string> text = ReadCddbReadAnswer(read.body);
  const std::optional<XmcdEntry> entry = text ? ReadXmcd(*text) : std::nullopt;
  if (!entry) return std::nullopt;
  DiscNames names;
  names.title = entry->title;
  names.tracks = AudioTrackNames(query, entry->trackTitles);
  return Kept(query, settings, NamesAnything(names) ? std::optional<DiscNames>(names) : std::nullopt);
}

}  // namespace names
