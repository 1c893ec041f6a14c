// Naming a disc that the library does not know: the disc's own CD-Text and
// local CDDB files at once, the online sources on their worker thread, whose
// answer a later tick of the timer puts in.

#include <memory>

#include "engine/DiscNaming.h"
#include "engine/EngineDecisions.h"
#include "engine/PlayerEngine.h"
#include "engine/Regions.h"
#include "library/DiscLibrary.h"
#include "names/OnlineLookup.h"
#include "names/RecordNames.h"
#include "platform/mci/DeviceIdentity.h"

namespace {

// The title line's face region.
constexpr std::uint8_t kTitleRegion = 4;

// The last ticket handed out in this process.
std::uint64_t lastTicket = 0;

void PutAnswer(const names::DiscNames& answer) {
  names::PutNames(answer, currentRecord);
  discNaming.source = answer.source;
  discNaming.release = answer.release;
}

// Whether LIBRARY.CDS holds the disc now (Setup's OK may have saved it while
// the lookup ran): its record wins over any answer.
bool InLibraryNow() {
  auto found = std::make_unique<DiscRecord>();
  return FindDisc(ProgramDirectory() + libraryFileName, currentRecord, *found).found;
}

}  // namespace

names::OnlineLookup& PlayerOnlineLookup() {
  static names::OnlineLookup lookup;
  return lookup;
}

void PlayerEngine::NameNewDisc(bool inLibrary) {
  // What was known of the disc before goes, its lookup too.
  ForgetDiscNames();
  names::DiscQuery query;
  query.identity = win::mci::QueryDiscIdentity(deviceId);
  query.ids = query.identity ? names::ComputeDiscIds(*query.identity) : std::nullopt;
  discNaming.ids = query.ids;
  if (inLibrary) {
    discNaming.source = names::NamesSource::Library;
    return;
  }
  query.toc = currentRecord;
  query.trackCount = TabledTrackCount();
  names::LookupSettings settings = names::ReadLookupSettings(ProgramDirectory(), names::CurrentLookupDefaults());
  if (auto answer = names::FirstAnswer(query, settings, names::NamesSource::CdText, false, nullptr)) {
    PutAnswer(*answer);
    return;
  }
  if (!settings.AnyOnline() || !query.ids) return;
  discNaming.ticket = ++lastTicket;
  PlayerOnlineLookup().Start(discNaming.ticket, std::move(query), std::move(settings));
}

void PlayerEngine::ForgetDiscNames() {
  if (discNaming.ticket != 0) PlayerOnlineLookup().Cancel();
  discNaming.ticket = 0;
  discNaming.ids.reset();
  discNaming.source.reset();
  discNaming.release.reset();
}

void PlayerEngine::TakeOnlineNames() {
  // While Setup is open its fields are the user's: the answer waits.
  if (discNaming.ticket == 0 || setupOpen == 1) return;
  const std::optional<names::OnlineLookup::Finished> finished = PlayerOnlineLookup().TakeFinished();
  if (!finished || finished->ticket != discNaming.ticket) return;
  // One answer a disc, found or not: no second try until the disc comes in again.
  discNaming.ticket = 0;
  if (!finished->names || discStatus.mediaPresent == 0 || !names::Unnamed(currentRecord) || InLibraryNow()) return;
  PutAnswer(*finished->names);
  const TitleChoice title = ChooseDisplayTitle(discStatus.mediaPresent, discStatus.curTrack, discStatus.curMin,
                                               discStatus.curSec, currentRecord, TabledTrackCount());
  ShowTitle(title.text);
  InvalidateRegion(kTitleRegion);
}
