#pragma once
// The AccurateRip check of the image the player plays, on a thread of its own
// so that the player never waits for it: every track read and checksummed,
// the entry fetched, and the answer kept beside the entries' cache under the
// disc's AccurateRip ID, so that the same image is checked once.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rip/EntryService.h"

namespace rip {

class ImageCheck {
 public:
  // Starts checking `image` (a path the audio sources open) against the
  // entry that `request` fetches; the answer is kept in request.cacheDirectory.
  ImageCheck(std::string image, EntryRequest request);
  // Gives the check up and waits for its thread.
  ~ImageCheck();
  ImageCheck(const ImageCheck&) = delete;
  ImageCheck& operator=(const ImageCheck&) = delete;

  // One an audio track: whether AccurateRip confirmed it. Empty while the
  // check runs, and when it could not be made. Safe from any thread.
  [[nodiscard]] std::vector<bool> Verified() const;
  // Whether the check has ended (with an answer or without).
  [[nodiscard]] bool Ended() const noexcept { return ended_; }

 private:
  void Run();

  std::string image_;
  EntryRequest request_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  mutable std::mutex mutex_;
  std::vector<bool> verified_;
  std::thread thread_;
};

// The disc image the player plays (VANTR_CDROM with the libcdio driver), or
// empty when it plays a drive or another driver runs.
[[nodiscard]] std::string ImageBeingPlayed();

// The kept answer's text: the image's path, size and modification time, then
// one 1 or 0 a track; and its reading back, which gives nothing when the
// image is not the one the answer was made for.
struct ImageStamp {
  std::string path;
  std::uintmax_t size = 0;
  long long modified = 0;  // nanoseconds of the file clock
  bool operator==(const ImageStamp&) const = default;
};
[[nodiscard]] std::string CheckedText(const ImageStamp& stamp, const std::vector<bool>& verified);
[[nodiscard]] std::vector<bool> ReadChecked(const std::string& text, const ImageStamp& stamp);

}  // namespace rip
