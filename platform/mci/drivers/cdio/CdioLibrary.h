#pragma once
// libcdio, its cdda reader and paranoia, loaded when a CD drive or a .nrg
// image is first opened, not by every run of the player: the simulated drive
// and the player's own images need none of them. One line a function; a new
// call adds its line here. Only CdioDisc.cpp and CdioIdentity.cpp use them.

// cdio.h first: the other headers of libcdio take its types for granted.
#include <cdio/cdio.h>

#include <cdio/audio.h>
#include <cdio/cdtext.h>
#include <cdio/disc.h>
#include <cdio/logging.h>
#include <cdio/memory.h>
#include <cdio/mmc.h>
#include <cdio/mmc_ll_cmds.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
#include <cdio/track.h>

#include "platform/dynload/SharedLibrary.h"

namespace win::mci::cdio {

struct CdioFunctions : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(cdio_audio_pause);
  DYNLOAD_FUNCTION(cdio_audio_play_msf);
  DYNLOAD_FUNCTION(cdio_audio_read_subchannel);
  DYNLOAD_FUNCTION(cdio_audio_resume);
  DYNLOAD_FUNCTION(cdio_audio_set_volume);
  DYNLOAD_FUNCTION(cdio_audio_stop);
  DYNLOAD_FUNCTION(cdio_close_tray);
  DYNLOAD_FUNCTION(cdio_destroy);
  DYNLOAD_FUNCTION(cdio_eject_media_drive);
  DYNLOAD_FUNCTION(cdio_free);
  DYNLOAD_FUNCTION(cdio_get_cdtext);
  DYNLOAD_FUNCTION(cdio_get_first_track_num);
  DYNLOAD_FUNCTION(cdio_get_last_track_num);
  DYNLOAD_FUNCTION(cdio_get_mcn);
  DYNLOAD_FUNCTION(cdio_get_media_changed);
  DYNLOAD_FUNCTION(cdio_get_track_format);
  DYNLOAD_FUNCTION(cdio_get_track_isrc);
  DYNLOAD_FUNCTION(cdio_get_track_lsn);
  DYNLOAD_FUNCTION(cdio_get_track_preemphasis);
  DYNLOAD_FUNCTION(cdio_get_track_pregap_lsn);
  DYNLOAD_FUNCTION(cdio_log_set_handler);
  DYNLOAD_FUNCTION(cdio_lsn_to_msf);
  DYNLOAD_FUNCTION(cdio_msf_to_lsn);
  DYNLOAD_FUNCTION(cdio_open);
  DYNLOAD_FUNCTION(cdio_read_audio_sectors);
  DYNLOAD_FUNCTION(cdio_set_speed);
  DYNLOAD_FUNCTION(cdtext_get_const);
  DYNLOAD_FUNCTION(cdtext_list_languages_v2);
  DYNLOAD_FUNCTION(cdtext_set_language_index);
  DYNLOAD_FUNCTION(mmc_prevent_allow_medium_removal);
};

struct CddaFunctions : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(cdio_cddap_close_no_free_cdio);
  DYNLOAD_FUNCTION(cdio_cddap_identify_cdio);
  DYNLOAD_FUNCTION(cdio_cddap_open);
  DYNLOAD_FUNCTION(cdio_cddap_speed_set);
};

struct ParanoiaFunctions : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(cdio_paranoia_free);
  DYNLOAD_FUNCTION(cdio_paranoia_init);
  DYNLOAD_FUNCTION(cdio_paranoia_modeset);
  DYNLOAD_FUNCTION(cdio_paranoia_read);
  DYNLOAD_FUNCTION(cdio_paranoia_seek);
};

// nullptr (said once on standard error) when the library is not installed:
// without libcdio no drive or .nrg image opens; without the other two a
// drive is read without paranoia's corrections.
[[nodiscard]] const CdioFunctions* TheCdio();
[[nodiscard]] const CddaFunctions* TheCdda();
[[nodiscard]] const ParanoiaFunctions* TheParanoia();

}  // namespace win::mci::cdio
