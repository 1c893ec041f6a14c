#pragma once

#include "pcxdecode/DecoderState.h"

namespace pictload {

#include <cstdint>

// Reads the header fields and the palette of the open file `descriptor`, of
// `fileSize` bytes and positioned at its start, and, when the picture passes IsDecodable, decodes its
// pixels (DecodePixels). A file too short to hold the palette leaves the
// state's palette, width and height as they were; otherwise they take the
// file's values.
void DecodeFile(DecoderState& state, int descriptor, std::uint64_t fileSize) noexcept;

}  // namespace pictload
