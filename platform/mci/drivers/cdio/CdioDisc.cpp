#include "platform/mci/drivers/cdio/CdioDisc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/mci/drivers/cdio/CdioIdentity.h"
#include "platform/mci/drivers/cdio/CdioLibrary.h"

namespace win::mci::cdio {

namespace {

// Sectors between the last audio track and a data track of a second session
// (an enhanced disc): the lead-out, lead-in and pre-gap that lie between them.
constexpr std::int32_t kSessionGapSectors = 11400;

// The libraries' functions; a CdioDisc exists only once libcdio has loaded,
// and paranoia is started only once its two have.
const CdioFunctions& Cdio() { return *TheCdio(); }
const CddaFunctions& Cdda() { return *TheCdda(); }
const ParanoiaFunctions& Par() { return *TheParanoia(); }

void QuietLog(cdio_log_level_t, const char*) {}

bool EndsWith(const std::string& text, const char* suffix) {
  std::size_t length = std::strlen(suffix);
  if (text.size() < length) {
    return false;
  }
  for (std::size_t i = 0; i < length; ++i) {
    char c = text[text.size() - length + i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != suffix[i]) {
      return false;
    }
  }
  return true;
}

// Why a path cannot be read, in a few words; empty when it can.
std::string WhyUnreadable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
  }
  if (::access(path.c_str(), R_OK) != 0) {
    return errno == EACCES ? "no permission" : std::strerror(errno);
  }
  return {};
}

// What paranoia's reports add to; set on the thread that reads.
struct ParanoiaTally {
  std::atomic<std::uint64_t> reads{0};
  std::atomic<std::uint64_t> repairs{0};
  std::atomic<std::uint64_t> skips{0};
  std::atomic<std::uint64_t> readErrors{0};
};
thread_local ParanoiaTally* readingTally = nullptr;

void CountParanoiaReport(long, paranoia_cb_mode_t report) {
  if (readingTally == nullptr) {
    return;
  }
  switch (report) {
    case PARANOIA_CB_FIXUP_EDGE:
    case PARANOIA_CB_FIXUP_ATOM:
    case PARANOIA_CB_FIXUP_DROPPED:
    case PARANOIA_CB_FIXUP_DUPED:
    case PARANOIA_CB_REPAIR:
      ++readingTally->repairs;
      break;
    case PARANOIA_CB_SKIP:
      ++readingTally->skips;
      break;
    case PARANOIA_CB_READERR:
      ++readingTally->readErrors;
      break;
    default:
      break;
  }
}

}  // namespace

bool IsImagePath(const std::string& source) {
  if (EndsWith(source, ".cue") || EndsWith(source, ".toc") || EndsWith(source, ".nrg") || EndsWith(source, ".flac")) {
    return true;
  }
  struct stat info {};
  return !source.empty() && ::stat(source.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void InstallCdioLogHandler() noexcept {
  if (TheCdio() == nullptr) return;
  static std::once_flag once;
  std::call_once(once, [] { Cdio().cdio_log_set_handler(QuietLog); });
}

struct CdioDisc::Handles {
  CdIo_t* cdio = nullptr;
  cdrom_drive_t* cdda = nullptr;
  cdrom_paranoia_t* paranoia = nullptr;
  std::int32_t paranoiaNext = -1;
  ParanoiaTally tally;
  bool isImage = false;

  ~Handles() {
    if (paranoia != nullptr) {
      Par().cdio_paranoia_free(paranoia);
    }
    if (cdda != nullptr) {
      Cdda().cdio_cddap_close_no_free_cdio(cdda);
    }
    if (cdio != nullptr) {
      // The player never locks the tray; should anything have (another
      // program through the same drive, a firmware default), it goes free.
      if (!isImage) {
        (void)Cdio().mmc_prevent_allow_medium_removal(cdio, false, false, 0);
      }
      Cdio().cdio_destroy(cdio);
    }
  }
};

CdioDisc::CdioDisc(std::unique_ptr<Handles> handles, bool isImage, std::string source, const DiscOptions& options)
    : handles_(std::move(handles)), isImage_(isImage), source_(std::move(source)), options_(options) {
  handles_->isImage = isImage_;
  // Asked of images too, which refuse it; a drive that refuses keeps its own.
  if (options_.driveSpeed > 0) {
    speedSet_ = Cdio().cdio_set_speed(handles_->cdio, options_.driveSpeed) == DRIVER_OP_SUCCESS;
  }
}

CdioDisc::~CdioDisc() = default;

std::unique_ptr<CdioDisc> CdioDisc::Open(const std::string& source, const DiscOptions& options, std::string& why) {
  if (TheCdio() == nullptr) {
    why = "libcdio is not installed";
    return nullptr;
  }
  InstallCdioLogHandler();
  auto handles = std::make_unique<Handles>();
  bool isImage = IsImagePath(source);
  if (!source.empty()) {
    if (std::string unreadable = WhyUnreadable(source); !unreadable.empty()) {
      why = unreadable;
      return nullptr;
    }
  }
  if (EndsWith(source, ".nrg")) {
    handles->cdio = Cdio().cdio_open(source.c_str(), DRIVER_NRG);
  } else {
    handles->cdio = Cdio().cdio_open(source.empty() ? nullptr : source.c_str(), DRIVER_DEVICE);
  }
  if (handles->cdio == nullptr) {
    why = source.empty() ? "no CD drive was found" : isImage ? "libcdio cannot read it" : "libcdio cannot open it";
    return nullptr;
  }
  return std::unique_ptr<CdioDisc>(new CdioDisc(std::move(handles), isImage, source, options));
}

std::optional<AudioLayout> CdioDisc::ReadLayout() {
  CdIo_t* cdio = handles_->cdio;
  track_t first = Cdio().cdio_get_first_track_num(cdio);
  track_t last = Cdio().cdio_get_last_track_num(cdio);
  if (first == CDIO_INVALID_TRACK || last == CDIO_INVALID_TRACK || last < first) {
    return std::nullopt;
  }
  AudioLayout layout;
  bool started = false;
  for (int track = first; track <= last; ++track) {
    auto number = static_cast<track_t>(track);
    if (Cdio().cdio_get_track_format(cdio, number) != TRACK_FORMAT_AUDIO) {
      // Data tracks are not played; audio after them keeps its own place.
      continue;
    }
    lsn_t start = Cdio().cdio_get_track_lsn(cdio, number);
    lsn_t next = Cdio().cdio_get_track_lsn(cdio, static_cast<track_t>(track == last ? CDIO_CDROM_LEADOUT_TRACK : track + 1));
    if (start == CDIO_INVALID_LSN || next == CDIO_INVALID_LSN || next <= start) {
      continue;
    }
    if (track < last && Cdio().cdio_get_track_format(cdio, static_cast<track_t>(track + 1)) != TRACK_FORMAT_AUDIO &&
        next - start > kSessionGapSectors && track + 1 == last) {
      next -= kSessionGapSectors;
    }
    if (!started) {
      layout.firstLsn = start;
      started = true;
    }
    layout.contents.trackStarts.push_back(static_cast<Frames>(start - layout.firstLsn));
    layout.contents.trackLengths.push_back(static_cast<Frames>(next - start));
    layout.preEmphasis.push_back(Cdio().cdio_get_track_preemphasis(cdio, number) == CDIO_TRACK_FLAG_TRUE);
  }
  if (!started) {
    return std::nullopt;
  }
  layout.contents.discLength = layout.contents.PlayEnd();
  return layout;
}

std::optional<DiscIdentity> CdioDisc::ReadIdentity() { return ReadDiscIdentity(handles_->cdio); }

DiscDetails CdioDisc::ReadDetails() {
  CdIo_t* cdio = handles_->cdio;
  DiscDetails details;
  if (char* mcn = Cdio().cdio_get_mcn(cdio); mcn != nullptr) {
    details.catalog = mcn;
    Cdio().cdio_free(mcn);
  }
  const track_t first = Cdio().cdio_get_first_track_num(cdio);
  const track_t last = Cdio().cdio_get_last_track_num(cdio);
  if (first == CDIO_INVALID_TRACK || last == CDIO_INVALID_TRACK) return details;
  for (int track = first; track <= last; ++track) {
    const auto number = static_cast<track_t>(track);
    TrackDetails entry;
    if (char* isrc = Cdio().cdio_get_track_isrc(cdio, number); isrc != nullptr) {
      entry.isrc = isrc;
      Cdio().cdio_free(isrc);
    }
    const lsn_t gap = Cdio().cdio_get_track_pregap_lsn(cdio, number);
    if (gap != CDIO_INVALID_LSN && gap < Cdio().cdio_get_track_lsn(cdio, number)) entry.gapLsn = gap;
    details.tracks.push_back(std::move(entry));
  }
  return details;
}

std::vector<SourceFile> CdioDisc::Files() const {
  if (!isImage_) {
    return {};
  }
  return {{source_, "nero"}};
}

int CdioDisc::MediaChanged() { return Cdio().cdio_get_media_changed(handles_->cdio); }

bool CdioDisc::HasTracks() { return Cdio().cdio_get_first_track_num(handles_->cdio) != CDIO_INVALID_TRACK; }

ParanoiaCounts CdioDisc::Paranoia() const noexcept {
  const ParanoiaTally& tally = handles_->tally;
  return {handles_->paranoia != nullptr, tally.reads.load(), tally.repairs.load(), tally.skips.load(),
          tally.readErrors.load()};
}

bool CdioDisc::StartParanoia() {
  if (handles_->paranoia != nullptr) {
    return true;
  }
  if (paranoiaFailed_) {
    return false;
  }
  paranoiaFailed_ = true;  // until it has started
  if (TheCdda() == nullptr || TheParanoia() == nullptr) {
    return false;
  }
  handles_->cdda = Cdda().cdio_cddap_identify_cdio(handles_->cdio, CDDA_MESSAGE_FORGETIT, nullptr);
  if (handles_->cdda == nullptr || Cdda().cdio_cddap_open(handles_->cdda) != 0) {
    return false;
  }
  if (options_.driveSpeed > 0) {
    (void)Cdda().cdio_cddap_speed_set(handles_->cdda, options_.driveSpeed);
  }
  handles_->paranoia = Par().cdio_paranoia_init(handles_->cdda);
  if (handles_->paranoia == nullptr) {
    return false;
  }
  paranoiaFailed_ = false;
  Par().cdio_paranoia_modeset(handles_->paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
  return true;
}

bool CdioDisc::ReadAudio(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer) {
  bool corrected = !isImage_ || options_.paranoiaOnImages;
  if (corrected && StartParanoia()) {
    return ReadThroughParanoia(lsn, count, buffer);
  }
  return Cdio().cdio_read_audio_sectors(handles_->cdio, buffer, lsn, count) == DRIVER_OP_SUCCESS;
}

// One stream of reads: paranoia is moved only when the play jumps, so that
// the reads go on across track boundaries as the disc runs.
bool CdioDisc::ReadThroughParanoia(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer) {
  if (handles_->paranoiaNext != lsn) {
    Par().cdio_paranoia_seek(handles_->paranoia, lsn, SEEK_SET);
  }
  readingTally = &handles_->tally;
  bool read = true;
  for (std::uint32_t i = 0; i < count && read; ++i) {
    std::int16_t* sector = Par().cdio_paranoia_read(handles_->paranoia, CountParanoiaReport);
    read = sector != nullptr;
    if (read) {
      std::memcpy(buffer + i * kBytesPerSector, sector, kBytesPerSector);
      ++handles_->tally.reads;
    }
  }
  readingTally = nullptr;
  handles_->paranoiaNext = read ? lsn + static_cast<std::int32_t>(count) : -1;
  return read;
}

namespace {

msf_t MsfOf(std::int32_t lsn) {
  msf_t msf;
  Cdio().cdio_lsn_to_msf(lsn, &msf);
  return msf;
}

}  // namespace

bool CdioDisc::AnalogPlay(std::int32_t fromLsn, std::int32_t toLsn) {
  msf_t from = MsfOf(fromLsn);
  msf_t to = MsfOf(toLsn);
  return Cdio().cdio_audio_play_msf(handles_->cdio, &from, &to) == DRIVER_OP_SUCCESS;
}

bool CdioDisc::AnalogPause() { return Cdio().cdio_audio_pause(handles_->cdio) == DRIVER_OP_SUCCESS; }
bool CdioDisc::AnalogResume() { return Cdio().cdio_audio_resume(handles_->cdio) == DRIVER_OP_SUCCESS; }
bool CdioDisc::AnalogStop() { return Cdio().cdio_audio_stop(handles_->cdio) == DRIVER_OP_SUCCESS; }

bool CdioDisc::AnalogVolume(double gain) {
  cdio_audio_volume_t volume{};
  const auto level = static_cast<std::uint8_t>(std::lround(gain * 255.0));
  for (std::uint8_t& channel : volume.level) channel = level;
  return Cdio().cdio_audio_set_volume(handles_->cdio, &volume) == DRIVER_OP_SUCCESS;
}

std::optional<CdioDisc::AnalogState> CdioDisc::AnalogStatus() {
  cdio_subchannel_t subchannel{};
  if (Cdio().cdio_audio_read_subchannel(handles_->cdio, &subchannel) != DRIVER_OP_SUCCESS) {
    return std::nullopt;
  }
  AnalogState state;
  switch (subchannel.audio_status) {
    case CDIO_MMC_READ_SUB_ST_PLAY:
      state.mode = DriveMode::Playing;
      break;
    case CDIO_MMC_READ_SUB_ST_PAUSED:
      state.mode = DriveMode::Paused;
      break;
    default:
      state.mode = DriveMode::Stopped;
      break;
  }
  state.lsn = Cdio().cdio_msf_to_lsn(&subchannel.abs_addr);
  return state;
}

bool CdioDisc::OpenTray() {
  // The drive is opened again by name afterwards; an image never gets here.
  if (isImage_) {
    return false;
  }
  return Cdio().cdio_eject_media_drive(source_.empty() ? nullptr : source_.c_str()) == DRIVER_OP_SUCCESS;
}

bool CdioDisc::CloseTray() {
  if (isImage_) {
    return false;
  }
  driver_id_t driver = DRIVER_DEVICE;
  return Cdio().cdio_close_tray(source_.empty() ? nullptr : source_.c_str(), &driver) == DRIVER_OP_SUCCESS;
}

}  // namespace win::mci::cdio
