#pragma once
// An audio file that an image reads, decoded to CD audio. Decoders are rows of
// one registry (AudioDecoders.h); a file is taken by what it holds, whatever
// its name or the sheet's type word says.

#include <cstdint>
#include <memory>
#include <string>

namespace win::mci::image {

class AudioFile {
 public:
  virtual ~AudioFile() = default;
  // The sample frames (two 16-bit samples each) the file holds.
  [[nodiscard]] virtual std::uint64_t Frames() const noexcept = 0;
  // Reads `count` frames from `frame` into `out` as little-endian 16-bit
  // stereo, exactly as the file holds them; frames past the end are silence.
  // False when the file could not be read; `out` is then undefined. Called
  // from one thread at a time.
  [[nodiscard]] virtual bool Read(std::uint64_t frame, std::uint32_t count, std::uint8_t* out) = 0;
  // What the file's end lacks ("it is cut short: its end plays as silence");
  // empty when it holds every frame it claims.
  [[nodiscard]] virtual std::string Warning() const { return {}; }
};

// How a raw file's bytes lie.
enum class ByteOrder : std::uint8_t { Little, Big };

}  // namespace win::mci::image
