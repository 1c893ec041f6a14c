/*
 * Feeds PCM bytes to SDL's audio queue on one output device. Open hands out an object only once
 * both the subsystem and the device are up, and the destructor undoes both.
 */
#include "platform/mci/drivers/cdio/AudioOut.h"

#include <SDL.h>

namespace win::mci::cdio {

std::unique_ptr<AudioOut> AudioOut::Open(std::string& why) {
  // SDL counts these calls, so each success needs its own SDL_QuitSubSystem, on the failure path
  // below as well.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16LSB;
  wanted.channels = 2;
  wanted.samples = 2048;
  SDL_AudioSpec obtained{};
  // With no changes allowed, SDL converts to the hardware's format itself. The 2048 samples asked
  // for, at 4 bytes each, make 8192 bytes.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<AudioOut>(new AudioOut(device, static_cast<std::size_t>(obtained.size)));
}

AudioOut::AudioOut(std::uint32_t device, std::size_t deviceBufferBytes)
    : device_(device), deviceBufferBytes_(deviceBufferBytes) {}

AudioOut::~AudioOut() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOut::Queue(const std::uint8_t* bytes, std::size_t count) {
  return SDL_QueueAudio(device_, bytes, static_cast<Uint32>(count)) == 0;
}

std::size_t AudioOut::QueuedBytes() const { return SDL_GetQueuedAudioSize(device_); }

void AudioOut::Clear() { SDL_ClearQueuedAudio(device_); }

void AudioOut::SetPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

}  // namespace win::mci::cdio
