#pragma once
// MessageBeep on the desktop: a short tone through the sound card, opened for
// the beep and closed once it has sounded, so that no sound thread runs while
// the program is quiet. Without a sound card, the terminal's bell.

#include <cstdint>
#include <optional>

#include "platform/Types.h"

namespace win::sdl {

class Beeper {
 public:
  Beeper() = default;
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  void Beep(UINT type);
  // How long until the tone has sounded and the device may close; none while
  // no tone plays.
  [[nodiscard]] std::optional<std::int64_t> RemainingMs() const noexcept;
  // Closes the device once the tone has sounded.
  void CloseWhenDone();

 private:
  void Close();

  std::uint32_t device_ = 0;
  std::int64_t endsMs_ = 0;
};

}  // namespace win::sdl
