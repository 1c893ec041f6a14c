#pragma once
// The de-emphasis of audio CD: a track mastered with pre-emphasis (50/15 µs,
// flagged in the table of contents) has its treble raised, and is played
// through the inverse shelf, H(s) = (1 + s·15 µs) / (1 + s·50 µs), made
// digital by placing the pole and the zero where the analog ones map
// (within 0.1 dB of the analog curve up to 10 kHz at 44.1 kHz).
//
// The filter runs on a continuous stream of 16-bit stereo samples. After a
// reset (a seek, a pause that gave the device back, the start of a
// pre-emphasised track) it starts from the first sample as if that had always
// been there, so a jump in the stream does not become a click.

#include <cstddef>
#include <cstdint>

namespace win::mci::cdio {

class Deemphasis {
 public:
  // Forgets the past: the next sample starts a new stretch.
  void Reset() noexcept { primed_ = false; }
  // Filters `frames` stereo frames of little-endian 16-bit samples in place.
  void Process(std::uint8_t* samples, std::size_t frames) noexcept;

 private:
  struct Channel {
    double x1 = 0;  // the previous input
    double y1 = 0;  // the previous output
  };
  Channel channels_[2];
  bool primed_ = false;
};

}  // namespace win::mci::cdio
