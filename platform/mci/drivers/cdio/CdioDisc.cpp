#include "platform/mci/drivers/cdio/CdioDisc.h"

#include <cdio/cdio.h>
#include <cdio/audio.h>
#include <cdio/logging.h>
#include <cdio/mmc.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
#include <cdio/track.h>

#include <cstring>
#include <mutex>

#include "platform/mci/drivers/cdio/CdioIdentity.h"

namespace win::mci::cdio {

namespace {

// Sectors between the last audio track and a data track of a second session
// (an enhanced disc): the lead-out, lead-in and pre-gap that lie between them.
constexpr std::int32_t kSessionGapSectors = 11400;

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

}  // namespace

void InstallCdioLogHandler() noexcept {
  static std::once_flag once;
  std::call_once(once, [] { cdio_log_set_handler(QuietLog); });
}

struct CdioDisc::Handles {
  CdIo_t* cdio = nullptr;
  cdrom_drive_t* cdda = nullptr;
  cdrom_paranoia_t* paranoia = nullptr;
  std::int32_t paranoiaNext = -1;

  ~Handles() {
    if (paranoia != nullptr) {
      cdio_paranoia_free(paranoia);
    }
    if (cdda != nullptr) {
      cdio_cddap_close_no_free_cdio(cdda);
    }
    if (cdio != nullptr) {
      cdio_destroy(cdio);
    }
  }
};

CdioDisc::CdioDisc(std::unique_ptr<Handles> handles, bool isImage, std::string source)
    : handles_(std::move(handles)), isImage_(isImage), source_(std::move(source)) {}

CdioDisc::~CdioDisc() = default;

std::unique_ptr<CdioDisc> CdioDisc::Open(const std::string& source, std::string& why) {
  InstallCdioLogHandler();
  auto handles = std::make_unique<Handles>();
  bool isImage = EndsWith(source, ".cue") || EndsWith(source, ".toc") || EndsWith(source, ".nrg");
  if (EndsWith(source, ".cue")) {
    handles->cdio = cdio_open_cue(source.c_str());
  } else if (EndsWith(source, ".toc")) {
    handles->cdio = cdio_open(source.c_str(), DRIVER_CDRDAO);
  } else if (EndsWith(source, ".nrg")) {
    handles->cdio = cdio_open(source.c_str(), DRIVER_NRG);
  } else {
    handles->cdio = cdio_open(source.empty() ? nullptr : source.c_str(), DRIVER_DEVICE);
  }
  if (handles->cdio == nullptr) {
    why = source.empty() ? "no CD drive was found" : "cannot open " + source;
    return nullptr;
  }
  return std::unique_ptr<CdioDisc>(new CdioDisc(std::move(handles), isImage, source));
}

std::optional<AudioLayout> CdioDisc::ReadLayout() {
  CdIo_t* cdio = handles_->cdio;
  track_t first = cdio_get_first_track_num(cdio);
  track_t last = cdio_get_last_track_num(cdio);
  if (first == CDIO_INVALID_TRACK || last == CDIO_INVALID_TRACK || last < first) {
    return std::nullopt;
  }
  AudioLayout layout;
  bool started = false;
  for (int track = first; track <= last; ++track) {
    auto number = static_cast<track_t>(track);
    if (cdio_get_track_format(cdio, number) != TRACK_FORMAT_AUDIO) {
      // Data tracks are not played; audio after them keeps its own place.
      continue;
    }
    lsn_t start = cdio_get_track_lsn(cdio, number);
    lsn_t next = cdio_get_track_lsn(cdio, static_cast<track_t>(track == last ? CDIO_CDROM_LEADOUT_TRACK : track + 1));
    if (start == CDIO_INVALID_LSN || next == CDIO_INVALID_LSN || next <= start) {
      continue;
    }
    if (track < last && cdio_get_track_format(cdio, static_cast<track_t>(track + 1)) != TRACK_FORMAT_AUDIO &&
        next - start > kSessionGapSectors && track + 1 == last) {
      next -= kSessionGapSectors;
    }
    if (!started) {
      layout.firstLsn = start;
      started = true;
    }
    layout.contents.trackStarts.push_back(static_cast<Frames>(start - layout.firstLsn));
    layout.contents.trackLengths.push_back(static_cast<Frames>(next - start));
  }
  if (!started) {
    return std::nullopt;
  }
  layout.contents.discLength = layout.contents.PlayEnd();
  return layout;
}

std::optional<DiscIdentity> CdioDisc::ReadIdentity() { return ReadDiscIdentity(handles_->cdio); }

bool CdioDisc::StartParanoia() {
  if (handles_->paranoia != nullptr) {
    return true;
  }
  handles_->cdda = cdio_cddap_identify_cdio(handles_->cdio, CDDA_MESSAGE_FORGETIT, nullptr);
  if (handles_->cdda == nullptr || cdio_cddap_open(handles_->cdda) != 0) {
    return false;
  }
  handles_->paranoia = cdio_paranoia_init(handles_->cdda);
  if (handles_->paranoia == nullptr) {
    return false;
  }
  cdio_paranoia_modeset(handles_->paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
  return true;
}

bool CdioDisc::ReadAudio(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer) {
  if (isImage_ || !StartParanoia()) {
    return cdio_read_audio_sectors(handles_->cdio, buffer, lsn, count) == DRIVER_OP_SUCCESS;
  }
  if (handles_->paranoiaNext != lsn) {
    cdio_paranoia_seek(handles_->paranoia, lsn, SEEK_SET);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    std::int16_t* sector = cdio_paranoia_read(handles_->paranoia, nullptr);
    if (sector == nullptr) {
      handles_->paranoiaNext = -1;
      return false;
    }
    std::memcpy(buffer + i * kBytesPerSector, sector, kBytesPerSector);
  }
  handles_->paranoiaNext = lsn + static_cast<std::int32_t>(count);
  return true;
}

namespace {

msf_t MsfOf(std::int32_t lsn) {
  msf_t msf;
  cdio_lsn_to_msf(lsn, &msf);
  return msf;
}

}  // namespace

bool CdioDisc::AnalogPlay(std::int32_t fromLsn, std::int32_t toLsn) {
  msf_t from = MsfOf(fromLsn);
  msf_t to = MsfOf(toLsn);
  return cdio_audio_play_msf(handles_->cdio, &from, &to) == DRIVER_OP_SUCCESS;
}

bool CdioDisc::AnalogPause() { return cdio_audio_pause(handles_->cdio) == DRIVER_OP_SUCCESS; }
bool CdioDisc::AnalogResume() { return cdio_audio_resume(handles_->cdio) == DRIVER_OP_SUCCESS; }
bool CdioDisc::AnalogStop() { return cdio_audio_stop(handles_->cdio) == DRIVER_OP_SUCCESS; }

std::optional<CdioDisc::AnalogState> CdioDisc::AnalogStatus() {
  cdio_subchannel_t subchannel{};
  if (cdio_audio_read_subchannel(handles_->cdio, &subchannel) != DRIVER_OP_SUCCESS) {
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
  state.lsn = cdio_msf_to_lsn(&subchannel.abs_addr);
  return state;
}

bool CdioDisc::OpenTray() {
  // The drive is opened again by name afterwards; an image never gets here.
  if (isImage_) {
    return false;
  }
  return cdio_eject_media_drive(source_.empty() ? nullptr : source_.c_str()) == DRIVER_OP_SUCCESS;
}

bool CdioDisc::CloseTray() {
  if (isImage_) {
    return false;
  }
  driver_id_t driver = DRIVER_DEVICE;
  return cdio_close_tray(source_.empty() ? nullptr : source_.c_str(), &driver) == DRIVER_OP_SUCCESS;
}

}  // namespace win::mci::cdio
