// The disc library as a source: the player's own LIBRARY.CDS.
#include <memory>

#include "apps/vantr-library/TextCodec.h"
#include "library/DiscLibrary.h"
#include "names/NameSources.h"

namespace names {

std::optional<DiscNames> LookupInLibrary(const DiscQuery& query, const LookupSettings&, const std::atomic<bool>*) {
  auto found = std::make_unique<DiscRecord>();
  if (!FindDisc(ProgramDirectory() + libraryFileName, query.toc, *found).found) return std::nullopt;
  DiscNames names;
  names.title = textcodec::Utf8FromCp1252(found->title.data());
  for (int track = 0; track < query.trackCount && track < maxTracks; ++track) {
    names.tracks.push_back(textcodec::Utf8FromCp1252(found->trackNames[static_cast<std::size_t>(track)].data()));
  }
  return names;
}

}  // namespace names
