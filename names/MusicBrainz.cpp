#include "names/MusicBrainz.h"

#include <nlohmann/json.hpp>

#include "names/Http.h"

namespace names {

namespace {

using Json = nlohmann::json;

std::string TextAt(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

const Json* ArrayAt(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found != object.end() && found->is_array() ? &*found : nullptr;
}

// "A & B feat. C": the names of an artist credit with their join phrases.
std::string CreditText(const Json& owner) {
  const Json* credit = ArrayAt(owner, "artist-credit");
  if (credit == nullptr) return {};
  std::string text;
  for (const Json& part : *credit) text += TextAt(part, "name") + TextAt(part, "joinphrase");
  return text;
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

const Json& ObjectAt(const Json& object, const char* key) {
  static const Json kNone = Json::object();
  if (!object.is_object()) return kNone;
  const auto found = object.find(key);
  return found != object.end() && found->is_object() ? *found : kNone;
}

// The release behind the names: its IDs, the medium's place in it and the
// release's credit.
ReleaseInfo ReleaseOf(const Json& release, const Json& medium, const std::string& performer) {
  ReleaseInfo info;
  info.release = TextAt(release, "id");
  info.releaseGroup = TextAt(ObjectAt(release, "release-group"), "id");
  if (const auto position = medium.find("position"); position != medium.end() && position->is_number_integer())
    info.medium = position->get<int>();
  const Json* media = ArrayAt(release, "media");
  info.mediumCount = media != nullptr ? static_cast<int>(media->size()) : 0;
  info.albumArtist = performer;
  if (const Json* credit = ArrayAt(release, "artist-credit")) {
    for (const Json& part : *credit) {
      if (std::string id = TextAt(ObjectAt(part, "artist"), "id"); !id.empty()) info.artists.push_back(std::move(id));
    }
  }
  return info;
}

DiscNames NamesOf(const Json& release, const Json& medium) {
  DiscNames names;
  names.source = NamesSource::MusicBrainz;
  const std::string performer = CreditText(release);
  names.title = TitleLine(performer, TextAt(release, "title"));
  ReleaseInfo info = ReleaseOf(release, medium, performer);
  for (const Json& track : *ArrayAt(medium, "tracks")) {
    std::string title = TextAt(track, "title");
    if (title.empty() && track.is_object() && track.contains("recording")) title = TextAt(track["recording"], "title");
    names.tracks.push_back(TrackLine(performer, CreditText(track), title));
    info.recordings.push_back(TextAt(ObjectAt(track, "recording"), "id"));
    info.trackIds.push_back(TextAt(track, "id"));
  }
  if (!info.release.empty()) names.release = std::move(info);
  return names;
}

// The medium of `releases` that fits, by disc ID first, else by track count.
std::optional<DiscNames> Choose(const Json& releases, std::string_view discId, int trackCount) {
  for (const bool byId : {true, false}) {
    for (const Json& release : releases) {
      const Json* media = ArrayAt(release, "media");
      if (media == nullptr) continue;
      for (const Json& medium : *media) {
        const bool fits =
            byId ? HoldsDisc(medium, discId) : TrackCountOf(medium) == static_cast<std::size_t>(trackCount);
        if (fits && TrackCountOf(medium) > 0) return NamesOf(release, medium);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// The project's address, which the service asks for so that it can reach the
// maker of a misbehaving client.
constexpr const char* kProjectAddress = "https://vantor-cd.invalid/";

std::string UserAgent() { return std::string("VantorCD/") + VANTR_VERSION + " ( " + kProjectAddress + " )"; }

std::string MusicBrainzUrl(std::string_view server, const DiscIds& ids) {
  std::string base(server);
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::string toc = ids.musicbrainzToc;
  for (char& c : toc) {
    if (c == ' ') c = '+';
  }
  return base + "/ws/2/discid/" + UrlEscape(ids.musicbrainz) + "?inc=recordings+artist-credits&cdstubs=no&fmt=json" +
         (toc.empty() ? std::string() : "&toc=" + toc);
}

std::optional<DiscNames> ReadMusicBrainzAnswer(std::string_view json, std::string_view discId, int trackCount) {
  const Json answer = Json::parse(json.begin(), json.end(), nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
  const Json* releases = ArrayAt(answer, "releases");
  if (releases == nullptr) return std::nullopt;
  std::optional<DiscNames> names = Choose(*releases, discId, trackCount);
  if (!names) return std::nullopt;
  // A medium matched by its ID may list more tracks than the disc has: only
  // the disc's own count of them is kept, and those must name something.
  names->tracks.resize(static_cast<std::size_t>(std::max(trackCount, 0)));
  if (names->release) {
    names->release->recordings.resize(names->tracks.size());
    names->release->trackIds.resize(names->tracks.size());
  }
  if (!NamesAnything(*names)) return std::nullopt;
  return names;
}

}  // namespace names
