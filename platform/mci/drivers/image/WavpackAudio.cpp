#include "platform/mci/drivers/image/WavpackAudio.h"

#include <wavpack/wavpack.h>

#include <cstring>
#include <vector>

#include "platform/dynload/SharedLibrary.h"
#include "platform/mci/drivers/image/AudioDecoders.h"

namespace win::mci::image {

namespace {

struct Wavpack : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(WavpackOpenFileInput);
  DYNLOAD_FUNCTION(WavpackCloseFile);
  DYNLOAD_FUNCTION(WavpackGetMode);
  DYNLOAD_FUNCTION(WavpackGetSampleRate);
  DYNLOAD_FUNCTION(WavpackGetBitsPerSample);
  DYNLOAD_FUNCTION(WavpackGetNumChannels);
  DYNLOAD_FUNCTION(WavpackGetNumSamples64);
  DYNLOAD_FUNCTION(WavpackSeekSample64);
  DYNLOAD_FUNCTION(WavpackUnpackSamples);
};

// The library's functions, taken once; nullptr when it is missing or lacks one.
const Wavpack* Library() {
  static const Wavpack* functions = dynload::LoadFunctions<Wavpack>("reading WavPack images", {"libwavpack.so.1"});
  return functions;
}

class WavpackAudio final : public AudioFile {
 public:
  WavpackAudio(const Wavpack& library, WavpackContext* context, std::uint64_t frames)
      : library_(library), context_(context), frames_(frames) {}
  ~WavpackAudio() override { library_.WavpackCloseFile(context_); }
  WavpackAudio(const WavpackAudio&) = delete;
  WavpackAudio& operator=(const WavpackAudio&) = delete;

  [[nodiscard]] std::uint64_t Frames() const noexcept override { return frames_; }

  [[nodiscard]] bool Read(std::uint64_t frame, std::uint32_t count, std::uint8_t* out) override {
    std::memset(out, 0, std::size_t{count} * 4);
    if (frame >= frames_) return true;
    const auto wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, frames_ - frame));
    if (position_ != frame) {
      // A failed seek leaves the context unusable until the next seek.
      if (!library_.WavpackSeekSample64(context_, static_cast<std::int64_t>(frame))) {
        position_ = ~std::uint64_t{0};
        return false;
      }
    }
    samples_.resize(std::size_t{wanted} * 2);
    const std::uint32_t got = library_.WavpackUnpackSamples(context_, samples_.data(), wanted);
    for (std::size_t i = 0; i < std::size_t{got} * 2; ++i) {
      const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(samples_[i]));
      out[i * 2] = static_cast<std::uint8_t>(sample & 0xFF);
      out[i * 2 + 1] = static_cast<std::uint8_t>(sample >> 8);
    }
    position_ = got == wanted ? frame + got : ~std::uint64_t{0};
    return true;
  }

 private:
  const Wavpack& library_;
  WavpackContext* context_;
  std::uint64_t frames_;
  std::uint64_t position_ = 0;
  std::vector<std::int32_t> samples_;
};

}  // namespace

std::unique_ptr<AudioFile> OpenWavpackAudio(const std::string& path, std::string& why) {
  const Wavpack* library = Library();
  if (library == nullptr) {
    why = "libwavpack (libwavpack1) cannot be loaded";
    return nullptr;
  }
  char error[128] = {};
  WavpackContext* context = library->WavpackOpenFileInput(path.c_str(), error, OPEN_WVC, 0);
  if (context == nullptr) {
    why = std::string("libwavpack cannot read it: ") + error;
    return nullptr;
  }
  const int mode = library->WavpackGetMode(context);
  std::string refusal;
  if ((mode & MODE_LOSSLESS) == 0) {
    refusal = "it is lossy WavPack without its correction file, not CD audio";
  } else if ((mode & MODE_FLOAT) != 0) {
    refusal = NotCdAudio(library->WavpackGetSampleRate(context), 32, library->WavpackGetNumChannels(context));
  } else {
    refusal = NotCdAudio(library->WavpackGetSampleRate(context), library->WavpackGetBitsPerSample(context),
                         library->WavpackGetNumChannels(context));
  }
  const std::int64_t samples = library->WavpackGetNumSamples64(context);
  if (refusal.empty() && samples < 0) refusal = "its length is unknown";
  if (!refusal.empty()) {
    library->WavpackCloseFile(context);
    why = refusal;
    return nullptr;
  }
  return std::make_unique<WavpackAudio>(*library, context, static_cast<std::uint64_t>(samples));
}

}  // namespace win::mci::image
