#pragma once
// Digital playback: a thread of its own reads the audio sectors ahead into a
// stream of the sound service, and the position reported is the one being
// heard. Without a sound device the same commands play by the clock, silently.
//
// The stream is opened at a play and closed once the drive has not played for
// a while (stopped, paused, at the end of the disc), so that no sound thread
// runs and no silence is fed while the program is quiet. A pause that outlasts
// the stream goes on, when resumed, from the first byte not yet handed to the
// device: nothing is lost or heard twice.
//
// All public functions are called from the program's one thread; the reader
// thread touches only the state behind the mutex and the sector source.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend/Sound.h"
#include "platform/mci/Drive.h"

namespace win::mci::cdio {

// Reads `count` sectors from frame `frame` (counted from track 1) into `buffer`;
// false when the read failed. Called on the reader thread.
using SectorSource = std::function<bool(Frames frame, std::uint32_t count, std::uint8_t* buffer)>;

// Scales the 16-bit little-endian samples of `bytes` (`count` bytes, a whole
// number of samples) by `gain` (0..1): each sample becomes the nearest whole
// number to sample × gain, a half rounded up, with the gain taken to 1/32768.
void ScaleSamples(std::uint8_t* bytes, std::size_t count, double gain) noexcept;

// How long the sound stream stays open once the drive stops playing.
inline constexpr std::chrono::milliseconds kSoundIdleClose{5000};

class DigitalPlayback {
 public:
  // `sound` may be nullptr, or have no device: then playback runs by the
  // clock without sound. Nothing is asked of the device here: it is probed
  // (opened and closed, which takes a sound server some 100 ms) by
  // ProbeSound, HasSound or the first play, whichever comes first.
  DigitalPlayback(SectorSource source, backend::SoundService* sound,
                  std::chrono::milliseconds idleClose = kSoundIdleClose);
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

  // The loudness of what is queued from now on: a linear gain, 0..1.
  void SetGain(double gain);

  // Opens and closes the sound device once, to learn whether there is one;
  // later calls do nothing.
  void ProbeSound();
  // Whether a sound device was found (probing it first if that is not done).
  [[nodiscard]] bool HasSound();
  // Whether the sound stream is open now.
  [[nodiscard]] bool SoundOpen();
  // How often the sound device ran dry while there was still disc to play.
  [[nodiscard]] std::uint64_t Underruns();
  // How often the reader thread woke up.
  [[nodiscard]] std::uint64_t ReaderWakeups();

 private:
  void ReaderLoop(std::stop_token stop);
  void FeedLocked(std::unique_lock<std::mutex>& lock, std::vector<std::uint8_t>& buffer, bool& wasFeeding);
  [[nodiscard]] bool WantsMoreLocked() const;
  [[nodiscard]] Frames HeardLocked() const;
  void SettleLocked();
  void HaltLocked(Frames position);
  void StartClockLocked(Frames from);
  [[nodiscard]] bool OpenStreamLocked();
  void CloseStreamLocked();

  SectorSource source_;
  backend::SoundService* offered_ = nullptr;  // the service to probe
  backend::SoundService* sound_ = nullptr;    // the service once its device was found
  bool probed_ = false;
  std::chrono::milliseconds idleClose_;

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::unique_ptr<backend::SoundStream> stream_;
  DriveMode mode_ = DriveMode::Stopped;
  Frames base_ = 0;                 // the frame heard first since the last start
  Frames nextRead_ = 0;             // the next frame the reader reads
  std::uint32_t skipBytes_ = 0;     // of nextRead_, already heard before the stream closed
  std::uint64_t runStartByte_ = 0;  // the disc byte (from track 1) first queued since the last start
  std::uint64_t queuedBytes_ = 0;   // queued into the stream since then
  Frames end_ = 0;                  // where this play ends
  Frames held_ = 0;                 // the position while not playing
  bool byClock_ = false;            // playing without a stream, by the clock
  std::int64_t startMs_ = 0;        // clock playback: when base_ was heard
  std::chrono::steady_clock::time_point quietSince_{};  // when the drive stopped playing
  double gain_ = 1.0;
  bool readFailed_ = false;
  bool startPending_ = false;  // the device starts once the first piece is queued
  std::uint64_t underruns_ = 0;
  std::uint64_t wakeups_ = 0;
  std::uint64_t generation_ = 0;  // bumped by every halt, so a read in flight is dropped
  std::uint64_t commands_ = 0;    // bumped by every command, to wake the reader

  std::jthread reader_;
};

}  // namespace win::mci::cdio
