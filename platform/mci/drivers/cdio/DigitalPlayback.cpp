#include "platform/mci/drivers/cdio/DigitalPlayback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/kernel/Clock.h"
#include "platform/mci/drivers/cdio/CdioDisc.h"

namespace win::mci::cdio {

namespace {

// About a second of sound stays queued ahead of what is heard, so that a busy
// machine does not open a gap; reads come in pieces of a fifth of a second.
constexpr Frames kQueueAheadSectors = 75;
constexpr std::uint32_t kReadSectors = 15;
// While playing, the reader looks at the queue this often.
constexpr std::chrono::milliseconds kFeedPeriod{50};
// Audio CD: 44,100 Hz, 16-bit stereo.
constexpr backend::SoundFormat kDiscSound{44100, 2, 2048};

}  // namespace

DigitalPlayback::DigitalPlayback(SectorSource source, backend::SoundService* sound, std::chrono::milliseconds idleClose)
    : source_(std::move(source)), offered_(sound), idleClose_(idleClose) {}

void DigitalPlayback::ProbeSound() {
  if (probed_) {
    return;
  }
  probed_ = true;
  if (offered_ != nullptr) {
    std::string why;
    if (offered_->Open(kDiscSound, why) != nullptr) {  // a probe: closed at once
      sound_ = offered_;
    }
  }
  // The reader starts after sound_ is settled: it reads sound_ without the lock.
  if (sound_ != nullptr) {
    reader_ = std::jthread([this](std::stop_token stop) { ReaderLoop(stop); });
  }
}

bool DigitalPlayback::HasSound() {
  ProbeSound();
  return sound_ != nullptr;
}

DigitalPlayback::~DigitalPlayback() {
  if (reader_.joinable()) {
    reader_.request_stop();
    wake_.notify_all();
    reader_.join();
  }
  stream_.reset();
}

Frames DigitalPlayback::HeardLocked() const {
  if (mode_ != DriveMode::Playing) {
    return held_;
  }
  if (byClock_ || stream_ == nullptr) {
    std::int64_t elapsedMs = CurrentClock().NowMs() - startMs_;
    auto frames = static_cast<Frames>(elapsedMs * static_cast<std::int64_t>(kFramesPerSecond) / 1000);
    return std::min(end_, base_ + frames);
  }
  std::size_t pending = stream_->QueuedBytes();
  if (pending > 0) {
    pending += stream_->DeviceBufferBytes();
  }
  auto pendingSectors = static_cast<Frames>(pending / kBytesPerSector);
  return nextRead_ > base_ + pendingSectors ? nextRead_ - pendingSectors : base_;
}

// Notices the end of a play: everything up to its end has been heard, or the
// disc could not be read any further.
void DigitalPlayback::SettleLocked() {
  if (mode_ != DriveMode::Playing) {
    return;
  }
  if (byClock_ || stream_ == nullptr) {
    if (HeardLocked() >= end_) {
      HaltLocked(end_);
    }
    return;
  }
  bool allRead = nextRead_ >= end_ || readFailed_;
  if (allRead && stream_->QueuedBytes() == 0) {
    HaltLocked(readFailed_ ? nextRead_ : end_);
  }
}

void DigitalPlayback::HaltLocked(Frames position) {
  ++generation_;
  startPending_ = false;
  byClock_ = false;
  mode_ = DriveMode::Stopped;
  held_ = position;
  skipBytes_ = 0;
  if (stream_ != nullptr) {
    stream_->SetPaused(true);
    stream_->Clear();
  }
  quietSince_ = std::chrono::steady_clock::now();
}

void DigitalPlayback::StartClockLocked(Frames from) {
  byClock_ = true;
  base_ = from;
  startMs_ = CurrentClock().NowMs();
  mode_ = DriveMode::Playing;
}

bool DigitalPlayback::OpenStreamLocked() {
  if (stream_ == nullptr && sound_ != nullptr) {
    std::string why;
    stream_ = sound_->Open(kDiscSound, why);
  }
  return stream_ != nullptr;
}

// Gives the device back. A paused play remembers the first byte the device
// was not handed, and goes on from there.
void DigitalPlayback::CloseStreamLocked() {
  if (stream_ == nullptr) {
    return;
  }
  if (mode_ == DriveMode::Paused && !byClock_) {
    std::uint64_t handed = queuedBytes_ - std::min<std::uint64_t>(queuedBytes_, stream_->QueuedBytes());
    std::uint64_t resume = runStartByte_ + handed;
    nextRead_ = static_cast<Frames>(resume / kBytesPerSector);
    skipBytes_ = static_cast<std::uint32_t>(resume % kBytesPerSector);
    ++generation_;  // a read in flight belongs to the queue that is gone
  }
  stream_.reset();
}

DigitalPlayback::State DigitalPlayback::Current() {
  std::lock_guard lock(mutex_);
  SettleLocked();
  return {mode_, HeardLocked()};
}

void DigitalPlayback::Play(std::optional<Frames> from, Frames to) {
  ProbeSound();
  std::lock_guard lock(mutex_);
  SettleLocked();
  ++commands_;
  if (!from && mode_ == DriveMode::Paused && to == end_) {
    // Resuming keeps what is queued, so nothing is lost or heard twice.
    if (byClock_) {
      StartClockLocked(held_);
    } else if (stream_ != nullptr) {
      mode_ = DriveMode::Playing;
      stream_->SetPaused(false);
    } else if (OpenStreamLocked()) {
      mode_ = DriveMode::Playing;
      base_ = nextRead_;
      runStartByte_ = static_cast<std::uint64_t>(nextRead_) * kBytesPerSector + skipBytes_;
      queuedBytes_ = 0;
      startPending_ = true;
    } else {
      StartClockLocked(held_);
    }
    wake_.notify_all();
    return;
  }
  Frames start = from.value_or(HeardLocked());
  HaltLocked(start);
  end_ = to;
  readFailed_ = false;
  if (OpenStreamLocked()) {
    base_ = start;
    nextRead_ = start;
    runStartByte_ = static_cast<std::uint64_t>(start) * kBytesPerSector;
    queuedBytes_ = 0;
    mode_ = DriveMode::Playing;
    startPending_ = true;
  } else {
    StartClockLocked(start);
  }
  wake_.notify_all();
}

void DigitalPlayback::Pause() {
  std::lock_guard lock(mutex_);
  SettleLocked();
  ++commands_;
  if (mode_ != DriveMode::Playing) {
    return;
  }
  held_ = HeardLocked();
  mode_ = DriveMode::Paused;
  startPending_ = false;
  if (!byClock_ && stream_ != nullptr) {
    stream_->SetPaused(true);
  }
  quietSince_ = std::chrono::steady_clock::now();
  wake_.notify_all();
}

void DigitalPlayback::Stop() {
  std::lock_guard lock(mutex_);
  SettleLocked();
  ++commands_;
  HaltLocked(HeardLocked());
  wake_.notify_all();
}

void DigitalPlayback::Seek(Frames position) {
  std::lock_guard lock(mutex_);
  ++commands_;
  HaltLocked(position);
  wake_.notify_all();
}

void ScaleSamples(std::uint8_t* bytes, std::size_t count, double gain) noexcept {
  const auto factor = static_cast<std::int32_t>(std::lround(std::clamp(gain, 0.0, 1.0) * 32768.0));
  if (factor == 32768) return;
  for (std::size_t i = 0; i + 1 < count; i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[i] | bytes[i + 1] << 8));
    const std::int32_t scaled = (sample * factor + 16384) >> 15;
    const auto out = static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled));
    bytes[i] = static_cast<std::uint8_t>(out & 0xFF);
    bytes[i + 1] = static_cast<std::uint8_t>(out >> 8);
  }
}

void DigitalPlayback::SetGain(double gain) {
  std::lock_guard lock(mutex_);
  gain_ = gain;
}

bool DigitalPlayback::SoundOpen() {
  std::lock_guard lock(mutex_);
  return stream_ != nullptr;
}

std::uint64_t DigitalPlayback::Underruns() {
  std::lock_guard lock(mutex_);
  return underruns_;
}

std::uint64_t DigitalPlayback::ReaderWakeups() {
  std::lock_guard lock(mutex_);
  return wakeups_;
}

bool DigitalPlayback::WantsMoreLocked() const {
  return mode_ == DriveMode::Playing && !byClock_ && stream_ != nullptr && !readFailed_ && nextRead_ < end_ &&
         stream_->QueuedBytes() < kQueueAheadSectors * kBytesPerSector;
}

void DigitalPlayback::FeedLocked(std::unique_lock<std::mutex>& lock, std::vector<std::uint8_t>& buffer,
                                 bool& wasFeeding) {
  if (wasFeeding && stream_->QueuedBytes() == 0) {
    ++underruns_;
  }
  Frames frame = nextRead_;
  auto count = static_cast<std::uint32_t>(std::min<Frames>(kReadSectors, end_ - frame));
  std::uint64_t generation = generation_;
  lock.unlock();
  bool read = source_(frame, count, buffer.data());
  lock.lock();
  if (generation != generation_ || stream_ == nullptr) {
    return;  // a command came in meanwhile; this read belongs to the old play
  }
  if (!read) {
    readFailed_ = true;
    return;
  }
  ScaleSamples(buffer.data(), count * kBytesPerSector, gain_);
  std::size_t bytes = count * kBytesPerSector - skipBytes_;
  if (stream_->Queue(buffer.data() + skipBytes_, bytes)) {
    nextRead_ = frame + count;
    skipBytes_ = 0;
    queuedBytes_ += bytes;
    wasFeeding = true;
    if (startPending_) {
      startPending_ = false;
      stream_->SetPaused(false);
    }
  } else {
    readFailed_ = true;
  }
}

void DigitalPlayback::ReaderLoop(std::stop_token stop) {
  std::vector<std::uint8_t> buffer(kReadSectors * kBytesPerSector);
  std::unique_lock lock(mutex_);
  bool wasFeeding = false;
  while (!stop.stop_requested()) {
    ++wakeups_;
    SettleLocked();
    if (WantsMoreLocked()) {
      FeedLocked(lock, buffer, wasFeeding);
      continue;
    }
    wasFeeding = wasFeeding && mode_ == DriveMode::Playing;
    std::uint64_t seen = commands_;
    auto commanded = [this, seen] { return commands_ != seen; };
    if (mode_ == DriveMode::Playing && !byClock_) {
      wake_.wait_for(lock, stop, kFeedPeriod, commanded);
    } else if (stream_ != nullptr) {
      auto closeAt = quietSince_ + idleClose_;
      if (std::chrono::steady_clock::now() >= closeAt) {
        CloseStreamLocked();
      } else {
        wake_.wait_until(lock, stop, closeAt, commanded);
      }
    } else {
      // Quiet with the device closed: sleep until a command comes.
      wake_.wait(lock, stop, commanded);
    }
  }
}

}  // namespace win::mci::cdio
