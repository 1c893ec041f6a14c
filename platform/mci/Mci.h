#pragma once
// The Media Control Interface of the platform, with the one device type the
// player uses: "cdaudio". A request names a device, a command, flags and a
// parameter block of the command's kind; the device answers through the block
// and returns 0, or a nonzero error number and leaves the block as it was.
//
// Behind the device stands a drive (platform/mci/Drive.h) made by the driver
// the registry selects (platform/mci/DriverRegistry.h). Every request, good or
// bad, goes to the request observer when a host has installed one
// (platform/mci/RequestLog.h); the device keeps no record of its own.

#include <cstdint>

#include "platform/Types.h"

namespace win {

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

// ---- commands ------------------------------------------------------------------

inline constexpr UINT MCI_OPEN = 0x0801;
inline constexpr UINT MCI_CLOSE = 0x0802;
inline constexpr UINT MCI_SET = 0x0803;
inline constexpr UINT MCI_STATUS = 0x0804;
inline constexpr UINT MCI_PLAY = 0x0805;
inline constexpr UINT MCI_PAUSE = 0x0806;
inline constexpr UINT MCI_STOP = 0x0807;
inline constexpr UINT MCI_SEEK = 0x0808;

// ---- flags common to every command --------------------------------------------------

inline constexpr DWORD MCI_NOTIFY = 0x0001;
inline constexpr DWORD MCI_WAIT = 0x0002;
inline constexpr DWORD MCI_FROM = 0x0004;
inline constexpr DWORD MCI_TO = 0x0008;
inline constexpr DWORD MCI_TRACK = 0x0010;

// ---- flags of single commands -------------------------------------------------------

inline constexpr DWORD MCI_OPEN_TYPE = 0x2000;
inline constexpr DWORD MCI_SET_DOOR_OPEN = 0x0100;
inline constexpr DWORD MCI_SET_DOOR_CLOSED = 0x0200;
inline constexpr DWORD MCI_SET_TIME_FORMAT = 0x0400;
inline constexpr DWORD MCI_STATUS_ITEM = 0x0100;
inline constexpr DWORD MCI_SEEK_TO_START = 0x0100;
inline constexpr DWORD MCI_SEEK_TO_END = 0x0200;

// ---- status items ---------------------------------------------------------------------

inline constexpr DWORD MCI_STATUS_LENGTH = 1;
inline constexpr DWORD MCI_STATUS_POSITION = 2;
inline constexpr DWORD MCI_STATUS_NUMBER_OF_TRACKS = 3;
inline constexpr DWORD MCI_STATUS_MODE = 4;
inline constexpr DWORD MCI_STATUS_MEDIA_PRESENT = 5;
inline constexpr DWORD MCI_STATUS_TIME_FORMAT = 6;
inline constexpr DWORD MCI_STATUS_READY = 7;
inline constexpr DWORD MCI_STATUS_CURRENT_TRACK = 8;

// ---- device modes (the answer of MCI_STATUS_MODE) --------------------------------------

inline constexpr DWORD MCI_MODE_NOT_READY = 524;
inline constexpr DWORD MCI_MODE_STOP = 525;
inline constexpr DWORD MCI_MODE_PLAY = 526;
inline constexpr DWORD MCI_MODE_RECORD = 527;
inline constexpr DWORD MCI_MODE_SEEK = 528;
inline constexpr DWORD MCI_MODE_PAUSE = 529;
inline constexpr DWORD MCI_MODE_OPEN = 530;

// ---- time formats -----------------------------------------------------------------------

inline constexpr DWORD MCI_FORMAT_MSF = 2;
inline constexpr DWORD MCI_FORMAT_TMSF = 10;

// ---- errors (every one nonzero; the low 16 bits carry the number) -------------------------

inline constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
inline constexpr MCIERROR MCIERR_HARDWARE = 262;
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
inline constexpr MCIERROR MCIERR_CANNOT_LOAD_DRIVER = 266;  // no drive behind the device
inline constexpr MCIERROR MCIERR_DEVICE_NOT_READY = 276;
inline constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 274;
inline constexpr MCIERROR MCIERR_FLAGS_NOT_COMPATIBLE = 284;
inline constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
inline constexpr MCIERROR MCIERR_NULL_PARAMETER_BLOCK = 297;
inline constexpr MCIERROR MCIERR_OUTOFRANGE = 282;
inline constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = 293;
inline constexpr MCIERROR MCIERR_WRONG_PARAMETER_BLOCK = 300;

// ---- parameter blocks -------------------------------------------------------------------
// Every block begins with the callback, which this platform never calls (there
// are no notifications). Values are 32 bits wide.

struct MCI_GENERIC_PARMS {
  DWORD dwCallback = 0;
};

struct MCI_OPEN_PARMS {
  DWORD dwCallback = 0;
  MCIDEVICEID wDeviceID = 0;  // filled in by a successful open
  UINT wReserved0 = 0;
  const char* lpstrDeviceType = nullptr;  // "cdaudio"
  const char* lpstrElementName = nullptr;
  const char* lpstrAlias = nullptr;
};

struct MCI_PLAY_PARMS {
  DWORD dwCallback = 0;
  DWORD dwFrom = 0;
  DWORD dwTo = 0;
};

struct MCI_STATUS_PARMS {
  DWORD dwCallback = 0;
  DWORD dwReturn = 0;  // the answer; a failing request leaves it as it was
  DWORD dwItem = 0;
  DWORD dwTrack = 0;
};

struct MCI_SEEK_PARMS {
  DWORD dwCallback = 0;
  DWORD dwTo = 0;
};

struct MCI_SET_PARMS {
  DWORD dwCallback = 0;
  DWORD dwTimeFormat = 0;
  DWORD dwAudio = 0;
};

// ---- the request ---------------------------------------------------------------------------
// One overload for each kind of block, so that the device always knows which
// block it was given: a command sent with a block of another kind fails with
// MCIERR_WRONG_PARAMETER_BLOCK instead of being read as the wrong layout.
//
// MCI_OPEN goes to device 0 with MCI_OPEN_TYPE and an open block naming
// "cdaudio"; it fills in wDeviceID. MCI_SET takes a set block (time format
// MCI_FORMAT_TMSF or MCI_FORMAT_MSF with MCI_SET_TIME_FORMAT; the door with
// MCI_SET_DOOR_OPEN or MCI_SET_DOOR_CLOSED). MCI_STATUS takes a status block
// with MCI_STATUS_ITEM (and MCI_TRACK for the length of dwTrack). MCI_PLAY takes
// a play block: MCI_FROM (with MCI_TRACK, dwFrom is a TMSF value whatever the
// time format), MCI_TO; without MCI_FROM it plays on from where the drive stands,
// without MCI_TO on to the end of the disc. MCI_SEEK takes a seek block with
// MCI_SEEK_TO_START, MCI_SEEK_TO_END or MCI_TO. MCI_PAUSE, MCI_STOP and MCI_CLOSE
// take a generic block (or any other, of which they read only the callback).
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_GENERIC_PARMS* block);
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_OPEN_PARMS* block);
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_PLAY_PARMS* block);
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_STATUS_PARMS* block);
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_SEEK_PARMS* block);
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, MCI_SET_PARMS* block);

// ---- time values ------------------------------------------------------------------------------

constexpr BYTE MCI_MSF_MINUTE(DWORD msf) noexcept { return static_cast<BYTE>(msf & 0xFF); }
constexpr BYTE MCI_MSF_SECOND(DWORD msf) noexcept { return static_cast<BYTE>((msf >> 8) & 0xFF); }
constexpr BYTE MCI_MSF_FRAME(DWORD msf) noexcept { return static_cast<BYTE>((msf >> 16) & 0xFF); }
constexpr DWORD MCI_MAKE_MSF(BYTE minute, BYTE second, BYTE frame) noexcept {
  return static_cast<DWORD>(minute) | (static_cast<DWORD>(second) << 8) | (static_cast<DWORD>(frame) << 16);
}

constexpr BYTE MCI_TMSF_TRACK(DWORD tmsf) noexcept { return static_cast<BYTE>(tmsf & 0xFF); }
constexpr BYTE MCI_TMSF_MINUTE(DWORD tmsf) noexcept { return static_cast<BYTE>((tmsf >> 8) & 0xFF); }
constexpr BYTE MCI_TMSF_SECOND(DWORD tmsf) noexcept { return static_cast<BYTE>((tmsf >> 16) & 0xFF); }
constexpr BYTE MCI_TMSF_FRAME(DWORD tmsf) noexcept { return static_cast<BYTE>((tmsf >> 24) & 0xFF); }
constexpr DWORD MCI_MAKE_TMSF(BYTE track, BYTE minute, BYTE second, BYTE frame) noexcept {
  return static_cast<DWORD>(track) | (static_cast<DWORD>(minute) << 8) | (static_cast<DWORD>(second) << 16) |
         (static_cast<DWORD>(frame) << 24);
}

}  // namespace win

namespace win::mci {

// Closes every open device, so that the next open starts afresh (device
// identifiers from 1 again): the MCI part of the platform's reset
// (platform/reset). The player never closes its device.
void CloseAllDevices() noexcept;

}  // namespace win::mci
