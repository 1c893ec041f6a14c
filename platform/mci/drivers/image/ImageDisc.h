#pragma once
// The disc images that the player reads itself (cue sheets, cdrdao .toc
// files, FLAC files with their own cue sheet), as a disc source of the "cdio"
// driver: they play, and name their disc, as the disc they were made of.
//
// This is the reader's entry point. For a copy of the disc: OpenImage, then
// ReadIdentity() for the table and CD-Text, and ReadAudio(lsn, count, buffer)
// for the sectors (from sector 0, a hidden track included, to the lead-out).

#include <memory>
#include <string>

#include "platform/mci/drivers/cdio/DiscSource.h"

namespace win::mci::image {

// Whether `source` is an image that this reader opens (by its name, or a FLAC
// file by its first bytes); false for devices, .nrg files and other names.
[[nodiscard]] bool ReadsImage(const std::string& source);

// Opens the image `source`. nullptr with `why` set ("line 7: expected INDEX
// nn mm:ss:ff", "disc.wav: it is not CD audio: 48,000 Hz, 16-bit, 2
// channels") when it cannot be read. What only plays as silence (a tail
// missing from a file) is written to standard error, one line each.
[[nodiscard]] std::unique_ptr<cdio::DiscSource> OpenImage(const std::string& source, std::string& why);

}  // namespace win::mci::image
