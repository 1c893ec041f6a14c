#include "platform/mci/drivers/image/SndfileAudio.h"

#include <sndfile.h>

#include <cstring>
#include <vector>

#include "platform/dynload/SharedLibrary.h"
#include "platform/mci/drivers/image/AudioDecoders.h"

namespace win::mci::image {

namespace {

struct Sndfile : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(sf_open);
  DYNLOAD_FUNCTION(sf_close);
  DYNLOAD_FUNCTION(sf_seek);
  DYNLOAD_FUNCTION(sf_readf_short);
  DYNLOAD_FUNCTION(sf_strerror);
};

// The library's functions, taken once; nullptr when it is missing or lacks one.
const Sndfile* Library() {
  static const Sndfile* functions =
      dynload::LoadFunctions<Sndfile>("reading WAV, FLAC and AIFF images", {"libsndfile.so.1"});
  return functions;
}

int BitsOf(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
      return 8;
    case SF_FORMAT_PCM_16:
      return 16;
    case SF_FORMAT_PCM_24:
      return 24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
      return 32;
    case SF_FORMAT_DOUBLE:
      return 64;
    default:
      return 0;
  }
}

class SndfileAudio final : public AudioFile {
 public:
  SndfileAudio(const Sndfile& library, SNDFILE* file, std::uint64_t frames)
      : library_(library), file_(file), frames_(frames) {
    // A file cut short claims more frames than it holds: its last one cannot be read.
    std::uint8_t last[4];
    if (frames_ > 0 && (!Read(frames_ - 1, 1, last) || short_)) {
      warning_ = "it is cut short: its end plays as silence";
    }
    position_ = ~std::uint64_t{0};
  }
  ~SndfileAudio() override { library_.sf_close(file_); }
  SndfileAudio(const SndfileAudio&) = delete;
  SndfileAudio& operator=(const SndfileAudio&) = delete;

  [[nodiscard]] std::uint64_t Frames() const noexcept override { return frames_; }
  [[nodiscard]] std::string Warning() const override { return warning_; }

  [[nodiscard]] bool Read(std::uint64_t frame, std::uint32_t count, std::uint8_t* out) override {
    std::memset(out, 0, std::size_t{count} * 4);
    if (frame >= frames_) return true;
    const auto wanted = static_cast<sf_count_t>(std::min<std::uint64_t>(count, frames_ - frame));
    if (position_ != frame && library_.sf_seek(file_, static_cast<sf_count_t>(frame), SEEK_SET) < 0) {
      // Past where a cut-short file ends: silence, as a CD pads its last sector.
      short_ = true;
      position_ = ~std::uint64_t{0};
      return true;
    }
    samples_.resize(static_cast<std::size_t>(wanted) * 2);
    const sf_count_t got = library_.sf_readf_short(file_, samples_.data(), wanted);
    if (got < wanted) short_ = true;
    const std::size_t frames = got > 0 ? static_cast<std::size_t>(got) : 0;
    for (std::size_t i = 0; i < frames * 2; ++i) {
      const auto sample = static_cast<std::uint16_t>(samples_[i]);
      out[i * 2] = static_cast<std::uint8_t>(sample & 0xFF);
      out[i * 2 + 1] = static_cast<std::uint8_t>(sample >> 8);
    }
    position_ = got == wanted ? frame + frames : ~std::uint64_t{0};
    return true;
  }

 private:
  const Sndfile& library_;
  SNDFILE* file_;
  std::uint64_t frames_;
  std::uint64_t position_ = 0;
  bool short_ = false;
  std::string warning_;
  std::vector<short> samples_;
};

}  // namespace

std::unique_ptr<AudioFile> OpenSndfileAudio(const std::string& path, std::string& why) {
  const Sndfile* library = Library();
  if (library == nullptr) {
    why = "libsndfile (libsndfile1) cannot be loaded";
    return nullptr;
  }
  SF_INFO info{};
  SNDFILE* file = library->sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    why = std::string("libsndfile cannot read it: ") + library->sf_strerror(nullptr);
    return nullptr;
  }
  if (std::string notCd = NotCdAudio(info.samplerate, BitsOf(info.format), info.channels); !notCd.empty()) {
    library->sf_close(file);
    why = notCd;
    return nullptr;
  }
  return std::make_unique<SndfileAudio>(*library, file, info.frames > 0 ? static_cast<std::uint64_t>(info.frames) : 0);
}

}  // namespace win::mci::image
