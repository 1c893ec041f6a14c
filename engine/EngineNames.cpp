// Naming a disc that the library does not know: the disc's own CD-Text and
// local CDDB files at once, the online sources on their worker thread, whose
// answer a later tick of the timer puts in.

#include <memory>

#include "engine/ChosenRelease.h"
#include "engine/DiscNaming.h"
#include "engine/EngineDecisions.h"
#include "engine/PlayerEngine.h"
#include "engine/Regions.h"
#include "library/DiscLibrary.h"
#include "names/OnlineLookup.h"
#include "names/RecordNames.h"
#include "names/RememberedChoices.h"
#include "platform/base/Cp1252.h"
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

// The release once chosen for the disc, for a disc that the library names.
std::optional<names::ReleaseInfo> RememberedRelease() {
  if (!discNaming.ids) return std::nullopt;
  std::optional<names::Candidate> chosen = names::RememberedChoice(ProgramDirectory(), discNaming.ids->musicbrainz);
  if (!chosen) return std::nullopt;
  return std::move(chosen->names.release);
}

std::string Utf8(const char* text) { return base::Utf8FromCp1252(text, base::Cp1252Mode::Strict); }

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
    discNaming.release = RememberedRelease();
    return;
  }
  query.toc = currentRecord;
  query.trackCount = TabledTrackCount();
  names::LookupSettings settings = names::ReadLookupSettings(ProgramDirectory(), names::CurrentLookupDefaults());
  // The library has been asked already and does not know the disc.
  if (auto answer = names::FirstAnswer(query, settings, names::NamesSource::Library, false, nullptr)) {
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

std::optional<names::DiscQuery> QueryOfDiscInDrive() {
  if (discStatus.mediaPresent == 0) return std::nullopt;
  names::DiscQuery query;
  query.toc = currentRecord;
  query.identity = win::mci::QueryDiscIdentity(deviceId);
  query.ids = discNaming.ids;
  if (!query.ids && query.identity) query.ids = names::ComputeDiscIds(*query.identity);
  query.trackCount = TabledTrackCount();
  return query;
}

void KeepReleaseOfSavedNames(const std::optional<names::Candidate>& picked) {
  if (!discNaming.ids) return;
  std::optional<names::Candidate> kept;
  if (picked) {
    if (picked->names.release) kept = picked;
  } else if (discNaming.release) {
    kept = names::Candidate{};
    kept->names.source = names::NamesSource::MusicBrainz;
    kept->names.release = discNaming.release;
  }
  if (kept) {
    // What the person saved is what the choice names the disc with.
    kept->names.source = names::NamesSource::MusicBrainz;
    kept->names.title = Utf8(currentRecord.title.data());
    kept->names.tracks.clear();
    for (int track = 0; track < TabledTrackCount(); ++track) {
      kept->names.tracks.push_back(Utf8(currentRecord.trackNames[static_cast<std::size_t>(track)].data()));
    }
  }
  if (picked || kept) {
    (void)names::KeepChoice(ProgramDirectory(), discNaming.ids->musicbrainz, kept);
    discNaming.release = kept ? kept->names.release : std::nullopt;
  }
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
