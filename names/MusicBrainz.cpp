#include "names/MusicBrainz.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "names/Http.h"

namespace names {

namespace {

using Json = nlohmann::json;

// What a release carries besides its media and tracks.
constexpr const char* kIncludes = "recordings+artist-credits+labels+release-groups";

std::string TextAt(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A text that says something, or nothing: the service writes empty strings
// and nulls for what it does not know.
std::optional<std::string> KnownText(const Json& object, const char* key) {
  std::string text = TextAt(object, key);
  if (text.empty()) return std::nullopt;
  return text;
}

const Json* ArrayAt(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found != object.end() && found->is_array() ? &*found : nullptr;
}

const Json* ObjectAt(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found != object.end() && found->is_object() ? &*found : nullptr;
}

// "A & B feat. C": the names of an artist credit with their join phrases.
std::string CreditText(const Json& owner) {
  const Json* credit = ArrayAt(owner, "artist-credit");
  if (credit == nullptr) return {};
  std::string text;
  for (const Json& part : *credit) text += TextAt(part, "name") + TextAt(part, "joinphrase");
  return text;
}

std::vector<std::string> CreditIds(const Json& owner) {
  std::vector<std::string> ids;
  const Json* credit = ArrayAt(owner, "artist-credit");
  if (credit == nullptr) return ids;
  for (const Json& part : *credit) {
    if (const Json* artist = ObjectAt(part, "artist")) {
      if (std::string id = TextAt(*artist, "id"); !id.empty()) ids.push_back(std::move(id));
    }
  }
  return ids;
}

bool HoldsDisc(const Json& medium, std::string_view discId) {
  const Json* discs = ArrayAt(medium, "discs");
  if (discs == nullptr) return false;
  for (const Json& disc : *discs) {
    if (TextAt(disc, "id") == discId) return true;
  }
  return false;
}

std::size_t TrackCountOf(const Json& medium) {
  const Json* tracks = ArrayAt(medium, "tracks");
  return tracks != nullptr ? tracks->size() : 0;
}

std::optional<int> PositiveAt(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const auto value = found->get<std::int64_t>();
  if (value < 1 || value > 999) return std::nullopt;
  return static_cast<int>(value);
}

// The first label and catalogue number the release lists.
void PutLabel(const Json& release, Candidate& candidate) {
  const Json* labels = ArrayAt(release, "label-info");
  if (labels == nullptr) return;
  for (const Json& info : *labels) {
    const Json* label = ObjectAt(info, "label");
    std::optional<std::string> name = label != nullptr ? KnownText(*label, "name") : std::nullopt;
    std::optional<std::string> catalog = KnownText(info, "catalog-number");
    if (!name && !catalog) continue;
    candidate.label = std::move(name);
    candidate.catalog = std::move(catalog);
    return;
  }
}

ReleaseInfo ReleaseOf(const Json& release, const Json& medium, std::size_t mediumCount, std::optional<int> position) {
  ReleaseInfo info;
  info.release = TextAt(release, "id");
  if (const Json* group = ObjectAt(release, "release-group")) info.releaseGroup = TextAt(*group, "id");
  info.medium = position.value_or(0);
  info.mediumCount = static_cast<int>(mediumCount);
  info.albumArtist = CreditText(release);
  info.artists = CreditIds(release);
  for (const Json& track : *ArrayAt(medium, "tracks")) {
    const Json* recording = ObjectAt(track, "recording");
    info.recordings.push_back(recording != nullptr ? TextAt(*recording, "id") : std::string());
    info.trackIds.push_back(TextAt(track, "id"));
  }
  return info;
}

Candidate CandidateOf(const Json& release, const Json& medium, std::size_t mediumCount, std::size_t index) {
  Candidate candidate;
  DiscNames& names = candidate.names;
  names.source = NamesSource::MusicBrainz;
  const std::string performer = CreditText(release);
  names.title = TitleLine(performer, TextAt(release, "title"));
  for (const Json& track : *ArrayAt(medium, "tracks")) {
    std::string title = TextAt(track, "title");
    if (const Json* recording = ObjectAt(track, "recording"); title.empty() && recording != nullptr) {
      title = TextAt(*recording, "title");
    }
    names.tracks.push_back(TrackLine(performer, CreditText(track), title));
  }
  const std::optional<int> position = PositiveAt(medium, "position");
  names.release = ReleaseOf(release, medium, mediumCount, position);
  candidate.date = KnownText(release, "date");
  candidate.country = KnownText(release, "country");
  candidate.status = KnownText(release, "status");
  candidate.barcode = KnownText(release, "barcode");
  candidate.format = KnownText(medium, "format");
  PutLabel(release, candidate);
  candidate.disc = position;
  if (mediumCount > 0) candidate.discs = static_cast<int>(mediumCount);
  candidate.answerOrder = static_cast<int>(index);
  return candidate;
}

// A medium matched by its ID may list more tracks than the disc has: only
// the disc's own count of them is looked at, and those must name something.
bool NamesWithinTheDisc(const Candidate& candidate, int trackCount) {
  DiscNames within = candidate.names;
  within.tracks.resize(static_cast<std::size_t>(std::max(trackCount, 0)));
  return NamesAnything(within);
}

std::string Base(std::string_view server) {
  std::string base(server);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

std::string TocParameter(const DiscIds& ids) {
  std::string toc = ids.musicbrainzToc;
  for (char& c : toc) {
    if (c == ' ') c = '+';
  }
  return toc;
}

}  // namespace

// The project's address, which the service asks for so that it can reach the
// maker of a misbehaving client.
constexpr const char* kProjectAddress = "https://vantor-cd.invalid/";

std::string UserAgent() { return std::string("VantorCD/") + VANTR_VERSION + " ( " + kProjectAddress + " )"; }

std::string MusicBrainzUrl(std::string_view server, const DiscIds& ids) {
  const std::string toc = TocParameter(ids);
  return Base(server) + "/ws/2/discid/" + UrlEscape(ids.musicbrainz) + "?inc=" + kIncludes + "&cdstubs=no&fmt=json" +
         (toc.empty() ? std::string() : "&toc=" + toc);
}

std::string MusicBrainzTocUrl(std::string_view server, const DiscIds& ids) {
  return Base(server) + "/ws/2/discid/-?toc=" + TocParameter(ids) + "&inc=" + kIncludes + "&cdstubs=no&fmt=json";
}

std::string SubmissionUrl(std::string_view server, const DiscIds& ids) {
  // libdiscid names its own host; the page itself is the same on every
  // server, so only the part after the host is kept.
  const std::size_t page = ids.submissionUrl.find("/cdtoc/");
  if (page == std::string::npos) return {};
  return Base(server) + ids.submissionUrl.substr(page);
}

std::vector<Candidate> ReadMusicBrainzCandidates(std::string_view json, std::string_view discId, int trackCount) {
  std::vector<Candidate> candidates;
  const Json answer = Json::parse(json.begin(), json.end(), nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return candidates;
  const Json* releases = ArrayAt(answer, "releases");
  if (releases == nullptr) return candidates;
  // An answer for the disc's ID is the disc itself; one found by the table
  // is a list of releases.
  const bool byToc = TextAt(answer, "id") != discId;
  for (const Json& release : *releases) {
    const Json* media = ArrayAt(release, "media");
    if (media == nullptr) continue;
    for (const Json& medium : *media) {
      const bool holds = HoldsDisc(medium, discId);
      const bool fits = holds || (byToc && TrackCountOf(medium) == static_cast<std::size_t>(trackCount));
      if (!fits || TrackCountOf(medium) == 0) continue;
      Candidate candidate = CandidateOf(release, medium, media->size(), candidates.size());
      candidate.tocMatch = !holds;
      if (NamesWithinTheDisc(candidate, trackCount)) candidates.push_back(std::move(candidate));
    }
  }
  return candidates;
}

bool SameReleaseMedium(const Candidate& a, const Candidate& b) noexcept {
  return a.names.release && b.names.release && !a.names.release->release.empty() &&
         a.names.release->release == b.names.release->release && a.names.release->medium == b.names.release->medium;
}

std::vector<Candidate> MergeMusicBrainzCandidates(std::vector<Candidate> byId, std::vector<Candidate> byToc) {
  std::vector<Candidate> merged = std::move(byId);
  const std::size_t found = merged.size();
  for (Candidate& candidate : byToc) {
    bool listed = false;
    for (std::size_t i = 0; i < found && !listed; ++i) listed = SameReleaseMedium(merged[i], candidate);
    if (listed) continue;
    candidate.tocMatch = true;
    merged.push_back(std::move(candidate));
  }
  for (std::size_t i = 0; i < merged.size(); ++i) merged[i].answerOrder = static_cast<int>(i);
  return merged;
}

std::optional<DiscNames> ReadMusicBrainzAnswer(std::string_view json, std::string_view discId, int trackCount) {
  std::vector<Candidate> candidates = ReadMusicBrainzCandidates(json, discId, trackCount);
  // A medium that holds the disc's ID wins over one that only fits its size.
  std::stable_partition(candidates.begin(), candidates.end(), [](const Candidate& c) { return !c.tocMatch; });
  if (candidates.empty()) return std::nullopt;
  DiscNames names = std::move(candidates.front().names);
  names.tracks.resize(static_cast<std::size_t>(std::max(trackCount, 0)));
  return names;
}

}  // namespace names
