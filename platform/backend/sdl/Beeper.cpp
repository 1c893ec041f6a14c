#include "platform/backend/sdl/Beeper.h"

#include <SDL.h>
#include <unistd.h>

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

Beeper::~Beeper() { Close(); }

void Beeper::Beep(UINT type) {
  if (device_ == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      RingBell();
      return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kToneRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      RingBell();
      return;
    }
  }
  // A beep that comes while one sounds replaces it rather than queueing up.
  SDL_ClearQueuedAudio(device_);
  const std::vector<std::int16_t> samples = BeepTone(type);
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  SDL_PauseAudioDevice(device_, 0);
  endsMs_ = CurrentClock().NowMs() + static_cast<std::int64_t>(samples.size()) * 1000 / kToneRate + kTailMs;
}

std::optional<std::int64_t> Beeper::RemainingMs() const noexcept {
  if (device_ == 0) return std::nullopt;
  const std::int64_t left = endsMs_ - CurrentClock().NowMs();
  return left > 0 ? left : 0;
}

void Beeper::CloseWhenDone() {
  if (device_ != 0 && CurrentClock().NowMs() >= endsMs_) Close();
}

void Beeper::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

}  // namespace win::sdl
