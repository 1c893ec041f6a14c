#pragma once
// Sound, a service of the backend. One object owns the sound device of the
// desktop; everything that makes a sound (MessageBeep, digital playback of a
// disc) asks it for a stream and gives the stream back when it falls quiet, so
// that no sound thread runs while the program is quiet.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace win::backend {

struct SoundFormat {
  int rate = 44100;          // samples a second
  int channels = 2;          // interleaved, 16-bit little-endian samples
  int bufferSamples = 2048;  // the device's own buffer, in samples per channel
};

// An open output, fed by queueing. Queue and QueuedBytes may be called from
// any one thread at a time; the stream closes its device when destroyed.
class SoundStream {
 public:
  virtual ~SoundStream() = default;
  // Adds bytes at the end of what is to be heard.
  [[nodiscard]] virtual bool Queue(const std::uint8_t* bytes, std::size_t count) = 0;
  // The bytes queued and not yet handed to the device.
  [[nodiscard]] virtual std::size_t QueuedBytes() const = 0;
  // Drops everything not yet handed to the device.
  virtual void Clear() = 0;
  virtual void SetPaused(bool paused) = 0;
  // The bytes that the device holds beyond the queue (its own buffer).
  [[nodiscard]] virtual std::size_t DeviceBufferBytes() const noexcept = 0;
};

class SoundService {
 public:
  virtual ~SoundService() = default;
  // Opens the default output, paused; nullptr with `why` set when there is none.
  [[nodiscard]] virtual std::unique_ptr<SoundStream> Open(const SoundFormat& format, std::string& why) = 0;
  // How many streams were opened so far (each one wakes the device).
  [[nodiscard]] virtual std::uint64_t Opens() const noexcept = 0;
};

}  // namespace win::backend
