#include "platform/mci/drivers/image/FlacCue.h"

#include "platform/mci/drivers/image/SheetText.h"

namespace win::mci::image {

namespace {

std::optional<CueSheet> FromTag(const std::string& text, const std::string& fileName, std::string& why) {
  SheetError error;
  std::optional<CueSheet> sheet = ParseCueSheet(CueSheetText(text), error);
  if (!sheet) {
    why = "its CUESHEET tag: " + ErrorText(error);
    return std::nullopt;
  }
  // Every FILE line of the tag means the file that carries it.
  sheet->files = {{fileName, "FLAC", sheet->files.empty() ? 0 : sheet->files.front().line}};
  for (CueTrack& track : sheet->tracks) {
    for (CueIndex& index : track.indexes) index.file = 0;
  }
  return sheet;
}

std::optional<CueSheet> FromBlock(const FlacCueBlock& block, const std::string& fileName, std::string& why) {
  CueSheet sheet;
  sheet.files = {{fileName, "FLAC", 0}};
  if (block.catalog.size() == 13 && block.catalog.find_first_not_of("0123456789") == std::string::npos) {
    sheet.catalog = block.catalog;
  }
  int previous = 0;
  for (const FlacCueTrack& track : block.tracks) {
    if (track.number == 170 || track.number == 255) break;  // the lead-out
    if (track.number <= previous || track.number > 99 || track.offset % kFramesPerSector != 0) {
      why = "its cue sheet is not a CD's (track " + std::to_string(track.number) + ")";
      return std::nullopt;
    }
    previous = track.number;
    CueTrack cue;
    cue.number = track.number;
    cue.audio = track.audio;
    cue.preEmphasis = track.preEmphasis;
    cue.isrc = track.isrc;
    int lastIndex = -1;
    for (const FlacCueIndex& index : track.indexes) {
      const std::uint64_t at = track.offset + index.offset;
      if (index.offset % kFramesPerSector != 0 || index.number <= lastIndex || at / kFramesPerSector > kMostSectors) {
        why = "its cue sheet is not a CD's (track " + std::to_string(track.number) + ")";
        return std::nullopt;
      }
      lastIndex = index.number;
      cue.indexes.push_back({index.number, static_cast<std::uint32_t>(at / kFramesPerSector), 0, 0});
    }
    if (cue.indexes.empty() || cue.indexes.front().number > 1 ||
        (cue.indexes.front().number == 0 && (cue.indexes.size() < 2 || cue.indexes[1].number != 1))) {
      why = "its cue sheet gives track " + std::to_string(track.number) + " no index 1";
      return std::nullopt;
    }
    sheet.tracks.push_back(std::move(cue));
  }
  if (sheet.tracks.empty()) {
    why = "its cue sheet has no track";
    return std::nullopt;
  }
  return sheet;
}

}  // namespace

std::optional<CueSheet> CueSheetOfFlac(const FlacCues& cues, const std::string& fileName, std::string& why) {
  std::string tagWhy;
  if (!cues.sheetTag.empty()) {
    if (std::optional<CueSheet> sheet = FromTag(cues.sheetTag, fileName, tagWhy)) return sheet;
  }
  if (!cues.block) {
    why = tagWhy.empty() ? "it holds no cue sheet" : tagWhy;
    return std::nullopt;
  }
  std::optional<CueSheet> sheet = FromBlock(*cues.block, fileName, why);
  if (sheet) {
    sheet->title = cues.album;
    sheet->performer = cues.performer;
  }
  return sheet;
}

}  // namespace win::mci::image
