#include "rip/ImageCheck.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/mci/drivers/cdio/CdioDisc.h"
#include "rip/DiscCheck.h"

namespace rip {

namespace {

namespace fs = std::filesystem;

ImageStamp StampOf(const std::string& image) {
  std::error_code error;
  ImageStamp stamp{fs::absolute(image, error).string(), fs::file_size(image, error), 0};
  const fs::file_time_type modified = fs::last_write_time(image, error);
  if (!error) stamp.modified = static_cast<long long>(modified.time_since_epoch().count());
  return stamp;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::string ImageBeingPlayed() {
  const char* driver = std::getenv("VANTR_DRIVER");
  const char* source = std::getenv("VANTR_CDROM");
  if ((driver != nullptr && std::string_view(driver) != "cdio") || source == nullptr) return {};
  return win::mci::cdio::IsImagePath(source) ? std::string(source) : std::string();
}

std::string CheckedText(const ImageStamp& stamp, const std::vector<bool>& verified) {
  std::string text = stamp.path + "\n" + std::to_string(stamp.size) + "\n" + std::to_string(stamp.modified) + "\n";
  for (const bool track : verified) text += track ? '1' : '0';
  return text + "\n";
}

std::vector<bool> ReadChecked(const std::string& text, const ImageStamp& stamp) {
  std::istringstream in(text);
  std::string path, size, modified, tracks;
  if (!std::getline(in, path) || !std::getline(in, size) || !std::getline(in, modified) || !std::getline(in, tracks)) {
    return {};
  }
  if (path != stamp.path || size != std::to_string(stamp.size) || modified != std::to_string(stamp.modified)) return {};
  std::vector<bool> verified;
  for (const char c : tracks) {
    if (c != '0' && c != '1') return {};
    verified.push_back(c == '1');
  }
  return verified;
}

ImageCheck::ImageCheck(std::string image, EntryRequest request)
    : image_(std::move(image)), request_(std::move(request)) {
  request_.stop = &stop_;
  thread_ = std::thread([this] { Run(); });
}

ImageCheck::~ImageCheck() {
  stop_ = true;
  thread_.join();
}

std::vector<bool> ImageCheck::Verified() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return verified_;
}

void ImageCheck::Run() {
  std::string why;
  const std::unique_ptr<AudioSource> source = OpenAudioSource(image_, why);
  const std::optional<DiscId> id = source ? DiscIdOf(source->Disc().identity) : std::nullopt;
  if (!id) {
    ended_ = true;
    return;
  }
  const ImageStamp stamp = StampOf(image_);
  const fs::path kept =
      request_.cacheDirectory.empty() ? fs::path() : fs::path(request_.cacheDirectory) / ("checked-" + DiscIdText(*id));
  std::vector<bool> verified = kept.empty() ? std::vector<bool>() : ReadChecked(ReadWhole(kept), stamp);
  if (verified.empty()) {
    std::vector<CheckedTrack> tracks(source->Disc().tracks.size());
    const SampleSink going = [this](std::size_t, std::span<const std::uint32_t>) { return !stop_.load(); };
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      if (!ChecksumTrack(*source, i, 0, going, tracks[i])) {
        ended_ = true;
        return;
      }
    }
    const EntryAnswer entry = FetchEntry(*id, request_);
    MatchTracks(entry, *id, tracks);
    for (const CheckedTrack& track : tracks) verified.push_back(track.match.result == MatchResult::Matched);
    // Only a check against an entry is kept: a disc the service did not know,
    // or could not be asked about, is asked again the next time.
    if (!kept.empty() && entry.state == EntryState::Found) {
      std::error_code error;
      fs::create_directories(kept.parent_path(), error);
      std::ofstream(kept, std::ios::trunc) << CheckedText(stamp, verified);
    }
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    verified_ = std::move(verified);
  }
  ended_ = true;
}

}  // namespace rip
