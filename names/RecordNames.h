#pragma once
// An answer put into the record of the disc in the drive.

#include "library/DiscRecord.h"
#include "names/DiscNames.h"

namespace names {

// The longest title and track name an answer puts into a record, in bytes.
inline constexpr std::size_t kAnswerTitleBytes = 254;
inline constexpr std::size_t kAnswerNameBytes = 50;

// Puts the title and the names of tracks 1..record.trackCount into `record`
// as Windows-1252 (characters it lacks become '?'), cut to the lengths above.
// The table of contents and the play order stay as they are.
void PutNames(const DiscNames& names, DiscRecord& record);

// Whether the record holds no title and no track name (nobody named it yet).
[[nodiscard]] bool Unnamed(const DiscRecord& record) noexcept;

}  // namespace names
