#pragma once
// A FLAC file of CD audio written through libFLAC, which is loaded when the
// first copy is written. This file and its .cpp are the only ones that know
// libFLAC. The file is written under a temporary name beside its own and
// renamed when whole, so nothing partial ever lies under the final name.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace rip {

struct FlacPicture {
  std::string mimeType;  // "image/jpeg", "image/png"
  std::vector<std::uint8_t> data;
};

// The FLAC CUESHEET block of a CD: offsets in samples from the file's start.
struct FlacCueIndex {
  std::uint64_t offset = 0;  // from its track's start
  int number = 1;
};
struct FlacCueTrack {
  std::uint64_t offset = 0;
  int number = 1;
  std::string isrc;
  bool preEmphasis = false;
  std::vector<FlacCueIndex> indices;
};
struct FlacCueSheet {
  std::string catalog;
  std::vector<FlacCueTrack> tracks;  // the lead-out is added from the file's length
};

struct FlacMetadata {
  std::vector<std::pair<std::string, std::string>> comments;  // Vorbis comments, in order
  std::optional<FlacPicture> frontCover;
  std::optional<FlacCueSheet> cueSheet;
};

class FlacWriter {
 public:
  // Starts `path` (written as `path`.part until Finish) for `totalSamples`
  // stereo samples of 16 bits at 44.1 kHz. nullptr with `why` set when libFLAC
  // is not installed, the metadata cannot be written, or the file cannot be made.
  [[nodiscard]] static std::unique_ptr<FlacWriter> Create(const std::string& path, std::uint64_t totalSamples,
                                                          const FlacMetadata& metadata, std::string& why);
  // Gives an unfinished file up: its temporary file is removed.
  ~FlacWriter();
  FlacWriter(const FlacWriter&) = delete;
  FlacWriter& operator=(const FlacWriter&) = delete;

  // Encodes samples (as AccurateRip counts them: left low, right high). libFLAC
  // decodes every frame again as it goes and compares it with what it was
  // given, so a false here may also mean the encoder disagreed with itself.
  [[nodiscard]] bool Write(std::span<const std::uint32_t> samples);
  // Finishes the file and renames it to its final name. False with `why` set
  // when anything failed; the temporary file is then gone.
  [[nodiscard]] bool Finish(std::string& why);

 private:
  struct Encoder;
  FlacWriter(std::unique_ptr<Encoder> encoder, std::string path);
  std::unique_ptr<Encoder> encoder_;
  std::string path_;
};

// Whether libFLAC can be loaded (it is loaded by this call when it was not).
[[nodiscard]] bool FlacAvailable();

}  // namespace rip
