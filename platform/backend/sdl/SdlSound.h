#pragma once
// The sound service of the desktop: the one owner of SDL's audio. Each stream
// is an SDL audio device of its own, opened when asked for and closed when the
// stream goes, and SDL's audio system is up only while a stream is open.

#include <atomic>

#include "platform/backend/Sound.h"

namespace win::sdl {

class SdlSound final : public backend::SoundService {
 public:
  [[nodiscard]] std::unique_ptr<backend::SoundStream> Open(const backend::SoundFormat& format,
                                                           std::string& why) override;
  [[nodiscard]] std::uint64_t Opens() const noexcept override { return opens_.load(); }

 private:
  std::atomic<std::uint64_t> opens_{0};
};

}  // namespace win::sdl
