#include "rip/FlacWriter.h"

#include <FLAC/metadata.h>
#include <FLAC/stream_encoder.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/dynload/SharedLibrary.h"

namespace rip {

namespace {

// libFLAC's functions for writing copies, one line each, loaded on the first
// copy, once for the process.
struct FlacApi : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(FLAC__stream_encoder_new);
  DYNLOAD_FUNCTION(FLAC__stream_encoder_delete);
  DYNLOAD_FUNCTION(FLAC__stream_encoder_set_verify);
  DYNLOAD_FUNCTION(FLAC__stream_encoder_set_channels);
  DYNLOAD_FUNCTION(FLAC__stream_encoder_set_bits_per_sample);
  DYNLOAD_FUNCTION(FLAC__stream_encoder_set_sample_rate);
  DYNLOAD_FUNCTION(FLAC__stream_encoder_set_compression_level);
  DYNLOAD_FUNCTION(FLAC__stream_encoder_set_total_samples_estimate);
  DYNLOAD_FUNCTION(FLAC__stream_encoder_set_metadata);
  DYNLOAD_FUNCTION(FLAC__stream_encoder_init_file);
  DYNLOAD_FUNCTION(FLAC__stream_encoder_process_interleaved);
  DYNLOAD_FUNCTION(FLAC__stream_encoder_finish);
  DYNLOAD_FUNCTION(FLAC__metadata_object_new);
  DYNLOAD_FUNCTION(FLAC__metadata_object_delete);
  DYNLOAD_FUNCTION(FLAC__metadata_object_vorbiscomment_entry_from_name_value_pair);
  DYNLOAD_FUNCTION(FLAC__metadata_object_vorbiscomment_append_comment);
  DYNLOAD_FUNCTION(FLAC__metadata_object_picture_set_mime_type);
  DYNLOAD_FUNCTION(FLAC__metadata_object_picture_set_data);
  DYNLOAD_FUNCTION(FLAC__metadata_object_cuesheet_insert_blank_track);
  DYNLOAD_FUNCTION(FLAC__metadata_object_cuesheet_track_insert_blank_index);
  DYNLOAD_FUNCTION(FLAC__metadata_object_cuesheet_is_legal);
};

// nullptr when libFLAC is missing or lacks one of them (said once on standard
// error).
const FlacApi* Api() {
  static const FlacApi* const api =
      dynload::LoadFunctions<FlacApi>("writing FLAC copies", {"libFLAC.so.12", "libFLAC.so.8", "libFLAC.so"});
  return api;
}

constexpr std::uint32_t kLeadOutTrack = 170;
constexpr FLAC__uint64 kCdLeadInSamples = 88200;  // two seconds, as a CD's lead-in is

}  // namespace

struct FlacWriter::Encoder {
  const FlacApi* api = nullptr;
  FLAC__StreamEncoder* encoder = nullptr;
  std::vector<FLAC__StreamMetadata*> blocks;
  std::string temporary;
  std::vector<FLAC__int32> interleaved;

  ~Encoder() {
    if (encoder != nullptr) api->FLAC__stream_encoder_delete(encoder);
    for (FLAC__StreamMetadata* block : blocks) api->FLAC__metadata_object_delete(block);
    if (!temporary.empty()) {
      std::error_code error;
      std::filesystem::remove(temporary, error);
    }
  }

  FLAC__StreamMetadata* Block(FLAC__MetadataType type) {
    FLAC__StreamMetadata* block = api->FLAC__metadata_object_new(type);
    if (block != nullptr) blocks.push_back(block);
    return block;
  }

  bool AddComments(const std::vector<std::pair<std::string, std::string>>& comments) {
    FLAC__StreamMetadata* block = Block(FLAC__METADATA_TYPE_VORBIS_COMMENT);
    if (block == nullptr) return false;
    for (const auto& [name, value] : comments) {
      FLAC__StreamMetadata_VorbisComment_Entry entry;
      if (!api->FLAC__metadata_object_vorbiscomment_entry_from_name_value_pair(&entry, name.c_str(), value.c_str()))
        return false;
      if (!api->FLAC__metadata_object_vorbiscomment_append_comment(block, entry, false)) return false;
    }
    return true;
  }

  bool AddPicture(const FlacPicture& picture) {
    FLAC__StreamMetadata* block = Block(FLAC__METADATA_TYPE_PICTURE);
    if (block == nullptr) return false;
    block->data.picture.type = FLAC__STREAM_METADATA_PICTURE_TYPE_FRONT_COVER;
    block->data.picture.width = picture.width;
    block->data.picture.height = picture.height;
    std::string mime = picture.mimeType;
    std::vector<FLAC__byte> data(picture.data.begin(), picture.data.end());
    return api->FLAC__metadata_object_picture_set_mime_type(block, mime.data(), true) &&
           api->FLAC__metadata_object_picture_set_data(block, data.data(), static_cast<FLAC__uint32>(data.size()),
                                                       true);
  }

  bool AddCueSheet(const FlacCueSheet& sheet, std::uint64_t totalSamples, std::string& why) {
    FLAC__StreamMetadata* block = Block(FLAC__METADATA_TYPE_CUESHEET);
    if (block == nullptr) return false;
    FLAC__StreamMetadata_CueSheet& cue = block->data.cue_sheet;
    std::snprintf(cue.media_catalog_number, sizeof cue.media_catalog_number, "%s", sheet.catalog.c_str());
    cue.lead_in = kCdLeadInSamples;
    cue.is_cd = true;
    std::uint32_t at = 0;
    for (const FlacCueTrack& track : sheet.tracks) {
      if (!api->FLAC__metadata_object_cuesheet_insert_blank_track(block, at)) return false;
      FLAC__StreamMetadata_CueSheet_Track& out = cue.tracks[at];
      out.offset = track.offset;
      out.number = static_cast<FLAC__byte>(track.number);
      std::snprintf(out.isrc, sizeof out.isrc, "%s", track.isrc.size() == 12 ? track.isrc.c_str() : "");
      out.type = 0;
      out.pre_emphasis = track.preEmphasis ? 1 : 0;
      for (std::uint32_t i = 0; i < track.indices.size(); ++i) {
        if (!api->FLAC__metadata_object_cuesheet_track_insert_blank_index(block, at, i)) return false;
        cue.tracks[at].indices[i].offset = track.indices[i].offset;
        cue.tracks[at].indices[i].number = static_cast<FLAC__byte>(track.indices[i].number);
      }
      ++at;
    }
    if (!api->FLAC__metadata_object_cuesheet_insert_blank_track(block, at)) return false;
    cue.tracks[at].offset = totalSamples;
    cue.tracks[at].number = kLeadOutTrack;
    const char* violation = nullptr;
    if (!api->FLAC__metadata_object_cuesheet_is_legal(block, true, &violation)) {
      why = std::string("the cue sheet cannot be written: ") + (violation != nullptr ? violation : "");
      return false;
    }
    return true;
  }
};

FlacWriter::FlacWriter(std::unique_ptr<Encoder> encoder, std::string path)
    : encoder_(std::move(encoder)), path_(std::move(path)) {}

FlacWriter::~FlacWriter() = default;

bool FlacAvailable() { return Api() != nullptr; }

std::unique_ptr<FlacWriter> FlacWriter::Create(const std::string& path, std::uint64_t totalSamples,
                                               const FlacMetadata& metadata, std::string& why) {
  const FlacApi* api = Api();
  if (api == nullptr) {
    why = "libFLAC cannot be loaded";
    return nullptr;
  }
  auto encoder = std::make_unique<Encoder>();
  encoder->api = api;
  encoder->encoder = api->FLAC__stream_encoder_new();
  if (encoder->encoder == nullptr) {
    why = "libFLAC has no memory for an encoder";
    return nullptr;
  }
  if (!encoder->AddComments(metadata.comments) || (metadata.frontCover && !encoder->AddPicture(*metadata.frontCover)) ||
      (metadata.cueSheet && !encoder->AddCueSheet(*metadata.cueSheet, totalSamples, why))) {
    if (why.empty()) why = "libFLAC cannot hold the tags";
    return nullptr;
  }
  FLAC__StreamEncoder* e = encoder->encoder;
  const bool set = api->FLAC__stream_encoder_set_verify(e, true) && api->FLAC__stream_encoder_set_channels(e, 2) &&
                   api->FLAC__stream_encoder_set_bits_per_sample(e, 16) &&
                   api->FLAC__stream_encoder_set_sample_rate(e, 44100) &&
                   api->FLAC__stream_encoder_set_compression_level(e, 8) &&
                   api->FLAC__stream_encoder_set_total_samples_estimate(e, totalSamples) &&
                   api->FLAC__stream_encoder_set_metadata(e, encoder->blocks.data(),
                                                          static_cast<std::uint32_t>(encoder->blocks.size()));
  if (!set) {
    why = "libFLAC refused the encoder's settings";
    return nullptr;
  }
  encoder->temporary = path + ".part";
  if (api->FLAC__stream_encoder_init_file(e, encoder->temporary.c_str(), nullptr, nullptr) !=
      FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    why = "cannot write " + encoder->temporary;
    return nullptr;
  }
  return std::unique_ptr<FlacWriter>(new FlacWriter(std::move(encoder), path));
}

bool FlacWriter::Write(std::span<const std::uint32_t> samples) {
  std::vector<FLAC__int32>& buffer = encoder_->interleaved;
  buffer.resize(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    buffer[2 * i] = static_cast<std::int16_t>(samples[i] & 0xffffU);
    buffer[2 * i + 1] = static_cast<std::int16_t>(samples[i] >> 16);
  }
  return encoder_->api->FLAC__stream_encoder_process_interleaved(encoder_->encoder, buffer.data(),
                                                                 static_cast<std::uint32_t>(samples.size()));
}

bool FlacWriter::Finish(std::string& why) {
  if (!encoder_->api->FLAC__stream_encoder_finish(encoder_->encoder)) {
    why = "libFLAC could not finish " + path_;
    return false;
  }
  std::error_code error;
  std::filesystem::rename(encoder_->temporary, path_, error);
  if (error) {
    why = "cannot rename " + encoder_->temporary + ": " + error.message();
    return false;
  }
  encoder_->temporary.clear();
  return true;
}

}  // namespace rip
