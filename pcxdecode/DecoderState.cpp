#include "pcxdecode/DecoderState.h"

namespace pictload {

namespace {
// Zero when the library is loaded, as static storage is.
DecoderState theState;
}  // namespace

DecoderState& State() noexcept { return theState; }

}  // namespace pictload
