#include "apps/vantr-library/RipCommands.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>

#include "apps/vantr-library/Json.h"
#include "library/DiscLibrary.h"
#include "names/NameSources.h"
#include "platform/base/TimeText.h"
#include "rip/CopyLayout.h"
#include "rip/DiscAudio.h"
#include "rip/DiscCheck.h"
#include "rip/RipSettings.h"

namespace {

namespace fs = std::filesystem;
using Json = json::Value;

constexpr int kAllMatched = 0;
constexpr int kNotMatched = 1;
constexpr int kUnreadable = 2;
constexpr const char* kStateFile = ".vantr-rip.json";

struct Options {
  std::string source;
  std::string to;
  bool image = false;
  bool imageGiven = false;
  bool findOffset = false;
  bool offline = false;
};

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, bool rip) {
  Options options;
  bool sourceGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "--dir" && i + 1 < arguments.size()) {
      SetProgramDirectory(arguments[++i]);
    } else if (word == "--offline") {
      options.offline = true;
    } else if (rip && word == "--to" && i + 1 < arguments.size()) {
      options.to = arguments[++i];
    } else if (rip && word == "--image") {
      options.image = options.imageGiven = true;
    } else if (rip && word == "--find-offset") {
      options.findOffset = true;
    } else if (!sourceGiven && !word.starts_with("--")) {
      options.source = word;
      sourceGiven = true;
    } else {
      return std::nullopt;
    }
  }
  if (!rip && !sourceGiven) return std::nullopt;
  if (!sourceGiven) {
    const char* environment = std::getenv("VANTR_CDROM");
    options.source = environment != nullptr ? environment : "";
  }
  return options;
}

std::unique_ptr<rip::AudioSource> Open(const std::string& source) {
  std::string why;
  std::unique_ptr<rip::AudioSource> opened = rip::OpenAudioSource(source, why);
  if (!opened) std::cerr << "vantr-library: " << (source.empty() ? "the drive" : source) << ": " << why << "\n";
  return opened;
}

names::LookupSettings LookupSettings() {
  return names::ReadLookupSettings(ProgramDirectory(), names::LookupDefaults::Desktop);
}

rip::EntryAnswer Entry(const rip::DiscId& id, const rip::RipSettings& settings) {
  rip::EntryAnswer answer = rip::FetchEntry(id, rip::EntryRequestFor(settings.accurateRipServer, LookupSettings()));
  if (!answer.why.empty()) std::cerr << "vantr-library: " << answer.why << "\n";
  return answer;
}

// The names the player shows for the disc: its library, CD-Text and CDDB
// files, then the online sources unless `offline`.
std::optional<names::DiscNames> NamesOf(const rip::SourceDisc& disc, bool offline) {
  names::DiscQuery query;
  DiscRecord& toc = query.toc;
  toc.trackCount = std::min(static_cast<int>(disc.tracks.size()), maxTracks);
  const std::int32_t first = disc.tracks.front().startLsn;
  toc.discLength = base::DiscTime::FromFrames(static_cast<win::mci::Frames>(disc.AudioEndLsn() - first)).Msf();
  for (int track = 0; track < toc.trackCount; ++track) {
    toc.trackLengths[static_cast<std::size_t>(track)] =
        base::DiscTime::FromFrames(disc.tracks[static_cast<std::size_t>(track)].sectors).Msf();
  }
  query.identity = disc.identity;
  query.ids = names::ComputeDiscIds(disc.identity);
  query.trackCount = toc.trackCount;
  const names::LookupSettings settings = LookupSettings();
  std::optional<names::DiscNames> found =
      names::FirstAnswer(query, settings, names::NamesSource::Library, false, nullptr);
  if (!found && !offline) found = names::FirstAnswer(query, settings, names::NamesSource::MusicBrainz, true, nullptr);
  return found;
}

Json ConfidenceJson(const std::optional<int>& confidence) { return confidence ? Json(*confidence) : Json(nullptr); }

Json ReportJson(const rip::DiscId& id, const std::string& url, const std::vector<rip::CheckedTrack>& tracks) {
  Json list = Json::array();
  for (const rip::CheckedTrack& track : tracks) {
    list.push_back(
        {{"number", track.number},
         {"v1", rip::Hex8(track.sums.v1)},
         {"v2", rip::Hex8(track.sums.v2)},
         {"result", rip::MatchResultName(track.match.result)},
         {"confidence",
          {{"v1", ConfidenceJson(track.match.v1Confidence)}, {"v2", ConfidenceJson(track.match.v2Confidence)}}}});
  }
  return {{"accuraterip", {{"id", rip::DiscIdText(id)}, {"url", url}}}, {"tracks", list}};
}

std::optional<rip::DiscId> IdOf(const rip::AudioSource& source) {
  std::optional<rip::DiscId> id = rip::DiscIdOf(source.Disc().identity);
  if (!id) std::cerr << "vantr-library: the disc's table of contents cannot be a disc\n";
  return id;
}

// Images are read as they are; a drive is corrected by its read offset.
int OffsetFor(const rip::AudioSource& source, const rip::RipSettings& settings) {
  return source.IsImage() ? 0 : settings.readOffset;
}

int FindOffset(rip::AudioSource& source, const rip::RipSettings& settings) {
  const std::optional<rip::DiscId> id = IdOf(source);
  if (!id) return kUnreadable;
  std::vector<std::vector<std::uint32_t>> v1;
  if (!rip::ChecksumsAtOffsets(source, v1)) {
    std::cerr << "vantr-library: " << source.Describe() << " could not be read\n";
    return kUnreadable;
  }
  const rip::EntryAnswer entry = Entry(*id, settings);
  const std::optional<rip::OffsetFound> found =
      entry.state == rip::EntryState::Found ? rip::FindOffset(entry.pressings, *id, v1) : std::nullopt;
  Json matched = Json::array();
  if (found) {
    for (const int track : found->matchedTracks) matched.push_back(track);
  }
  std::cout << Json({{"offset", found ? Json(found->offset) : Json(nullptr)}, {"matched", matched}}).dump() << "\n";
  return found ? kAllMatched : kNotMatched;
}

// --- the copy -------------------------------------------------------------

// What a run before this one finished: each track's file and sums.
struct Done {
  std::string file;
  rip::CheckedTrack track;
};

Json StateJson(const std::vector<std::optional<Done>>& done) {
  Json tracks = Json::array();
  for (const std::optional<Done>& entry : done) {
    if (!entry) {
      tracks.push_back(nullptr);
      continue;
    }
    tracks.push_back({{"file", entry->file},
                      {"v1", entry->track.sums.v1},
                      {"v2", entry->track.sums.v2},
                      {"crc32", entry->track.crc32}});
  }
  return {{"tracks", tracks}};
}

std::vector<std::optional<Done>> ReadState(const fs::path& folder, std::size_t count) {
  std::vector<std::optional<Done>> done(count);
  std::ifstream in(folder / kStateFile);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const std::optional<Json> state = json::Parse(text, error);
  if (!state || !state->is_object() || !state->contains("tracks") || !(*state)["tracks"].is_array()) return done;
  const Json& tracks = (*state)["tracks"];
  for (std::size_t i = 0; i < count && i < tracks.size(); ++i) {
    const Json& t = tracks[i];
    if (!t.is_object() || !t.contains("file") || !t["file"].is_string() || !t.contains("v1") ||
        !t["v1"].is_number_unsigned() || !t.contains("v2") || !t["v2"].is_number_unsigned() || !t.contains("crc32") ||
        !t["crc32"].is_number_unsigned()) {
      continue;
    }
    Done entry{t["file"].get<std::string>(), {}};
    entry.track.number = static_cast<int>(i + 1);
    entry.track.sums = {t["v1"].get<std::uint32_t>(), t["v2"].get<std::uint32_t>()};
    entry.track.crc32 = t["crc32"].get<std::uint32_t>();
    // A file removed since is made again.
    if (fs::exists(folder / entry.file)) done[i] = std::move(entry);
  }
  return done;
}

// Writes `text` as `path` through a temporary file renamed when whole.
bool WriteWhole(const fs::path& path, const std::string& text) {
  const fs::path temporary = path.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  return !error;
}

// The cover beside the source (an image's folder.jpg, cover.jpg, front.jpg
// or their .png), as the front-cover picture of the copy.
std::optional<rip::FlacPicture> CoverBeside(const std::string& source) {
  if (source.empty()) return std::nullopt;
  const fs::path folder = fs::path(source).parent_path();
  for (const char* name : {"cover.jpg", "folder.jpg", "front.jpg", "cover.png", "folder.png", "front.png"}) {
    const fs::path path = (folder.empty() ? fs::path(".") : folder) / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    rip::FlacPicture picture;
    picture.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const bool png = picture.data.size() > 8 && picture.data[0] == 0x89 && picture.data[1] == 'P';
    const bool jpeg = picture.data.size() > 3 && picture.data[0] == 0xff && picture.data[1] == 0xd8;
    if (!png && !jpeg) {
      std::cerr << "vantr-library: " << path.string() << " is neither JPEG nor PNG; the copy has no cover\n";
      return std::nullopt;
    }
    picture.mimeType = png ? "image/png" : "image/jpeg";
    return picture;
  }
  return std::nullopt;
}

// Progress on standard error when it is a terminal: track, percent, speed.
class Progress {
 public:
  explicit Progress(std::size_t tracks) : tracks_(tracks), shown_(isatty(STDERR_FILENO) != 0) {}
  void Show(std::size_t index, std::size_t doneSamples, std::size_t trackSamples) {
    if (!shown_) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    std::fprintf(stderr, "\rtrack %zu/%zu  %3zu%%  %.1fx   ", index + 1, tracks_,
                 trackSamples == 0 ? std::size_t{100} : doneSamples * 100 / trackSamples,
                 seconds > 0 ? static_cast<double>(read_ + doneSamples) / 44100.0 / seconds : 0.0);
  }
  void TrackDone(std::size_t trackSamples) { read_ += trackSamples; }
  void End() {
    if (shown_) std::fputs("\n", stderr);
  }

 private:
  std::size_t tracks_;
  bool shown_;
  std::size_t read_ = 0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

std::string LogText(const rip::AudioSource& source, int offset, const rip::DiscId& id, const rip::RipSettings& settings,
                    const rip::EntryAnswer* entry, const std::vector<rip::CheckedTrack>& tracks,
                    const std::vector<std::string>& files) {
  std::string log = "Vantor CD copy\n\nSource: " + source.Describe() + "\n";
  log +=
      "Read offset: " + std::to_string(offset) + (source.IsImage() ? " (an image is read as it is)\n" : " samples\n");
  if (const std::optional<rip::Corrections> counts = source.CorrectionCounts()) {
    log += "Error correction: " + std::to_string(counts->reads) + " sectors read, " + std::to_string(counts->repairs) +
           " repaired, " + std::to_string(counts->skips) + " skipped, " + std::to_string(counts->readErrors) +
           " read errors\n";
  } else {
    log += "Error correction: not used\n";
  }
  log += "AccurateRip ID: " + rip::DiscIdText(id) + "\n";
  if (!settings.accurateRip) {
    log += "AccurateRip: not asked (AccurateRip=0)\n";
  } else if (entry != nullptr && entry->state == rip::EntryState::NotInDatabase) {
    log += "AccurateRip: the disc is not in the database\n";
  } else if (entry != nullptr && entry->state != rip::EntryState::Found) {
    log += "AccurateRip: no answer (" + entry->why + ")\n";
  }
  log += "\n";
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const rip::CheckedTrack& track = tracks[i];
    char line[160];
    std::snprintf(line, sizeof line, "Track %2d  CRC32 %08X  AccurateRip v1 %s v2 %s  ", track.number, track.crc32,
                  rip::Hex8(track.sums.v1).c_str(), rip::Hex8(track.sums.v2).c_str());
    log += line;
    if (entry == nullptr) {
      log += "not checked";
    } else {
      log += rip::MatchResultName(track.match.result);
      if (track.match.v1Confidence) log += ", v1 confidence " + std::to_string(*track.match.v1Confidence);
      if (track.match.v2Confidence) log += ", v2 confidence " + std::to_string(*track.match.v2Confidence);
    }
    log += "  " + (i < files.size() ? files[i] : std::string()) + "\n";
  }
  const bool verified = entry != nullptr && rip::AllMatched(tracks);
  log += std::string("\n") + (verified ? "Every track verified by AccurateRip.\n" : "Not every track verified.\n");
  return log;
}

// Everything one copy needs while it is written.
struct Copy {
  rip::AudioSource& source;
  rip::CopyNames names;
  fs::path folder;
  int offset = 0;
  std::optional<rip::FlacPicture> cover;
};

rip::FlacMetadata MetadataOf(const Copy& copy, std::optional<std::size_t> index) {
  rip::FlacMetadata metadata;
  metadata.comments = rip::TrackTags(copy.names, copy.source.Disc(), index);
  metadata.frontCover = copy.cover;
  return metadata;
}

// Reads the audio before track 1; false when it could not be read.
bool HiddenAudio(Copy& copy, std::vector<std::uint32_t>& samples) {
  const rip::SourceDisc& disc = copy.source.Disc();
  const std::int64_t first = std::int64_t{disc.audioBeginLsn} * static_cast<std::int64_t>(rip::kSamplesPerSector);
  const auto count =
      static_cast<std::size_t>(disc.tracks.front().startLsn - disc.audioBeginLsn) * rip::kSamplesPerSector;
  return rip::ReadSamples(copy.source, first, count, copy.offset, samples);
}

bool Silent(const std::vector<std::uint32_t>& samples) {
  return std::all_of(samples.begin(), samples.end(), [](std::uint32_t sample) { return sample == 0; });
}

bool WriteFile(const fs::path& path, const std::vector<std::uint32_t>& samples, const rip::FlacMetadata& metadata) {
  std::string why;
  std::unique_ptr<rip::FlacWriter> writer = rip::FlacWriter::Create(path.string(), samples.size(), metadata, why);
  if (!writer || !writer->Write(samples) || !writer->Finish(why)) {
    std::cerr << "vantr-library: " << path.string() << ": " << (why.empty() ? "libFLAC failed" : why) << "\n";
    return false;
  }
  return true;
}

// One file a track. False when a track could not be read or written.
bool CopyTracks(Copy& copy, std::vector<std::optional<Done>>& done, std::string& hiddenFile) {
  const rip::SourceDisc& disc = copy.source.Disc();
  std::vector<std::uint32_t> hidden;
  if (disc.tracks.front().startLsn > disc.audioBeginLsn) {
    if (!HiddenAudio(copy, hidden)) return false;
    if (rip::HiddenTrackKept(disc, Silent(hidden))) {
      hiddenFile = rip::kHiddenTrackFile;
      rip::FlacMetadata metadata = MetadataOf(copy, std::nullopt);
      std::erase_if(metadata.comments, [](const auto& tag) { return tag.first == "TITLE"; });
      metadata.comments.insert(metadata.comments.begin(), {"TITLE", "Hidden track"});
      metadata.comments.emplace_back("TRACKNUMBER", "0");
      if (!fs::exists(copy.folder / hiddenFile) && !WriteFile(copy.folder / hiddenFile, hidden, metadata)) {
        return false;
      }
    }
  }
  Progress progress(disc.tracks.size());
  for (std::size_t i = 0; i < disc.tracks.size(); ++i) {
    if (done[i]) continue;
    const std::string file = rip::TrackFileName(copy.names, i, static_cast<int>(i + 1));
    const std::size_t length = rip::SampleCountOf(disc.tracks[i]);
    std::string why;
    std::unique_ptr<rip::FlacWriter> writer =
        rip::FlacWriter::Create((copy.folder / file).string(), length, MetadataOf(copy, i), why);
    if (!writer) {
      std::cerr << "vantr-library: " << (copy.folder / file).string() << ": " << why << "\n";
      return false;
    }
    std::size_t written = 0;
    const rip::SampleSink sink = [&](std::size_t index, std::span<const std::uint32_t> samples) {
      written += samples.size();
      progress.Show(index, written, length);
      return writer->Write(samples);
    };
    Done entry{file, {}};
    if (!rip::ChecksumTrack(copy.source, i, copy.offset, sink, entry.track) || !writer->Finish(why)) {
      progress.End();
      std::cerr << "vantr-library: track " << i + 1 << " could not be " << (why.empty() ? "read" : "written: " + why)
                << "\n";
      return false;
    }
    progress.TrackDone(length);
    done[i] = std::move(entry);
    (void)WriteWhole(copy.folder / kStateFile, json::Write(StateJson(done)));
  }
  progress.End();
  return true;
}

// One file of the whole disc, from its first audio sector, with its cue sheet inside.
bool CopyImage(Copy& copy, const std::string& file, std::vector<std::optional<Done>>& done) {
  const rip::SourceDisc& disc = copy.source.Disc();
  if (std::all_of(done.begin(), done.end(), [&](const auto& entry) { return entry && entry->file == file; })) {
    return true;
  }
  const std::size_t total = static_cast<std::size_t>(disc.AudioEndLsn() - disc.audioBeginLsn) * rip::kSamplesPerSector;
  rip::FlacMetadata metadata = MetadataOf(copy, std::nullopt);
  metadata.cueSheet = rip::ImageFlacCueSheet(disc);
  std::string why;
  std::unique_ptr<rip::FlacWriter> writer =
      rip::FlacWriter::Create((copy.folder / file).string(), total, metadata, why);
  if (!writer) {
    std::cerr << "vantr-library: " << (copy.folder / file).string() << ": " << why << "\n";
    return false;
  }
  std::vector<std::uint32_t> hidden;
  if (disc.tracks.front().startLsn > disc.audioBeginLsn && (!HiddenAudio(copy, hidden) || !writer->Write(hidden))) {
    return false;
  }
  Progress progress(disc.tracks.size());
  std::vector<Done> tracks(disc.tracks.size());
  for (std::size_t i = 0; i < disc.tracks.size(); ++i) {
    std::size_t written = 0;
    const std::size_t length = rip::SampleCountOf(disc.tracks[i]);
    const rip::SampleSink sink = [&](std::size_t index, std::span<const std::uint32_t> samples) {
      written += samples.size();
      progress.Show(index, written, length);
      return writer->Write(samples);
    };
    tracks[i].file = file;
    if (!rip::ChecksumTrack(copy.source, i, copy.offset, sink, tracks[i].track)) {
      progress.End();
      std::cerr << "vantr-library: track " << i + 1 << " could not be read\n";
      return false;
    }
    progress.TrackDone(length);
  }
  progress.End();
  if (!writer->Finish(why)) {
    std::cerr << "vantr-library: " << why << "\n";
    return false;
  }
  for (std::size_t i = 0; i < tracks.size(); ++i) done[i] = std::move(tracks[i]);
  (void)WriteWhole(copy.folder / kStateFile, json::Write(StateJson(done)));
  return true;
}

int Rip(rip::AudioSource& source, const Options& options, const rip::RipSettings& settings) {
  const std::optional<rip::DiscId> id = IdOf(source);
  if (!id) return kUnreadable;
  if (!rip::FlacAvailable()) {
    std::cerr << "vantr-library: copies are written with libFLAC, which cannot be loaded\n";
    return kUnreadable;
  }
  const rip::SourceDisc& disc = source.Disc();
  Copy copy{source, rip::CopyNamesOf(NamesOf(disc, options.offline), disc.tracks.size()), {}, 0, {}};
  if (const std::optional<names::DiscIds> ids = names::ComputeDiscIds(disc.identity)) {
    copy.names.musicbrainzDiscId = ids->musicbrainz;
    copy.names.cddbDiscId = ids->cddb;
  }
  copy.offset = OffsetFor(source, settings);
  copy.cover = CoverBeside(source.IsImage() ? options.source : std::string());
  const fs::path base = options.to.empty() ? fs::path(settings.directory) : fs::path(options.to);
  copy.folder = base / rip::FolderName(copy.names);
  std::error_code error;
  fs::create_directories(copy.folder, error);
  if (error) {
    std::cerr << "vantr-library: cannot make " << copy.folder.string() << ": " << error.message() << "\n";
    return kUnreadable;
  }
  const bool image = options.imageGiven ? options.image : settings.image;
  const std::string stem = rip::FolderName(copy.names);
  std::vector<std::optional<Done>> done = ReadState(copy.folder, disc.tracks.size());
  std::string hiddenFile;
  const bool copied = image ? CopyImage(copy, stem + ".flac", done) : CopyTracks(copy, done, hiddenFile);
  if (!copied) return kUnreadable;

  std::vector<rip::CheckedTrack> tracks;
  std::vector<std::string> files;
  for (const std::optional<Done>& entry : done) {
    tracks.push_back(entry->track);
    files.push_back(entry->file);
  }
  std::optional<rip::EntryAnswer> entry;
  if (settings.accurateRip) {
    entry = Entry(*id, settings);
    rip::MatchTracks(*entry, *id, tracks);
  }
  const std::string cue = image ? rip::ImageCueSheet(disc, copy.names, stem + ".flac")
                                : rip::TrackFilesCueSheet(disc, copy.names, files, hiddenFile);
  const std::string log = LogText(source, copy.offset, *id, settings, entry ? &*entry : nullptr, tracks, files);
  if (!WriteWhole(copy.folder / (stem + ".cue"), cue) || !WriteWhole(copy.folder / (stem + ".log"), log)) {
    std::cerr << "vantr-library: cannot write the cue sheet and log in " << copy.folder.string() << "\n";
    return kUnreadable;
  }
  std::cout << copy.folder.string() << "\n";
  return entry && rip::AllMatched(tracks) ? kAllMatched : kNotMatched;
}

}  // namespace

int VerifyCommand(const std::vector<std::string>& arguments) {
  const std::optional<Options> options = ParseOptions(arguments, false);
  if (!options) {
    std::cerr << "usage: vantr-library verify [--dir DIR] SOURCE\n";
    return kUnreadable;
  }
  const std::unique_ptr<rip::AudioSource> source = Open(options->source);
  if (!source) return kUnreadable;
  const std::optional<rip::DiscId> id = IdOf(*source);
  if (!id) return kUnreadable;
  const rip::RipSettings settings = rip::ReadRipSettings(ProgramDirectory());
  std::vector<rip::CheckedTrack> tracks(source->Disc().tracks.size());
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (!rip::ChecksumTrack(*source, i, OffsetFor(*source, settings), nullptr, tracks[i])) {
      std::cerr << "vantr-library: track " << i + 1 << " of " << options->source << " could not be read\n";
      return kUnreadable;
    }
  }
  rip::MatchTracks(Entry(*id, settings), *id, tracks);
  std::cout << ReportJson(*id, rip::EntryUrl(settings.accurateRipServer, *id), tracks).dump() << "\n";
  return rip::AllMatched(tracks) ? kAllMatched : kNotMatched;
}

int RipCommand(const std::vector<std::string>& arguments) {
  const std::optional<Options> options = ParseOptions(arguments, true);
  if (!options) {
    std::cerr << "usage: vantr-library rip [--dir DIR] [--to DIR] [--image] [--offline] [--find-offset] [SOURCE]\n";
    return kUnreadable;
  }
  const std::unique_ptr<rip::AudioSource> source = Open(options->source);
  if (!source) return kUnreadable;
  const rip::RipSettings settings = rip::ReadRipSettings(ProgramDirectory());
  return options->findOffset ? FindOffset(*source, settings) : Rip(*source, *options, settings);
}
