#include "platform/mci/drivers/cdio/DigitalPlayback.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/kernel/Clock.h"
#include "platform/mci/drivers/cdio/CdioDisc.h"

namespace win::mci::cdio {

namespace {

// About a second of sound stays queued ahead of what is heard, so that a busy
// machine does not open a gap; reads come in pieces of a fifth of a second.
constexpr Frames kQueueAheadSectors = 75;
constexpr std::uint32_t kReadSectors = 15;

}  // namespace

DigitalPlayback::DigitalPlayback(SectorSource source, std::unique_ptr<AudioOut> audio)
    : source_(std::move(source)), audio_(std::move(audio)) {
  if (audio_ != nullptr) {
    reader_ = std::jthread([this](std::stop_token stop) { ReaderLoop(stop); });
  }
}

DigitalPlayback::~DigitalPlayback() {
  if (reader_.joinable()) {
    reader_.request_stop();
    wake_.notify_all();
    reader_.join();
  }
}

Frames DigitalPlayback::HeardLocked() const {
  if (mode_ != DriveMode::Playing) {
    return held_;
  }
  if (audio_ == nullptr) {
    std::int64_t elapsedMs = CurrentClock().NowMs() - startMs_;
    auto frames = static_cast<Frames>(elapsedMs * static_cast<std::int64_t>(kFramesPerSecond) / 1000);
    return std::min(end_, base_ + frames);
  }
  std::size_t pending = audio_->QueuedBytes();
  if (pending > 0) {
    pending += audio_->DeviceBufferBytes();
  }
  auto pendingSectors = static_cast<Frames>(pending / kBytesPerSector);
  Frames queuedUpTo = nextRead_;
  return queuedUpTo > base_ + pendingSectors ? queuedUpTo - pendingSectors : base_;
}

// Notices the end of a play: everything up to its end has been heard, or the
// disc could not be read any further.
void DigitalPlayback::SettleLocked() {
  if (mode_ != DriveMode::Playing) {
    return;
  }
  if (audio_ == nullptr) {
    if (HeardLocked() >= end_) {
      HaltLocked(end_);
    }
    return;
  }
  bool allRead = nextRead_ >= end_ || readFailed_;
  if (allRead && audio_->QueuedBytes() == 0) {
    HaltLocked(readFailed_ ? nextRead_ : end_);
  }
}

void DigitalPlayback::HaltLocked(Frames position) {
  ++generation_;
  startPending_ = false;
  mode_ = DriveMode::Stopped;
  held_ = position;
  if (audio_ != nullptr) {
    audio_->SetPaused(true);
    audio_->Clear();
  }
}

DigitalPlayback::State DigitalPlayback::Current() {
  std::lock_guard lock(mutex_);
  SettleLocked();
  return {mode_, HeardLocked()};
}

void DigitalPlayback::Play(std::optional<Frames> from, Frames to) {
  std::lock_guard lock(mutex_);
  SettleLocked();
  if (!from && mode_ == DriveMode::Paused && to == end_) {
    // Resuming keeps what is queued, so nothing is lost or heard twice.
    mode_ = DriveMode::Playing;
    if (audio_ != nullptr) {
      audio_->SetPaused(false);
    } else {
      startMs_ = CurrentClock().NowMs();
      base_ = held_;
    }
    wake_.notify_all();
    return;
  }
  Frames start = from.value_or(HeardLocked());
  HaltLocked(start);
  base_ = start;
  nextRead_ = start;
  end_ = to;
  readFailed_ = false;
  startMs_ = CurrentClock().NowMs();
  mode_ = DriveMode::Playing;
  startPending_ = true;
  wake_.notify_all();
}

void DigitalPlayback::Pause() {
  std::lock_guard lock(mutex_);
  SettleLocked();
  if (mode_ != DriveMode::Playing) {
    return;
  }
  held_ = HeardLocked();
  mode_ = DriveMode::Paused;
  startPending_ = false;
  if (audio_ != nullptr) {
    audio_->SetPaused(true);
  }
}

void DigitalPlayback::Stop() {
  std::lock_guard lock(mutex_);
  SettleLocked();
  HaltLocked(HeardLocked());
}

void DigitalPlayback::Seek(Frames position) {
  std::lock_guard lock(mutex_);
  HaltLocked(position);
}

std::uint64_t DigitalPlayback::Underruns() {
  std::lock_guard lock(mutex_);
  return underruns_;
}

void DigitalPlayback::ReaderLoop(std::stop_token stop) {
  std::vector<std::uint8_t> buffer(kReadSectors * kBytesPerSector);
  std::unique_lock lock(mutex_);
  bool wasFeeding = false;
  while (!stop.stop_requested()) {
    bool wantMore = mode_ == DriveMode::Playing && !readFailed_ && nextRead_ < end_ &&
                    audio_->QueuedBytes() < kQueueAheadSectors * kBytesPerSector;
    if (!wantMore) {
      wasFeeding = wasFeeding && mode_ == DriveMode::Playing;
      wake_.wait_for(lock, stop, std::chrono::milliseconds(20), [] { return false; });
      continue;
    }
    if (wasFeeding && audio_->QueuedBytes() == 0) {
      ++underruns_;
    }
    Frames frame = nextRead_;
    auto count = static_cast<std::uint32_t>(std::min<Frames>(kReadSectors, end_ - frame));
    std::uint64_t generation = generation_;
    lock.unlock();
    bool read = source_(frame, count, buffer.data());
    lock.lock();
    if (generation != generation_) {
      continue;  // a command came in meanwhile; this read belongs to the old play
    }
    if (!read) {
      readFailed_ = true;
      continue;
    }
    if (audio_->Queue(buffer.data(), count * kBytesPerSector)) {
      nextRead_ = frame + count;
      wasFeeding = true;
      if (startPending_) {
        startPending_ = false;
        audio_->SetPaused(false);
      }
    } else {
      readFailed_ = true;
    }
  }
}

}  // namespace win::mci::cdio
