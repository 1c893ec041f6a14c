#include "rip/EntryService.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "names/Http.h"
#include "names/MusicBrainz.h"
#include "names/RequestPacing.h"

namespace rip {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kIntervalMs = 1000;
constexpr long long kEntrySeconds = 7LL * 24 * 3600;
constexpr long long kMissingSeconds = 24LL * 3600;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

long long AgeSeconds(const fs::path& path) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) return -1;
  return std::chrono::duration_cast<std::chrono::seconds>(fs::file_time_type::clock::now() - written).count();
}

bool Fresh(const fs::path& path, EntryState state) {
  const long long age = AgeSeconds(path);
  return age >= 0 && CacheFresh(state, age);
}

// Writes `bytes` as `path` in one rename of a whole file; failures are
// silent, as the cache only saves a request.
void Keep(const fs::path& path, const std::string& bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return;
  }
  fs::rename(temporary, path, error);
  if (error) fs::remove(temporary, error);
}

EntryAnswer FromBytes(const std::string& bytes) {
  EntryAnswer answer;
  std::string why;
  auto pressings = ReadEntry({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, why);
  if (!pressings) return {EntryState::Damaged, {}, "the service's entry is damaged: " + why};
  return {EntryState::Found, std::move(*pressings), {}};
}

}  // namespace

EntryRequest EntryRequestFor(const std::string& server, const names::LookupSettings& lookup) {
  EntryRequest request;
  request.server = server;
  // The names' cache is a folder of its own ("cddb/"); this one stands beside it.
  const fs::path names = fs::path(lookup.cacheDirectory).parent_path();
  if (!lookup.cacheDirectory.empty()) request.cacheDirectory = (names.parent_path() / "accuraterip").string() + "/";
  request.pacingFile = lookup.pacingFile;
  return request;
}

bool CacheFresh(EntryState state, long long ageSeconds) noexcept {
  if (state == EntryState::Found) return ageSeconds < kEntrySeconds;
  if (state == EntryState::NotInDatabase) return ageSeconds < kMissingSeconds;
  return false;
}

EntryAnswer FetchEntry(const DiscId& disc, const EntryRequest& request) {
  const std::string name = "dBAR-" + DiscIdText(disc);
  const bool caching = !request.cacheDirectory.empty();
  const fs::path kept = fs::path(request.cacheDirectory) / (name + ".bin");
  const fs::path missing = fs::path(request.cacheDirectory) / (name + ".missing");
  if (caching && Fresh(kept, EntryState::Found)) {
    EntryAnswer answer = FromBytes(ReadWhole(kept));
    if (answer.state == EntryState::Found) return answer;
  }
  if (caching && Fresh(missing, EntryState::NotInDatabase)) return {EntryState::NotInDatabase, {}, {}};

  if (!request.pacingFile.empty() && !names::WaitForTurn(request.pacingFile, kIntervalMs, request.stop)) {
    return {EntryState::Unreachable, {}, "the request was given up"};
  }
  const names::HttpAnswer http =
      names::HttpGet({EntryUrl(request.server, disc), names::UserAgent(), request.timeoutSeconds, request.stop});
  if (!http.transported) return {EntryState::Unreachable, {}, "AccurateRip cannot be reached: " + http.error};
  if (http.status == 404) {
    if (caching) Keep(missing, {});
    return {EntryState::NotInDatabase, {}, {}};
  }
  if (http.status != 200) {
    return {EntryState::Unreachable, {}, "AccurateRip answered HTTP " + std::to_string(http.status)};
  }
  EntryAnswer answer = FromBytes(http.body);
  if (answer.state == EntryState::Found && caching) {
    Keep(kept, http.body);
    std::error_code error;
    fs::remove(missing, error);
  }
  return answer;
}

}  // namespace rip
