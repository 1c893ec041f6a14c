#pragma once
// Digital playback: a thread of its own reads the audio sectors ahead into the
// sound card's queue, and the position reported is the one being heard.
// Without a sound card the same commands play by the clock, silently.
//
// All public functions are called from the program's one thread; the reader
// thread touches only the state behind the mutex and the sector source.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/mci/Drive.h"
#include "platform/mci/drivers/cdio/AudioOut.h"

namespace win::mci::cdio {

// Reads `count` sectors from frame `frame` (counted from track 1) into `buffer`;
// false when the read failed. Called on the reader thread.
using SectorSource = std::function<bool(Frames frame, std::uint32_t count, std::uint8_t* buffer)>;

class DigitalPlayback {
 public:
  // `audio` may be nullptr: then playback runs by the clock without sound.
  DigitalPlayback(SectorSource source, std::unique_ptr<AudioOut> audio);
  ~DigitalPlayback();
  DigitalPlayback(const DigitalPlayback&) = delete;
  DigitalPlayback& operator=(const DigitalPlayback&) = delete;

  struct State {
    DriveMode mode = DriveMode::Stopped;
    Frames position = 0;
  };
  [[nodiscard]] State Current();

  // Plays [from, to); from the position held when `from` is empty.
  void Play(std::optional<Frames> from, Frames to);
  void Pause();
  void Stop();
  void Seek(Frames position);

  [[nodiscard]] bool HasSound() const noexcept { return audio_ != nullptr; }
  // How often the sound card ran dry while there was still disc to play.
  [[nodiscard]] std::uint64_t Underruns();

 private:
  void ReaderLoop(std::stop_token stop);
  [[nodiscard]] Frames HeardLocked() const;
  void SettleLocked();
  void HaltLocked(Frames position);

  SectorSource source_;
  std::unique_ptr<AudioOut> audio_;

  std::mutex mutex_;
  std::condition_variable_any wake_;
  DriveMode mode_ = DriveMode::Stopped;
  Frames base_ = 0;         // the frame heard first since the last start
  Frames nextRead_ = 0;     // the next frame the reader reads
  Frames end_ = 0;          // where this play ends
  Frames held_ = 0;         // the position while not playing
  std::int64_t startMs_ = 0;  // clock playback: when base_ was heard
  bool readFailed_ = false;
  bool startPending_ = false;  // the sound card starts once the first piece is queued
  std::uint64_t underruns_ = 0;
  std::uint64_t generation_ = 0;  // bumped by every command, so a read in flight is dropped

  std::jthread reader_;
};

}  // namespace win::mci::cdio
