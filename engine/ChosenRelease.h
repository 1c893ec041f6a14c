#pragma once
// The disc in the drive as the sources are asked for it, and the release a
// person chose for it: what the chooser asks with, and what Setup's OK keeps.

#include <optional>

#include "names/Candidate.h"
#include "names/NameSources.h"

// The query for the disc in the drive (its table as currentRecord holds it,
// its addresses, CD-Text and IDs); std::nullopt without a disc.
[[nodiscard]] std::optional<names::DiscQuery> QueryOfDiscInDrive();

// Keeps the release behind the names just saved for the disc in the drive in
// the choices file: `picked`, the candidate chosen in the chooser, when there
// was one (a candidate without a release forgets the disc's entry), else the
// release that named the disc. The saved record's texts are kept as its
// names. discNaming.release follows. Nothing happens without the disc's IDs.
void KeepReleaseOfSavedNames(const std::optional<names::Candidate>& picked);
