#pragma once
// The cue sheet of a FLAC file that carries its own: the CUESHEET tag's text
// when it parses (its FILE lines then mean the FLAC file itself), else the
// CUESHEET metadata block, with the album's tags as the disc's CD-Text.

#include <optional>
#include <string>

#include "platform/mci/drivers/image/CueSheet.h"
#include "platform/mci/drivers/image/FlacMetadata.h"

namespace win::mci::image {

// std::nullopt with `why` set when the file has no cue sheet, or neither of
// them describes a CD (track offsets in whole sectors, numbered upwards).
[[nodiscard]] std::optional<CueSheet> CueSheetOfFlac(const FlacCues& cues, const std::string& fileName,
                                                     std::string& why);

}  // namespace win::mci::image
