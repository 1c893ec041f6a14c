#pragma once
// What a FLAC file says of the disc it was copied from, read through libFLAC's
// metadata interface, loaded when the first FLAC image is opened. This header
// and its .cpp file are the only ones that know libFLAC.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win::mci::image {

struct FlacCueIndex {
  std::uint64_t offset = 0;  // samples from its track's offset
  int number = 0;
};

struct FlacCueTrack {
  std::uint64_t offset = 0;  // samples from the start of the file
  int number = 0;            // 170 (or 255 on a non-CD sheet): the lead-out
  std::string isrc;
  bool audio = true;
  bool preEmphasis = false;
  std::vector<FlacCueIndex> indexes;
};

// The CUESHEET metadata block.
struct FlacCueBlock {
  std::string catalog;
  bool isCd = true;
  std::vector<FlacCueTrack> tracks;  // the lead-out last
};

struct FlacCues {
  std::optional<FlacCueBlock> block;
  std::string sheetTag;   // the CUESHEET tag: a cue sheet's text; empty when none
  std::string album;      // the ALBUM tag
  std::string performer;  // the ALBUMARTIST tag, else ARTIST
};

// Reads the cue sheet block and tags of the FLAC file `path`. std::nullopt with
// `why` set when libFLAC is missing or the file is not FLAC.
[[nodiscard]] std::optional<FlacCues> ReadFlacCues(const std::string& path, std::string& why);

}  // namespace win::mci::image
