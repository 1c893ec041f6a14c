/*
 * Opens SDL audio devices as streams that take their sound from a queue of bytes. Open takes a
 * hold on SDL's audio subsystem and passes it, with the device, to the stream it returns, whose
 * destructor gives back both.
 */
#include "platform/backend/sdl/SdlSound.h"

#include <SDL.h>

namespace win::sdl {

namespace {

class SdlStream final : public backend::SoundStream {
 public:
  SdlStream(SDL_AudioDeviceID device, std::size_t deviceBufferBytes)
      : device_(device), deviceBufferBytes_(deviceBufferBytes) {}
  ~SdlStream() override {
    // The device goes first, while the subsystem it belongs to is still up.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlStream(const SdlStream&) = delete;
  SdlStream& operator=(const SdlStream&) = delete;

  bool Queue(const std::uint8_t* bytes, std::size_t count) override {
    return SDL_QueueAudio(device_, bytes, static_cast<Uint32>(count)) == 0;
  }
  std::size_t QueuedBytes() const override { return SDL_GetQueuedAudioSize(device_); }
  void Clear() override { SDL_ClearQueuedAudio(device_); }
  void SetPaused(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }
  std::size_t DeviceBufferBytes() const noexcept override { return deviceBufferBytes_; }

 private:
  SDL_AudioDeviceID device_;
  std::size_t deviceBufferBytes_;
};

}  // namespace

std::unique_ptr<backend::SoundStream> SdlSound::Open(const backend::SoundFormat& format, std::string& why) {
  // SDL counts the subsystem's users: each stream holds it up while it lives.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  // Zeroed, so the callback stays null, which SDL_QueueAudio requires.
  SDL_AudioSpec wanted{};
  wanted.freq = format.rate;
  wanted.format = AUDIO_S16LSB;
  wanted.channels = static_cast<Uint8>(format.channels);
  wanted.samples = static_cast<Uint16>(format.bufferSamples);
  SDL_AudioSpec obtained{};
  // No changes are allowed, so SDL converts for the hardware and queued bytes stay in the wanted
  // format.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    why = SDL_GetError();
    // No stream exists yet to give back the hold taken above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  opens_.fetch_add(1);
  return std::make_unique<SdlStream>(device, static_cast<std::size_t>(obtained.size));
}

}  // namespace win::sdl
