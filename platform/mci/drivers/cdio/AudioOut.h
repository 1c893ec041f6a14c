#pragma once
// The sound card, for digital playback: 44,100 Hz, 16-bit stereo, fed by
// queueing. This header and its .cpp are the only place that knows SDL's audio.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace win::mci::cdio {

class AudioOut {
 public:
  // Opens the default output device, paused. Returns nullptr with `why` set
  // when there is none.
  [[nodiscard]] static std::unique_ptr<AudioOut> Open(std::string& why);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  // Adds bytes at the end of what is to be heard. Thread-safe.
  [[nodiscard]] bool Queue(const std::uint8_t* bytes, std::size_t count);
  // The bytes queued and not yet handed to the sound card. Thread-safe.
  [[nodiscard]] std::size_t QueuedBytes() const;
  // Drops everything not yet heard.
  void Clear();
  void SetPaused(bool paused);
  // The bytes that the sound card holds beyond the queue (its own buffer), so
  // that the position heard can allow for them.
  [[nodiscard]] std::size_t DeviceBufferBytes() const noexcept { return deviceBufferBytes_; }

 private:
  AudioOut(std::uint32_t device, std::size_t deviceBufferBytes);
  std::uint32_t device_ = 0;
  std::size_t deviceBufferBytes_ = 0;
};

}  // namespace win::mci::cdio
