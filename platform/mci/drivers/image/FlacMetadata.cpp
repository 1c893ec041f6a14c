#include "platform/mci/drivers/image/FlacMetadata.h"

#include <FLAC/metadata.h>

#include <cctype>
#include <cstring>
#include <string_view>

#include "platform/dynload/SharedLibrary.h"

namespace win::mci::image {

namespace {

struct Flac : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(FLAC__metadata_get_cuesheet);
  DYNLOAD_FUNCTION(FLAC__metadata_get_tags);
  DYNLOAD_FUNCTION(FLAC__metadata_get_streaminfo);
  DYNLOAD_FUNCTION(FLAC__metadata_object_delete);
};

// The library's functions, taken once; nullptr when it is missing or lacks one.
const Flac* Library() {
  static const Flac* functions = dynload::LoadFunctions<Flac>("reading FLAC images", {"libFLAC.so.12", "libFLAC.so.8"});
  return functions;
}

// A fixed-size field of the block, up to its first zero.
std::string Field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

FlacCueBlock BlockOf(const FLAC__StreamMetadata_CueSheet& sheet) {
  FlacCueBlock block;
  block.catalog = Field(sheet.media_catalog_number, sizeof sheet.media_catalog_number);
  block.isCd = sheet.is_cd != 0;
  for (std::uint32_t t = 0; t < sheet.num_tracks && sheet.tracks != nullptr; ++t) {
    const FLAC__StreamMetadata_CueSheet_Track& track = sheet.tracks[t];
    FlacCueTrack out{
        track.offset, track.number, Field(track.isrc, sizeof track.isrc), track.type == 0, track.pre_emphasis != 0, {}};
    for (unsigned i = 0; i < track.num_indices && track.indices != nullptr; ++i) {
      out.indexes.push_back({track.indices[i].offset, track.indices[i].number});
    }
    block.tracks.push_back(std::move(out));
  }
  return block;
}

// The value of the tag `name` (any case) in one "NAME=value" comment.
bool TagValue(std::string_view comment, std::string_view name, std::string& value) {
  if (comment.size() <= name.size() || comment[name.size()] != '=') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(comment[i])) != name[i]) return false;
  }
  value = std::string(comment.substr(name.size() + 1));
  return true;
}

void ReadTags(const FLAC__StreamMetadata_VorbisComment& comments, FlacCues& cues) {
  std::string artist;
  for (std::uint32_t i = 0; i < comments.num_comments && comments.comments != nullptr; ++i) {
    const FLAC__StreamMetadata_VorbisComment_Entry& entry = comments.comments[i];
    if (entry.entry == nullptr) continue;
    std::string_view comment(reinterpret_cast<const char*>(entry.entry), entry.length);
    std::string value;
    if (TagValue(comment, "CUESHEET", value)) cues.sheetTag = value;
    if (TagValue(comment, "ALBUM", value)) cues.album = value;
    if (TagValue(comment, "ALBUMARTIST", value)) cues.performer = value;
    if (TagValue(comment, "ARTIST", value) && artist.empty()) artist = value;
  }
  if (cues.performer.empty()) cues.performer = artist;
}

}  // namespace

std::optional<FlacCues> ReadFlacCues(const std::string& path, std::string& why) {
  const Flac* library = Library();
  if (library == nullptr) {
    why = "libFLAC (libflac12) cannot be loaded";
    return std::nullopt;
  }
  FLAC__StreamMetadata info{};
  if (!library->FLAC__metadata_get_streaminfo(path.c_str(), &info)) {
    why = "it is not a FLAC file";
    return std::nullopt;
  }
  FlacCues cues;
  FLAC__StreamMetadata* metadata = nullptr;
  if (library->FLAC__metadata_get_cuesheet(path.c_str(), &metadata) && metadata != nullptr) {
    cues.block = BlockOf(metadata->data.cue_sheet);
    library->FLAC__metadata_object_delete(metadata);
  }
  metadata = nullptr;
  if (library->FLAC__metadata_get_tags(path.c_str(), &metadata) && metadata != nullptr) {
    ReadTags(metadata->data.vorbis_comment, cues);
    library->FLAC__metadata_object_delete(metadata);
  }
  return cues;
}

}  // namespace win::mci::image
