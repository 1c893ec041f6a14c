#pragma once

#include "pcxdecode/DecoderState.h"

#include <cstdint>

namespace pictload {

// Decodes the run-length encoded pixel data that the open file `descriptor`
// holds from offset 128 on, until the picture's last row is complete or the
// file brings no further byte. Expects state.width and state.height to pass
// IsDecodable, state.block to be 0, the column and row count at 0, and the
// read buffer to hold the first state.held bytes of pixel data (0 or more)
// with the position at 0. Each completed row goes into the block, which is
// allocated (movable) at the first completed row and again at each later one
// while allocation fails; rows completed while there is no block are dropped,
// and on return they and the rows never completed read as zero, as in a
// zero-initialised block. On return the block, if any, is unlocked and
// state.block names it. Returns the file offset just past the state.held
// bytes that the read buffer holds.
[[nodiscard]] std::uint64_t DecodePixels(DecoderState& state, int descriptor) noexcept;

}  // namespace pictload
