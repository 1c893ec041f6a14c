#pragma once
// The decoders of audio files, as rows of one registry: raw little-endian and
// big-endian samples, libsndfile (WAV, FLAC, AIFF and what else it reads) and
// libwavpack. Which row reads a file is decided by its first bytes; only a
// file that no format claims is raw, in the order the sheet gives.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/mci/drivers/image/AudioFile.h"

namespace win::mci::image {

// What the first bytes of a file say it holds.
enum class AudioKind : std::uint8_t { Raw, Wave, Aiff, Flac, OggFlac, WavPack, Refused };

struct AudioProbe {
  AudioKind kind = AudioKind::Raw;
  // For Refused: why ("it is MP3, a lossy format, not CD audio").
  std::string refusal;
};

// Decides by the file's first bytes (up to 64) and the sheet's type word
// (upper case: "MP3" names a lossy file even without a tag).
[[nodiscard]] AudioProbe ProbeAudio(std::string_view head, std::string_view typeWord);

// The name of what a file holds, for the list of an image's files: "binary",
// "motorola", "wave", "aiff", "flac", "wavpack".
[[nodiscard]] std::string FormatName(AudioKind kind, ByteOrder rawOrder);

// How a raw file is read.
struct RawLayout {
  ByteOrder order = ByteOrder::Little;
  std::uint64_t byteOffset = 0;  // bytes skipped before the first sample
};

struct OpenedAudio {
  std::unique_ptr<AudioFile> file;
  std::string format;  // as FormatName gives it
};

// Opens `path` with the row that reads what it holds; a raw file is read as
// `raw` says. `swap` reverses the byte order of every sample after decoding.
// std::nullopt with `why` set ("it is MP3, a lossy format, not CD audio",
// "it is not CD audio: 48,000 Hz, 24-bit, 2 channels", "no such file").
[[nodiscard]] std::optional<OpenedAudio> OpenAudio(const std::string& path, std::string_view typeWord,
                                                   const RawLayout& raw, bool swap, std::string& why);

// The raw row alone: `path` as bare samples.
[[nodiscard]] std::unique_ptr<AudioFile> OpenRawAudio(const std::string& path, const RawLayout& raw, std::string& why);

// Why a file cannot be read, in a few words; empty when it can.
[[nodiscard]] std::string WhyUnreadable(const std::string& path);

// "it is not CD audio: 48,000 Hz, 24-bit, 1 channel"; empty for 44,100 Hz,
// 16-bit, two channels.
[[nodiscard]] std::string NotCdAudio(long rate, int bits, int channels);

}  // namespace win::mci::image
