#include "platform/backend/sdl/Beeper.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/backend/sdl/Tone.h"
#include "platform/kernel/Clock.h"

namespace win::sdl {

namespace {

// The device keeps a little after the tone so that its last buffer drains.
constexpr std::int64_t kTailMs = 150;

void RingBell() {
  if (isatty(STDERR_FILENO) != 0) {
    const ssize_t written = write(STDERR_FILENO, "\a", 1);
    (void)written;
  }
}

}  // namespace

void Beeper::Beep(UINT type) {
  if (stream_ == nullptr) {
    std::string why;
    stream_ = sound_.Open({kToneRate, 1, 512}, why);
    if (stream_ == nullptr) {
      RingBell();
      return;
    }
  }
  // A beep that comes while one sounds replaces it rather than queueing up.
  stream_->Clear();
  const std::vector<std::int16_t> samples = BeepTone(type);
  (void)stream_->Queue(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * sizeof(std::int16_t));
  stream_->SetPaused(false);
  endsMs_ = CurrentClock().NowMs() + static_cast<std::int64_t>(samples.size()) * 1000 / kToneRate + kTailMs;
}

std::optional<std::int64_t> Beeper::RemainingMs() const noexcept {
  if (stream_ == nullptr) return std::nullopt;
  const std::int64_t left = endsMs_ - CurrentClock().NowMs();
  return left > 0 ? left : 0;
}

void Beeper::CloseWhenDone() {
  if (stream_ != nullptr && CurrentClock().NowMs() >= endsMs_) stream_.reset();
}

}  // namespace win::sdl
