#include "names/CandidateJson.h"

#include "names/CandidateJsonValue.h"

namespace names {

namespace {

using Value = CandidateJsonValue;

Value TextOrNull(const std::optional<std::string>& text) {
  return text && !text->empty() ? Value(*text) : Value(nullptr);
}
Value TextOrNull(const std::string& text) { return text.empty() ? Value(nullptr) : Value(text); }
Value NumberOrNull(const std::optional<int>& number) { return number ? Value(*number) : Value(nullptr); }

Value Texts(const std::vector<std::string>& texts) {
  Value array = Value::array();
  for (const std::string& text : texts) array.push_back(text);
  return array;
}

std::optional<std::string> OptionalText(const Value& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
    return std::nullopt;
  }
  return found->get<std::string>();
}

std::string Text(const Value& object, const char* key) { return OptionalText(object, key).value_or(""); }

std::optional<int> OptionalNumber(const Value& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const auto number = found->get<std::int64_t>();
  if (number < 0 || number > 999) return std::nullopt;
  return static_cast<int>(number);
}

// A list of texts; std::nullopt when it is something else. A missing list is empty.
std::optional<std::vector<std::string>> TextList(const Value& object, const char* key) {
  std::vector<std::string> texts;
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return texts;
  if (!found->is_array() || found->size() > 99) return std::nullopt;
  for (const Value& item : *found) {
    if (!item.is_string()) return std::nullopt;
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

std::optional<NamesSource> SourceOfName(std::string_view name) {
  for (const NamesSource source : {NamesSource::Library, NamesSource::CdText, NamesSource::CddbFile,
                                   NamesSource::MusicBrainz, NamesSource::Gnudb}) {
    if (name == SourceName(source)) return source;
  }
  return std::nullopt;
}

}  // namespace

Value ValueOfCandidate(const Candidate& candidate, bool full) {
  const DiscNames& names = candidate.names;
  const bool musicBrainz = names.source == NamesSource::MusicBrainz;
  Value release = nullptr;
  if (names.release) {
    const ReleaseInfo& info = *names.release;
    release = {{"release", TextOrNull(info.release)},
               {"releaseGroup", TextOrNull(info.releaseGroup)},
               {"medium", info.medium > 0 ? Value(info.medium) : Value(nullptr)},
               {"recordings", Texts(info.recordings)},
               {"artists", Texts(info.artists)}};
    if (full) {
      release["mediumCount"] = info.mediumCount > 0 ? Value(info.mediumCount) : Value(nullptr);
      release["albumArtist"] = TextOrNull(info.albumArtist);
      release["trackIds"] = Texts(info.trackIds);
    }
  }
  return {{"source", SourceName(names.source)},
          {"title", names.title},
          {"tracks", Texts(names.tracks)},
          {"date", TextOrNull(candidate.date)},
          {"country", TextOrNull(candidate.country)},
          {"label", TextOrNull(candidate.label)},
          {"catalog", TextOrNull(candidate.catalog)},
          {"barcode", TextOrNull(candidate.barcode)},
          {"format", TextOrNull(candidate.format)},
          {"disc", NumberOrNull(candidate.disc)},
          {"discs", NumberOrNull(candidate.discs)},
          {"status", TextOrNull(candidate.status)},
          {"tocMatch", musicBrainz ? Value(candidate.tocMatch) : Value(nullptr)},
          {"musicbrainz", release}};
}

std::optional<Candidate> CandidateOfValue(const Value& value) {
  if (!value.is_object()) return std::nullopt;
  Candidate candidate;
  const std::optional<NamesSource> source = SourceOfName(Text(value, "source"));
  const auto title = value.find("title");
  std::optional<std::vector<std::string>> tracks = TextList(value, "tracks");
  if (!source || title == value.end() || !title->is_string() || !tracks) return std::nullopt;
  candidate.names.source = *source;
  candidate.names.title = title->get<std::string>();
  candidate.names.tracks = std::move(*tracks);
  candidate.date = OptionalText(value, "date");
  candidate.country = OptionalText(value, "country");
  candidate.label = OptionalText(value, "label");
  candidate.catalog = OptionalText(value, "catalog");
  candidate.barcode = OptionalText(value, "barcode");
  candidate.format = OptionalText(value, "format");
  candidate.status = OptionalText(value, "status");
  candidate.disc = OptionalNumber(value, "disc");
  candidate.discs = OptionalNumber(value, "discs");
  const auto tocMatch = value.find("tocMatch");
  candidate.tocMatch = tocMatch != value.end() && tocMatch->is_boolean() && tocMatch->get<bool>();
  const auto release = value.find("musicbrainz");
  if (release != value.end() && release->is_object()) {
    ReleaseInfo info;
    info.release = Text(*release, "release");
    info.releaseGroup = Text(*release, "releaseGroup");
    info.medium = OptionalNumber(*release, "medium").value_or(0);
    info.mediumCount = OptionalNumber(*release, "mediumCount").value_or(0);
    info.albumArtist = Text(*release, "albumArtist");
    auto recordings = TextList(*release, "recordings");
    auto artists = TextList(*release, "artists");
    auto trackIds = TextList(*release, "trackIds");
    if (!recordings || !artists || !trackIds) return std::nullopt;
    info.recordings = std::move(*recordings);
    info.artists = std::move(*artists);
    info.trackIds = std::move(*trackIds);
    candidate.names.release = std::move(info);
  }
  return candidate;
}

std::string CandidatesJson(const std::vector<Candidate>& candidates) {
  Value array = Value::array();
  for (const Candidate& candidate : candidates) array.push_back(ValueOfCandidate(candidate, false));
  return array.dump(-1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace names
