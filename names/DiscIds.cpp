#include "names/DiscIds.h"

#include <discid/discid.h>

#include <memory>

namespace names {

namespace {

// The sectors between the end of the audio session and a data track of the
// second session (lead-out, lead-in and pre-gap).
constexpr std::int32_t kSessionGapSectors = 11400;

struct DiscIdFree {
  void operator()(DiscId* disc) const noexcept { discid_free(disc); }
};
using DiscIdHandle = std::unique_ptr<DiscId, DiscIdFree>;

// Puts tracks first..last of `disc` (1-based positions in disc.tracks) with
// the given lead-out into a fresh libdiscid object; nullptr when it refuses.
DiscIdHandle Put(const win::mci::DiscIdentity& disc, std::size_t count, std::int32_t leadout) {
  const int first = disc.tracks.front().number;
  const int last = first + static_cast<int>(count) - 1;
  if (first < 1 || last > 99) return nullptr;
  int offsets[100] = {};
  offsets[0] = leadout + kLeadInSectors;
  for (std::size_t i = 0; i < count; ++i) {
    if (disc.tracks[i].number != first + static_cast<int>(i)) return nullptr;
    offsets[disc.tracks[i].number] = disc.tracks[i].sector + kLeadInSectors;
  }
  DiscIdHandle handle(discid_new());
  if (!handle || discid_put(handle.get(), first, last, offsets) == 0) return nullptr;
  return handle;
}

}  // namespace

std::optional<DiscIds> ComputeDiscIds(const win::mci::DiscIdentity& disc) {
  if (disc.tracks.empty() || disc.tracks.size() > 99) return std::nullopt;
  // Data tracks at the end belong to a later session: MusicBrainz counts only
  // the audio before them and ends it where that session's gap begins.
  std::size_t audioCount = disc.tracks.size();
  while (audioCount > 1 && !disc.tracks[audioCount - 1].audio) --audioCount;
  const std::int32_t audioLeadout =
      audioCount == disc.tracks.size() ? disc.leadoutSector : disc.tracks[audioCount].sector - kSessionGapSectors;
  DiscIdHandle musicbrainz = Put(disc, audioCount, audioLeadout);
  DiscIdHandle cddb = Put(disc, disc.tracks.size(), disc.leadoutSector);
  if (!musicbrainz || !cddb) return std::nullopt;
  DiscIds ids;
  ids.musicbrainz = discid_get_id(musicbrainz.get());
  ids.musicbrainzToc = discid_get_toc_string(musicbrainz.get());
  ids.submissionUrl = discid_get_submission_url(musicbrainz.get());
  ids.cddb = discid_get_freedb_id(cddb.get());
  for (const win::mci::TrackAddress& track : disc.tracks) ids.cddbOffsets.push_back(track.sector + kLeadInSectors);
  ids.cddbSeconds = (disc.leadoutSector + kLeadInSectors) / 75;
  return ids;
}

}  // namespace names
