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

// libFLAC's functions, taken by name from the library once it is loaded.
struct FlacApi {
  decltype(&FLAC__stream_encoder_new) encoderNew = nullptr;
  decltype(&FLAC__stream_encoder_delete) encoderDelete = nullptr;
  decltype(&FLAC__stream_encoder_set_verify) setVerify = nullptr;
  decltype(&FLAC__stream_encoder_set_channels) setChannels = nullptr;
  decltype(&FLAC__stream_encoder_set_bits_per_sample) setBits = nullptr;
  decltype(&FLAC__stream_encoder_set_sample_rate) setRate = nullptr;
  decltype(&FLAC__stream_encoder_set_compression_level) setLevel = nullptr;
  decltype(&FLAC__stream_encoder_set_total_samples_estimate) setTotal = nullptr;
  decltype(&FLAC__stream_encoder_set_metadata) setMetadata = nullptr;
  decltype(&FLAC__stream_encoder_init_file) initFile = nullptr;
  decltype(&FLAC__stream_encoder_process_interleaved) process = nullptr;
  decltype(&FLAC__stream_encoder_finish) finish = nullptr;
  decltype(&FLAC__metadata_object_new) objectNew = nullptr;
  decltype(&FLAC__metadata_object_delete) objectDelete = nullptr;
  decltype(&FLAC__metadata_object_vorbiscomment_entry_from_name_value_pair) commentEntry = nullptr;
  decltype(&FLAC__metadata_object_vorbiscomment_append_comment) appendComment = nullptr;
  decltype(&FLAC__metadata_object_picture_set_mime_type) pictureMime = nullptr;
  decltype(&FLAC__metadata_object_picture_set_data) pictureData = nullptr;
  decltype(&FLAC__metadata_object_cuesheet_insert_blank_track) insertTrack = nullptr;
  decltype(&FLAC__metadata_object_cuesheet_track_insert_blank_index) insertIndex = nullptr;
  decltype(&FLAC__metadata_object_cuesheet_is_legal) cueLegal = nullptr;
  std::shared_ptr<const dynload::SharedLibrary> library;
};

// Typed by the slot, which the header's declaration typed: passing the
// function itself would make an unoptimised build link against libFLAC.
template <typename F>
bool Take(const dynload::SharedLibrary& library, F*& slot, const char* name) {
  slot = library.Function(static_cast<F*>(nullptr), name);
  return slot != nullptr;
}

std::optional<FlacApi> LoadApi() {
  FlacApi api;
  api.library = dynload::SharedLibrary::Open("writing FLAC copies", {"libFLAC.so.12", "libFLAC.so.8", "libFLAC.so"});
  if (!api.library) return std::nullopt;
  const dynload::SharedLibrary& l = *api.library;
  const bool all = Take(l, api.encoderNew, "FLAC__stream_encoder_new") &&
                   Take(l, api.encoderDelete, "FLAC__stream_encoder_delete") &&
                   Take(l, api.setVerify, "FLAC__stream_encoder_set_verify") &&
                   Take(l, api.setChannels, "FLAC__stream_encoder_set_channels") &&
                   Take(l, api.setBits, "FLAC__stream_encoder_set_bits_per_sample") &&
                   Take(l, api.setRate, "FLAC__stream_encoder_set_sample_rate") &&
                   Take(l, api.setLevel, "FLAC__stream_encoder_set_compression_level") &&
                   Take(l, api.setTotal, "FLAC__stream_encoder_set_total_samples_estimate") &&
                   Take(l, api.setMetadata, "FLAC__stream_encoder_set_metadata") &&
                   Take(l, api.initFile, "FLAC__stream_encoder_init_file") &&
                   Take(l, api.process, "FLAC__stream_encoder_process_interleaved") &&
                   Take(l, api.finish, "FLAC__stream_encoder_finish") &&
                   Take(l, api.objectNew, "FLAC__metadata_object_new") &&
                   Take(l, api.objectDelete, "FLAC__metadata_object_delete") &&
                   Take(l, api.commentEntry, "FLAC__metadata_object_vorbiscomment_entry_from_name_value_pair") &&
                   Take(l, api.appendComment, "FLAC__metadata_object_vorbiscomment_append_comment") &&
                   Take(l, api.pictureMime, "FLAC__metadata_object_picture_set_mime_type") &&
                   Take(l, api.pictureData, "FLAC__metadata_object_picture_set_data") &&
                   Take(l, api.insertTrack, "FLAC__metadata_object_cuesheet_insert_blank_track") &&
                   Take(l, api.insertIndex, "FLAC__metadata_object_cuesheet_track_insert_blank_index") &&
                   Take(l, api.cueLegal, "FLAC__metadata_object_cuesheet_is_legal");
  if (!all) return std::nullopt;
  return api;
}

// Loaded on the first copy, once for the process.
const FlacApi* Api() {
  static const std::optional<FlacApi> api = LoadApi();
  return api ? &*api : nullptr;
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
    if (encoder != nullptr) api->encoderDelete(encoder);
    for (FLAC__StreamMetadata* block : blocks) api->objectDelete(block);
    if (!temporary.empty()) {
      std::error_code error;
      std::filesystem::remove(temporary, error);
    }
  }

  FLAC__StreamMetadata* Block(FLAC__MetadataType type) {
    FLAC__StreamMetadata* block = api->objectNew(type);
    if (block != nullptr) blocks.push_back(block);
    return block;
  }

  bool AddComments(const std::vector<std::pair<std::string, std::string>>& comments) {
    FLAC__StreamMetadata* block = Block(FLAC__METADATA_TYPE_VORBIS_COMMENT);
    if (block == nullptr) return false;
    for (const auto& [name, value] : comments) {
      FLAC__StreamMetadata_VorbisComment_Entry entry;
      if (!api->commentEntry(&entry, name.c_str(), value.c_str())) return false;
      if (!api->appendComment(block, entry, false)) return false;
    }
    return true;
  }

  bool AddPicture(const FlacPicture& picture) {
    FLAC__StreamMetadata* block = Block(FLAC__METADATA_TYPE_PICTURE);
    if (block == nullptr) return false;
    block->data.picture.type = FLAC__STREAM_METADATA_PICTURE_TYPE_FRONT_COVER;
    std::string mime = picture.mimeType;
    std::vector<FLAC__byte> data(picture.data.begin(), picture.data.end());
    return api->pictureMime(block, mime.data(), true) &&
           api->pictureData(block, data.data(), static_cast<FLAC__uint32>(data.size()), true);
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
      if (!api->insertTrack(block, at)) return false;
      FLAC__StreamMetadata_CueSheet_Track& out = cue.tracks[at];
      out.offset = track.offset;
      out.number = static_cast<FLAC__byte>(track.number);
      std::snprintf(out.isrc, sizeof out.isrc, "%s", track.isrc.size() == 12 ? track.isrc.c_str() : "");
      out.type = 0;
      out.pre_emphasis = track.preEmphasis ? 1 : 0;
      for (std::uint32_t i = 0; i < track.indices.size(); ++i) {
        if (!api->insertIndex(block, at, i)) return false;
        cue.tracks[at].indices[i].offset = track.indices[i].offset;
        cue.tracks[at].indices[i].number = static_cast<FLAC__byte>(track.indices[i].number);
      }
      ++at;
    }
    if (!api->insertTrack(block, at)) return false;
    cue.tracks[at].offset = totalSamples;
    cue.tracks[at].number = kLeadOutTrack;
    const char* violation = nullptr;
    if (!api->cueLegal(block, true, &violation)) {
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
  encoder->encoder = api->encoderNew();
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
  const bool set = api->setVerify(e, true) && api->setChannels(e, 2) && api->setBits(e, 16) && api->setRate(e, 44100) &&
                   api->setLevel(e, 8) && api->setTotal(e, totalSamples) &&
                   api->setMetadata(e, encoder->blocks.data(), static_cast<std::uint32_t>(encoder->blocks.size()));
  if (!set) {
    why = "libFLAC refused the encoder's settings";
    return nullptr;
  }
  encoder->temporary = path + ".part";
  if (api->initFile(e, encoder->temporary.c_str(), nullptr, nullptr) != FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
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
  return encoder_->api->process(encoder_->encoder, buffer.data(), static_cast<std::uint32_t>(samples.size()));
}

bool FlacWriter::Finish(std::string& why) {
  if (!encoder_->api->finish(encoder_->encoder)) {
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
