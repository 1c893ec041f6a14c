#include "platform/mci/Mci.h"

#include <strings.h>
#include <map>
#include <memory>
#include <string_view>
#include <variant>

#include "platform/mci/CdAudioDevice.h"
#include "platform/mci/DeviceIdentity.h"
#include "platform/mci/DeviceSource.h"
#include "platform/mci/DriverRegistry.h"
#include "platform/mci/RequestLog.h"

namespace win {

namespace {

// The block a request came with; the overloads of mciSendCommand say its kind.
using Block = std::variant<MCI_GENERIC_PARMS*, MCI_OPEN_PARMS*, MCI_PLAY_PARMS*, MCI_STATUS_PARMS*, MCI_SEEK_PARMS*,
                           MCI_SET_PARMS*>;

struct DeviceTable {
  std::map<MCIDEVICEID, std::unique_ptr<mci::CdAudioDevice>> devices;
  MCIDEVICEID nextId = 1;
};

DeviceTable& Table() {
  static DeviceTable table;
  return table;
}

[[nodiscard]] bool IsNull(const Block& block) noexcept {
  return std::visit([](auto* pointer) { return pointer == nullptr; }, block);
}

template <typename T>
[[nodiscard]] T* As(const Block& block) noexcept {
  auto* const* pointer = std::get_if<T*>(&block);
  return pointer != nullptr ? *pointer : nullptr;
}

// The fields of the block that the command reads, for the log.
void RecordFields(UINT message, DWORD flags, const Block& block, mci::LoggedRequest& entry) {
  if (const auto* open = As<MCI_OPEN_PARMS>(block); open != nullptr && message == MCI_OPEN) {
    entry.deviceType = open->lpstrDeviceType != nullptr ? open->lpstrDeviceType : "";
  } else if (const auto* set = As<MCI_SET_PARMS>(block); set != nullptr && message == MCI_SET) {
    entry.timeFormat = set->dwTimeFormat;
  } else if (const auto* status = As<MCI_STATUS_PARMS>(block); status != nullptr && message == MCI_STATUS) {
    entry.item = status->dwItem;
    if ((flags & MCI_TRACK) != 0) {
      entry.track = status->dwTrack;
    }
  } else if (const auto* play = As<MCI_PLAY_PARMS>(block); play != nullptr && message == MCI_PLAY) {
    entry.from = play->dwFrom;
    entry.to = play->dwTo;
  } else if (const auto* seek = As<MCI_SEEK_PARMS>(block); seek != nullptr && message == MCI_SEEK) {
    entry.to = seek->dwTo;
  }
}

[[nodiscard]] MCIERROR Open(DWORD flags, MCI_OPEN_PARMS& block) {
  if ((flags & MCI_OPEN_TYPE) == 0 || block.lpstrDeviceType == nullptr) {
    return MCIERR_MISSING_PARAMETER;
  }
  if (strcasecmp(block.lpstrDeviceType, "cdaudio") != 0) {
    return MCIERR_INVALID_DEVICE_NAME;
  }
  std::shared_ptr<mci::Drive> drive = mci::MakeSelectedDrive();
  if (drive == nullptr) {
    return MCIERR_CANNOT_LOAD_DRIVER;
  }
  DeviceTable& table = Table();
  const MCIDEVICEID id = table.nextId++;
  table.devices[id] = std::make_unique<mci::CdAudioDevice>(std::move(drive));
  block.wDeviceID = id;
  return 0;
}

[[nodiscard]] MCIERROR Close(MCIDEVICEID deviceId) {
  return Table().devices.erase(deviceId) > 0 ? 0 : MCIERR_INVALID_DEVICE_ID;
}

// Runs a request on an open device, once the block is known to fit the command.
[[nodiscard]] MCIERROR RunOnDevice(mci::CdAudioDevice& device, UINT message, DWORD flags, const Block& block) {
  switch (message) {
    case MCI_SET:
      return device.Set(flags, *As<MCI_SET_PARMS>(block));
    case MCI_STATUS:
      return device.Status(flags, *As<MCI_STATUS_PARMS>(block));
    case MCI_PLAY:
      return device.Play(flags, *As<MCI_PLAY_PARMS>(block));
    case MCI_SEEK:
      return device.Seek(flags, *As<MCI_SEEK_PARMS>(block));
    case MCI_PAUSE:
      return device.Pause();
    case MCI_STOP:
      return device.Stop();
    default:
      return MCIERR_UNRECOGNIZED_COMMAND;
  }
}

// Whether `block` is of the kind that `message` reads. The commands that read
// only the callback accept any block, which always begins with it.
[[nodiscard]] bool BlockFits(UINT message, const Block& block) noexcept {
  switch (message) {
    case MCI_OPEN:
      return As<MCI_OPEN_PARMS>(block) != nullptr;
    case MCI_SET:
      return As<MCI_SET_PARMS>(block) != nullptr;
    case MCI_STATUS:
      return As<MCI_STATUS_PARMS>(block) != nullptr;
    case MCI_PLAY:
      return As<MCI_PLAY_PARMS>(block) != nullptr;
    case MCI_SEEK:
      return As<MCI_SEEK_PARMS>(block) != nullptr;
    default:
      return true;
  }
}

[[nodiscard]] MCIERROR Run(MCIDEVICEID deviceId, UINT message, DWORD flags, const Block& block) {
  if (message != MCI_OPEN && message != MCI_CLOSE && message != MCI_SET && message != MCI_STATUS &&
      message != MCI_PLAY && message != MCI_PAUSE && message != MCI_STOP && message != MCI_SEEK) {
    return MCIERR_UNRECOGNIZED_COMMAND;
  }
  if (IsNull(block)) {
    return MCIERR_NULL_PARAMETER_BLOCK;
  }
  if (!BlockFits(message, block)) {
    return MCIERR_WRONG_PARAMETER_BLOCK;
  }
  if ((flags & MCI_NOTIFY) != 0) {
    // Nothing here can deliver a notification; saying so beats never sending it.
    return MCIERR_UNSUPPORTED_FUNCTION;
  }
  if (message == MCI_OPEN) {
    return Open(flags, *As<MCI_OPEN_PARMS>(block));
  }
  if (message == MCI_CLOSE) {
    return Close(deviceId);
  }
  const auto found = Table().devices.find(deviceId);
  if (found == Table().devices.end()) {
    return MCIERR_INVALID_DEVICE_ID;
  }
  return RunOnDevice(*found->second, message, flags, block);
}

[[nodiscard]] MCIERROR SendAndLog(MCIDEVICEID deviceId, UINT message, DWORD flags, const Block& block) {
  mci::RequestObserver* observer = mci::CurrentRequestObserver();
  if (observer == nullptr) {
    return Run(deviceId, message, flags, block);
  }
  mci::LoggedRequest entry;
  entry.command = mci::CommandName(message);
  entry.flags = flags;
  if (!IsNull(block)) {
    RecordFields(message, flags, block, entry);
  }
  entry.result = Run(deviceId, message, flags, block);
  observer->Requested(entry);
  return entry.result;
}

}  // namespace

MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_GENERIC_PARMS* block) {
  return SendAndLog(deviceId, message, flags, Block{block});
}
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_OPEN_PARMS* block) {
  return SendAndLog(deviceId, message, flags, Block{block});
}
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_PLAY_PARMS* block) {
  return SendAndLog(deviceId, message, flags, Block{block});
}
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_STATUS_PARMS* block) {
  return SendAndLog(deviceId, message, flags, Block{block});
}
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_SEEK_PARMS* block) {
  return SendAndLog(deviceId, message, flags, Block{block});
}
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_SET_PARMS* block) {
  return SendAndLog(deviceId, message, flags, Block{block});
}

}  // namespace win

namespace win::mci {

std::optional<DiscIdentity> QueryDiscIdentity(MCIDEVICEID deviceId) {
  const auto found = Table().devices.find(deviceId);
  if (found == Table().devices.end()) {
    return std::nullopt;
  }
  return found->second->Identity();
}

bool ChangeDiscSource(MCIDEVICEID deviceId, const std::string& source, std::string& why) {
  const auto found = Table().devices.find(deviceId);
  if (found == Table().devices.end()) {
    why = "no CD device is open";
    return false;
  }
  std::shared_ptr<Drive> next = MakeSelectedDriveFor(source, why);
  if (next == nullptr) {
    return false;
  }
  found->second->TakeOutFor(std::move(next));
  return true;
}

bool InsertWaitingDisc(MCIDEVICEID deviceId) {
  const auto found = Table().devices.find(deviceId);
  return found != Table().devices.end() && found->second->InsertWaiting();
}

bool SetDeviceVolume(MCIDEVICEID deviceId, double gain) {
  const auto found = Table().devices.find(deviceId);
  if (found == Table().devices.end()) {
    return false;
  }
  // Also NaN becomes silence rather than reaching the drive.
  const double clamped = gain > 0.0 ? (gain < 1.0 ? gain : 1.0) : 0.0;
  return found->second->SetVolume(clamped);
}

void CloseAllDevices() noexcept {
  Table().devices.clear();
  Table().nextId = 1;
}

}  // namespace win::mci
