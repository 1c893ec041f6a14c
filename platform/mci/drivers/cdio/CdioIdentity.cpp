#include "platform/mci/drivers/cdio/CdioIdentity.h"

#include <string>

#include "platform/mci/drivers/cdio/CdioLibrary.h"

namespace win::mci::cdio {

namespace {

// Called only for a disc that CdioDisc opened, so libcdio has loaded.
const CdioFunctions& Cdio() { return *TheCdio(); }

std::string Field(const cdtext_t* text, cdtext_field_t field, track_t track) {
  const char* value = Cdio().cdtext_get_const(text, field, track);
  return value != nullptr ? std::string(value) : std::string();
}

// Picks the English block when the disc has one, else leaves the first.
void SelectLanguage(cdtext_t* text) {
  cdtext_lang_t* languages = Cdio().cdtext_list_languages_v2(text);
  if (languages == nullptr) {
    return;
  }
  for (int index = 0; index < 8; ++index) {
    if (languages[index] == CDTEXT_LANGUAGE_ENGLISH) {
      (void)Cdio().cdtext_set_language_index(text, index);
      return;
    }
  }
  (void)Cdio().cdtext_set_language_index(text, 0);
}

std::optional<CdText> ReadCdText(CdIo_t* cdio, track_t first, track_t last) {
  cdtext_t* text = Cdio().cdio_get_cdtext(cdio);
  if (text == nullptr) {
    return std::nullopt;
  }
  SelectLanguage(text);
  CdText result;
  result.title = Field(text, CDTEXT_FIELD_TITLE, 0);
  result.performer = Field(text, CDTEXT_FIELD_PERFORMER, 0);
  bool any = !result.title.empty() || !result.performer.empty();
  // Numbered from track 1 even when the disc's first track has another number.
  for (int track = 1; track < first; ++track) {
    result.tracks.push_back({});
  }
  for (int track = first; track <= last; ++track) {
    const auto number = static_cast<track_t>(track);
    CdTextTrack entry{Field(text, CDTEXT_FIELD_TITLE, number), Field(text, CDTEXT_FIELD_PERFORMER, number)};
    any = any || !entry.title.empty() || !entry.performer.empty();
    result.tracks.push_back(std::move(entry));
  }
  if (!any) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

std::optional<DiscIdentity> ReadDiscIdentity(CdIo_t* cdio) {
  const track_t first = Cdio().cdio_get_first_track_num(cdio);
  const track_t last = Cdio().cdio_get_last_track_num(cdio);
  if (first == CDIO_INVALID_TRACK || last == CDIO_INVALID_TRACK || last < first) {
    return std::nullopt;
  }
  DiscIdentity identity;
  for (int track = first; track <= last; ++track) {
    const auto number = static_cast<track_t>(track);
    const lsn_t start = Cdio().cdio_get_track_lsn(cdio, number);
    if (start == CDIO_INVALID_LSN) {
      return std::nullopt;
    }
    identity.tracks.push_back({track, start, Cdio().cdio_get_track_format(cdio, number) == TRACK_FORMAT_AUDIO});
  }
  const lsn_t leadout = Cdio().cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
  if (leadout == CDIO_INVALID_LSN) {
    return std::nullopt;
  }
  identity.leadoutSector = leadout;
  identity.cdText = ReadCdText(cdio, first, last);
  return identity;
}

}  // namespace win::mci::cdio
