#include "pcxdecode/VectorStep.h"

#include "pcxdecode/ChunkDecoder.h"
#include "pcxdecode/WideChunkDecoder.h"

#include <cstdlib>

namespace pictload {

// Read at every call rather than once, so that a program can compare the
// paths on the same pictures; the look-up costs well under a microsecond.
VectorStep ChosenVectorStep() noexcept {
    static const bool wide = WideChunkDecoderAvailable();
    static const bool chunks = ChunkDecoderAvailable();
    return ChooseVectorStep(std::getenv(kVectorStepSetting), wide, chunks);
}

}  // namespace pictload
