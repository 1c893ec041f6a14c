// Local CDDB files as a source: the user's directory, laid out as
// <category>/<discid> or as flat <discid> files, and the player's cache.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "names/NameSources.h"
#include "names/RecordText.h"
#include "names/Xmcd.h"

namespace names {

namespace {

// No xmcd entry is this long; a larger file is not one.
constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

std::optional<XmcdEntry> ReadEntryFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > kMaxFileBytes) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadXmcd(Utf8OfFileText(bytes));
}

// The files of `directory` that may hold the disc `id`: the flat one and one
// in each category folder.
std::vector<std::filesystem::path> Candidates(const std::string& directory, const std::string& id) {
  std::vector<std::filesystem::path> paths;
  if (directory.empty()) return paths;
  const std::filesystem::path root(directory);
  paths.push_back(root / id);
  std::error_code error;
  for (std::filesystem::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) paths.push_back(it->path() / id);
  }
  // A listing comes in no fixed order; the candidates do.
  std::sort(paths.begin() + 1, paths.end());
  return paths;
}

}  // namespace

std::vector<Candidate> CddbFileCandidates(const DiscQuery& query, const LookupSettings& settings,
                                          const std::atomic<bool>*) {
  std::vector<Candidate> found;
  if (!query.ids) return found;
  for (const std::string& directory : {settings.cddbDirectory, settings.cacheDirectory}) {
    for (const std::filesystem::path& path : Candidates(directory, query.ids->cddb)) {
      const std::optional<XmcdEntry> entry = ReadEntryFile(path);
      if (!entry || !XmcdMatches(*entry, query.ids->cddb, query.ids->cddbOffsets)) continue;
      Candidate candidate;
      candidate.names.source = NamesSource::CddbFile;
      candidate.names.title = entry->title;
      candidate.names.tracks = AudioTrackNames(query, entry->trackTitles);
      candidate.answerOrder = static_cast<int>(found.size());
      if (NamesAnything(candidate.names)) found.push_back(std::move(candidate));
    }
  }
  return found;
}

std::optional<DiscNames> LookupCddbFiles(const DiscQuery& query, const LookupSettings& settings,
                                         const std::atomic<bool>* stop) {
  return FirstNaming(CddbFileCandidates(query, settings, stop));
}

void KeepAnswer(const DiscQuery& query, const LookupSettings& settings, const DiscNames& names) {
  if (!query.ids || settings.cacheDirectory.empty()) return;
  XmcdEntry entry;
  entry.frameOffsets = query.ids->cddbOffsets;
  entry.discSeconds = query.ids->cddbSeconds;
  entry.discIds = {query.ids->cddb};
  entry.title = names.title;
  // Back from the audio tracks to the disc's tracks: data tracks stay unnamed.
  std::size_t audio = 0;
  for (std::size_t i = 0; i < entry.frameOffsets.size(); ++i) {
    const bool isAudio = !query.identity || i >= query.identity->tracks.size() || query.identity->tracks[i].audio;
    entry.trackTitles.push_back(isAudio && audio < names.tracks.size() ? names.tracks[audio] : std::string());
    if (isAudio) ++audio;
  }
  std::error_code error;
  std::filesystem::create_directories(settings.cacheDirectory, error);
  const std::filesystem::path target = std::filesystem::path(settings.cacheDirectory) / query.ids->cddb;
  const std::filesystem::path temporary = target.string() + ".new" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << WriteXmcd(entry);
    if (!out.flush()) {
      std::filesystem::remove(temporary, error);
      return;
    }
  }
  std::filesystem::rename(temporary, target, error);
}

}  // namespace names
