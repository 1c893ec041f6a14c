/*
 * Simulates a CD drive without a thread or timer: what playing or seeking has changed is worked
 * out when a call asks for it. Play stores an anchor (start frame and clock time), and CatchUp
 * turns the time elapsed since then into a position. The request methods therefore run CatchUp
 * first, then log the request, then check for a medium, and change state only once the request is
 * accepted. Contents and Identity depend on the disc and door alone, so they skip CatchUp.
 */
#include "platform/mci/drivers/sim/SimDrive.h"

#include "platform/kernel/Clock.h"

namespace win::mci {

// Lengths 100 and 200 give starts 0 and 100 and a disc length of 300, unless the disc states its
// own length, which is taken unchecked.
DiscContents ContentsOf(const SimDisc& disc) {
  DiscContents contents;
  contents.trackLengths = disc.trackLengths;
  Frames start = 0;
  for (const Frames length : disc.trackLengths) {
    contents.trackStarts.push_back(start);
    start += length;
  }
  contents.discLength = disc.discLength.value_or(start);
  return contents;
}

DiscIdentity IdentityOf(const SimDisc& disc, std::optional<CdText> cdText) {
  const DiscContents contents = ContentsOf(disc);
  DiscIdentity identity;
  for (int track = 1; track <= contents.TrackCount(); ++track) {
    const auto index = static_cast<std::size_t>(track - 1);
    identity.tracks.push_back({track, static_cast<std::int32_t>(contents.trackStarts[index]), true});
  }
  identity.leadoutSector = static_cast<std::int32_t>(contents.discLength);
  identity.cdText = std::move(cdText);
  return identity;
}

void SimDrive::Note(std::string line) {
  if (!keepLog_) return;
  // At 10000 lines the oldest 5000 go in one step, leaving 5001 after the push, so the costly
  // shift of the vector is rare.
  if (log_.size() >= kMaxLogLines)
    log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(kMaxLogLines / 2));
  log_.push_back(std::move(line));
}

void SimDrive::InsertDisc(SimDisc disc) {
  CatchUp();
  // Must come before the move below, which empties `disc`.
  contents_ = ContentsOf(disc);
  disc_ = std::move(disc);
  cdText_.reset();
  doorOpen_ = false;
  activeMode_ = DriveMode::Stopped;
  position_ = 0;
  Note("insert " + std::to_string(disc_->trackLengths.size()) + " tracks");
}

void SimDrive::RemoveDisc() {
  CatchUp();
  disc_.reset();
  contents_.reset();
  cdText_.reset();
  doorOpen_ = true;
  activeMode_ = DriveMode::Stopped;
  position_ = 0;
  Note("remove");
}

void SimDrive::SetCdText(std::optional<CdText> text) {
  if (disc_) cdText_ = std::move(text);
}

void SimDrive::FailStatusRequests(int count) noexcept { failingStatusRequests_ = count > 0 ? count : 0; }

// Unlike QueryStatus, this neither logs nor uses up a pending failure, so a host can look without
// disturbing the simulation.
SimDriveState SimDrive::State() {
  CatchUp();
  return {doorOpen_, MediaPresent(), Mode(), position_, playTo_, failingStatusRequests_, disc_};
}

// An open door hides activeMode_, even with a disc still in the tray.
DriveMode SimDrive::Mode() const noexcept {
  if (doorOpen_) {
    return DriveMode::Open;
  }
  return disc_ ? activeMode_ : DriveMode::NotReady;
}

void SimDrive::CatchUp() noexcept {
  if (MediaPresent() && activeMode_ == DriveMode::Seeking && CurrentClock().NowMs() >= seekEndMs_) {
    activeMode_ = DriveMode::Stopped;
  }
  if (!MediaPresent() || activeMode_ != DriveMode::Playing) {
    return;
  }
  // Measured from where the play began, so that no rounding builds up.
  const std::int64_t elapsedMs = CurrentClock().NowMs() - anchorMs_;
  // The division drops part frames: 1010 ms gives 75750 / 1000 = 75. Adding up separate 10 ms
  // steps would give 750 / 1000 = 0 each time and never move.
  const std::int64_t moved = elapsedMs * kFramesPerSecond / 1000;
  const std::int64_t reached = static_cast<std::int64_t>(anchorPosition_) + moved;
  if (reached >= static_cast<std::int64_t>(playTo_)) {
    position_ = playTo_;
    activeMode_ = DriveMode::Stopped;
  } else {
    position_ = static_cast<Frames>(reached);
  }
}

std::optional<DriveStatus> SimDrive::QueryStatus() {
  CatchUp();
  // Each failure is used up by one request. The position has already caught up, so a failed
  // request costs no playing time.
  if (failingStatusRequests_ > 0) {
    --failingStatusRequests_;
    Note("status failed");
    return std::nullopt;
  }
  Note("status");
  return DriveStatus{Mode(), MediaPresent(), position_};
}

std::optional<DiscContents> SimDrive::Contents() {
  if (!MediaPresent()) {
    return std::nullopt;
  }
  return contents_;
}

std::optional<DiscIdentity> SimDrive::Identity() {
  if (!MediaPresent()) {
    return std::nullopt;
  }
  return IdentityOf(*disc_, cdText_);
}

DriveError SimDrive::Play(std::optional<Frames> from, Frames to) {
  CatchUp();
  Note("play " + (from ? std::to_string(*from) : std::string("on")) + " to " + std::to_string(to));
  if (!MediaPresent()) {
    return DriveError::NotReady;
  }
  // Without `from`, play goes on from the current position, which is how a paused drive resumes.
  const Frames start = from.value_or(position_);
  // Checked before anything is assigned, so a refused request leaves a play in progress running.
  if (to > contents_->PlayEnd() || start > to) {
    return DriveError::OutOfRange;
  }
  position_ = start;
  playTo_ = to;
  anchorPosition_ = start;
  anchorMs_ = CurrentClock().NowMs();
  // An empty range, such as 500 to 500, is accepted but ends at once.
  activeMode_ = start < to ? DriveMode::Playing : DriveMode::Stopped;
  return DriveError::None;
}

DriveError SimDrive::Pause() {
  // Fixes the position as of now; once the mode is Paused, CatchUp no longer moves it.
  CatchUp();
  Note("pause");
  if (!MediaPresent()) {
    return DriveError::NotReady;
  }
  if (activeMode_ == DriveMode::Playing) {
    activeMode_ = DriveMode::Paused;
  }
  return DriveError::None;
}

DriveError SimDrive::Stop() {
  CatchUp();
  Note("stop");
  if (!MediaPresent()) {
    return DriveError::NotReady;
  }
  activeMode_ = DriveMode::Stopped;
  return DriveError::None;
}

DriveError SimDrive::Seek(Frames position) {
  CatchUp();
  Note("seek " + std::to_string(position));
  if (!MediaPresent()) {
    return DriveError::NotReady;
  }
  if (position > contents_->PlayEnd()) {
    return DriveError::OutOfRange;
  }
  // The target is reported as the position at once, even while the mode is still Seeking.
  position_ = position;
  activeMode_ = seekDurationMs_ > 0 ? DriveMode::Seeking : DriveMode::Stopped;
  seekEndMs_ = CurrentClock().NowMs() + seekDurationMs_;
  return DriveError::None;
}

DriveError SimDrive::SetDoor(bool open) {
  CatchUp();
  Note(open ? "door open" : "door close");
  // Asking for the state the door already has changes nothing, so closing a closed door does not
  // interrupt a play.
  if (open != doorOpen_) {
    // A disc comes back from the tray stopped at its start.
    activeMode_ = DriveMode::Stopped;
    position_ = 0;
  }
  doorOpen_ = open;
  return DriveError::None;
}

}  // namespace win::mci
