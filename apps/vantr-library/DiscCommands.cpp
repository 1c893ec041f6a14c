#include "apps/vantr-library/DiscCommands.h"

#include <iostream>
#include <memory>
#include <optional>

#include "apps/vantr-library/Json.h"
#include "library/DiscLibrary.h"
#include "names/CandidateJson.h"
#include "names/MusicBrainz.h"
#include "names/NameSources.h"
#include "names/OnlineLookup.h"
#include "names/RecordNames.h"
#include "platform/base/Cp1252.h"
#include "platform/base/TimeText.h"
#include "platform/mci/drivers/cdio/CdioDrive.h"

namespace {

using Json = json::Value;

constexpr int kRead = 0;
constexpr int kUnreadable = 1;
constexpr int kUsage = 2;

struct Options {
  std::string source;
  bool offline = false;
  bool all = false;
  bool sourceGiven = false;
};

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, bool allowOffline) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--dir" && i + 1 < arguments.size()) {
      SetProgramDirectory(arguments[++i]);
    } else if (arguments[i] == "--offline" && allowOffline) {
      options.offline = true;
    } else if (arguments[i] == "--all" && allowOffline) {
      options.all = true;
    } else if (!options.sourceGiven && !arguments[i].starts_with("--")) {
      options.source = arguments[i];
      options.sourceGiven = true;
    } else {
      return std::nullopt;
    }
  }
  if (!options.sourceGiven) options.source = win::mci::cdio::CdioOptionsFromEnvironment().source;
  return options;
}

std::string TimeText(win::mci::Frames frames) { return base::TimeText(base::DiscTime::FromFrames(frames)); }

// What the player reads of the disc.
struct ReadDisc {
  win::mci::DiscContents contents;
  win::mci::DiscIdentity identity;
  names::DiscQuery query;
};

std::optional<ReadDisc> Read(const Options& options) {
  std::string why;
  win::mci::cdio::CdioOptions cdio;
  cdio.source = options.source;
  cdio.sound = nullptr;  // nothing is played
  const std::shared_ptr<win::mci::Drive> drive = win::mci::cdio::OpenCdioDrive(cdio, why);
  if (!drive) {
    std::cerr << "vantr-library: " << why << "\n";
    return std::nullopt;
  }
  std::optional<win::mci::DiscContents> contents = drive->Contents();
  std::optional<win::mci::DiscIdentity> identity = drive->Identity();
  if (!contents || !identity) {
    std::cerr << "vantr-library: " << (options.source.empty() ? "the drive" : options.source)
              << " holds no disc that can be read\n";
    return std::nullopt;
  }
  ReadDisc disc{*contents, *identity, {}};
  // The table of contents as the player puts it into its record (MSF times,
  // at most 90 tracks), which is the library's key.
  DiscRecord& toc = disc.query.toc;
  toc.trackCount = std::min(contents->TrackCount(), maxTracks);
  toc.discLength = base::DiscTime::FromFrames(contents->discLength).Msf();
  for (int track = 0; track < toc.trackCount; ++track) {
    const auto index = static_cast<std::size_t>(track);
    toc.trackLengths[index] = base::DiscTime::FromFrames(contents->trackLengths[index]).Msf();
  }
  disc.query.identity = *identity;
  disc.query.ids = names::ComputeDiscIds(*identity);
  disc.query.trackCount = toc.trackCount;
  return disc;
}

names::LookupSettings Settings() {
  return names::ReadLookupSettings(ProgramDirectory(), names::LookupDefaults::Desktop);
}

// The names as the player would show them: put into a record as the player
// puts them (Windows-1252, cut), and read back as UTF-8.
Json NamesJson(const names::DiscQuery& query, const std::optional<names::DiscNames>& found) {
  auto record = std::make_unique<DiscRecord>(query.toc);
  if (found) names::PutNames(*found, *record);
  const auto utf8 = [](const char* bytes) { return base::Utf8FromCp1252(bytes, base::Cp1252Mode::Strict); };
  Json tracks = Json::array();
  for (int track = 0; track < record->trackCount; ++track) {
    tracks.push_back(utf8(record->trackNames[static_cast<std::size_t>(track)].data()));
  }
  return {{"source", found ? Json(names::SourceName(found->source)) : Json(nullptr)},
          {"title", utf8(record->title.data())},
          {"tracks", tracks}};
}

Json CdTextJson(const std::optional<win::mci::CdText>& text) {
  if (!text) return nullptr;
  Json tracks = Json::array();
  for (const win::mci::CdTextTrack& track : text->tracks) {
    tracks.push_back({{"title", track.title}, {"performer", track.performer}});
  }
  return {{"title", text->title}, {"performer", text->performer}, {"tracks", tracks}};
}

Json TracksJson(const ReadDisc& disc) {
  Json tracks = Json::array();
  std::size_t audio = 0;
  const auto& all = disc.identity.tracks;
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::int64_t frames = (i + 1 < all.size() ? all[i + 1].sector : disc.identity.leadoutSector) - all[i].sector;
    // An audio track's length is the player's: it ends before a later session's gap.
    if (all[i].audio && audio < disc.contents.trackLengths.size()) frames = disc.contents.trackLengths[audio++];
    tracks.push_back({{"number", all[i].number},
                      {"start", all[i].sector},
                      {"length", TimeText(static_cast<win::mci::Frames>(std::max<std::int64_t>(frames, 0)))},
                      {"audio", all[i].audio}});
  }
  return tracks;
}

Json IdJson(const std::optional<names::DiscIds>& ids, bool musicbrainz) {
  if (!ids) return nullptr;
  return musicbrainz ? ids->musicbrainz : ids->cddb;
}

// Unexpected UTF-8 in CD-Text or a file is replaced rather than refused.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

int DiscCommand(const std::vector<std::string>& arguments) {
  const std::optional<Options> options = ParseOptions(arguments, false);
  if (!options) {
    std::cerr << "usage: vantr-library disc [--dir DIR] [SOURCE]\n";
    return kUsage;
  }
  const std::optional<ReadDisc> disc = Read(*options);
  if (!disc) return kUnreadable;
  const std::optional<names::DiscNames> found =
      names::FirstAnswer(disc->query, Settings(), names::NamesSource::Library, false, nullptr);
  const Json out = {{"source", options->source},
                    {"tracks", TracksJson(*disc)},
                    {"leadout", disc->identity.leadoutSector},
                    {"length", TimeText(disc->contents.discLength)},
                    {"musicbrainz", IdJson(disc->query.ids, true)},
                    {"cddb", IdJson(disc->query.ids, false)},
                    {"cdtext", CdTextJson(disc->identity.cdText)},
                    {"names", NamesJson(disc->query, found)}};
  std::cout << Dump(out) << "\n";
  return kRead;
}

int LookupCommand(const std::vector<std::string>& arguments) {
  const std::optional<Options> options = ParseOptions(arguments, true);
  if (!options) {
    std::cerr << "usage: vantr-library lookup [--dir DIR] [--offline] [--all] [SOURCE]\n";
    return kUsage;
  }
  const std::optional<ReadDisc> disc = Read(*options);
  if (!disc) return kUnreadable;
  const names::LookupSettings settings = Settings();
  if (options->all) {
    std::cout << names::CandidatesJson(names::AllCandidates(disc->query, settings, true, !options->offline, nullptr))
              << "\n";
    return kRead;
  }
  std::optional<names::DiscNames> found =
      names::FirstAnswer(disc->query, settings, names::NamesSource::Library, false, nullptr);
  if (!found && !options->offline) {
    found = names::FirstAnswer(disc->query, settings, names::NamesSource::MusicBrainz, true, nullptr);
  }
  std::cout << Dump(NamesJson(disc->query, found)) << "\n";
  return kRead;
}

int SubmitCommand(const std::vector<std::string>& arguments) {
  const std::optional<Options> options = ParseOptions(arguments, false);
  if (!options) {
    std::cerr << "usage: vantr-library submit [--dir DIR] [SOURCE]\n";
    return kUsage;
  }
  const std::optional<ReadDisc> disc = Read(*options);
  if (!disc) return kUnreadable;
  const std::string url =
      disc->query.ids ? names::SubmissionUrl(Settings().musicBrainzServer, *disc->query.ids) : std::string();
  if (url.empty()) {
    std::cerr << "vantr-library: the disc has no MusicBrainz ID\n";
    return kUnreadable;
  }
  std::cout << url << "\n";
  return kRead;
}
