#pragma once
// MessageBeep on the desktop: a short tone through the sound service, whose
// stream is opened for the beep and closed once it has sounded, so that no
// sound thread runs while the program is quiet. Without a sound device, the
// terminal's bell.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Types.h"
#include "platform/backend/Sound.h"

namespace win::sdl {

class Beeper {
 public:
  explicit Beeper(backend::SoundService& sound) noexcept : sound_(sound) {}
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  void Beep(UINT type);
  // How long until the tone has sounded and the device may close; none while
  // no tone plays.
  [[nodiscard]] std::optional<std::int64_t> RemainingMs() const noexcept;
  // Closes the device once the tone has sounded.
  void CloseWhenDone();

 private:
  backend::SoundService& sound_;
  std::unique_ptr<backend::SoundStream> stream_;
  std::int64_t endsMs_ = 0;
};

}  // namespace win::sdl
