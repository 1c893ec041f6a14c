#include "names/CoverArt.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "names/CoverPicture.h"
#include "names/Http.h"
#include "names/MusicBrainz.h"
#include "names/RequestPacing.h"

namespace names {

namespace {

// The cover archive shares the pacing of the MusicBrainz lookups.
constexpr std::int64_t kIntervalMs = 1000;
// A cover is larger than a lookup's answer: more time for the whole of it.
constexpr int kCoverTimeoutSeconds = 15;

std::string FileStem(const std::string& directory, std::string_view release, CoverSize size) {
  return directory + std::string(release) + "-" + std::to_string(static_cast<int>(size));
}

CoverAnswer Failed(std::string why) { return {CoverAnswer::Kind::Failed, {}, std::move(why)}; }

// Writes `bytes` to a new file beside `path` and gives it that name, so that
// no reader ever sees a part of a cover.
bool WriteWhole(const std::string& path, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool complete = written == bytes.size() && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!complete || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    (void)std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool IsMusicBrainzId(std::string_view id) noexcept {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

std::string CoverUrl(std::string_view server, std::string_view release, CoverSize size) {
  std::string base(server);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/release/" + std::string(release) + "/front-" + std::to_string(static_cast<int>(size));
}

bool RedirectsMayUseHttp(std::string_view server) noexcept {
  constexpr std::string_view kPlain = "http://";
  if (server.size() < kPlain.size()) return false;
  for (std::size_t i = 0; i < kPlain.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(server[i])) != kPlain[i]) return false;
  }
  return true;
}

std::optional<std::string> CachedCover(const std::string& directory, std::string_view release, CoverSize size) {
  if (directory.empty() || !IsMusicBrainzId(release)) return std::nullopt;
  const std::string stem = FileStem(directory, release, size);
  for (const char* kind : {".jpg", ".png"}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(stem + kind, error)) return stem + kind;
  }
  return std::nullopt;
}

CoverAnswer FetchCover(const LookupSettings& settings, std::string_view release, CoverSize size,
                       const std::atomic<bool>* stop) {
  if (!IsMusicBrainzId(release)) return Failed("not a MusicBrainz release ID");
  if (settings.coverDirectory.empty()) return Failed("no cache directory for covers");
  if (auto cached = CachedCover(settings.coverDirectory, release, size)) return {CoverAnswer::Kind::Found, *cached, {}};
  if (!WaitForTurn(settings.pacingFile, kIntervalMs, stop)) return Failed("given up");
  HttpRequest request;
  request.url = CoverUrl(settings.coverArtServer, release, size);
  request.userAgent = UserAgent();
  request.timeoutSeconds = kCoverTimeoutSeconds;
  request.stop = stop;
  request.maxBytes = kMaxCoverBytes;
  request.maxRedirects = kMaxCoverRedirects;
  // A server that is itself plain http (a local one) may send plain http on.
  request.redirectToHttp = RedirectsMayUseHttp(settings.coverArtServer);
  const HttpAnswer answer = HttpGet(request);
  if (!answer.transported) return Failed(answer.error);
  if (answer.status == 404) return {CoverAnswer::Kind::None, {}, {}};
  if (answer.status == 503 && answer.retryAfterSeconds)
    HoldUntil(settings.pacingFile, WallClockMs() + std::int64_t{*answer.retryAfterSeconds} * 1000, kIntervalMs);
  if (answer.status != 200) return Failed("the server answered " + std::to_string(answer.status));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(answer.body.data());
  const CoverDecode decoded = DecodeCover(bytes, answer.body.size());
  if (!decoded.ok) return Failed(decoded.error);
  const std::string file =
      FileStem(settings.coverDirectory, release, size) + "." + CoverKind(bytes, answer.body.size());
  if (!WriteWhole(file, answer.body)) return Failed("the cover cannot be kept in " + settings.coverDirectory);
  return {CoverAnswer::Kind::Found, file, {}};
}

}  // namespace names
