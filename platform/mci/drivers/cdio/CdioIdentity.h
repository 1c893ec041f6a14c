#pragma once
// The disc's addresses and CD-Text as libcdio reads them. Only CdioDisc.cpp
// calls this; it is a file of its own so that reading the disc's names stays
// apart from playing it.

#include <cdio/cdio.h>

#include <optional>

#include "platform/mci/Drive.h"

namespace win::mci::cdio {

// Every track (data tracks included) with its logical sector address, the
// lead-out, and the CD-Text in its first language block, or the English one
// when the disc has several. std::nullopt when `cdio` holds no readable disc.
[[nodiscard]] std::optional<DiscIdentity> ReadDiscIdentity(CdIo_t* cdio);

}  // namespace win::mci::cdio
