#pragma once
// How a copy of a disc is laid out: the names of its folder and files, its
// tags, and its cue sheet, which opens as the same disc again (the same table
// of contents, so the same disc IDs). Pure functions of the disc and its names.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "names/DiscNames.h"
#include "rip/AudioSource.h"
#include "rip/FlacWriter.h"

namespace rip {

// `name` as one file name: characters no file name can hold ('/', NUL) and
// those some file systems refuse (\ : * ? " < > | and control characters)
// become '_', a leading dot (a hidden file) too; trailing spaces and dots go;
// cut to at most 180 bytes without splitting a UTF-8 character. Empty: `empty`.
[[nodiscard]] std::string SafeFileName(const std::string& name, const std::string& empty);

// What the copy is named from: the names split into the disc's artist and
// title, a name a track (empty where unknown), and the release's IDs.
struct CopyNames {
  std::string artist;
  std::string album;
  std::vector<std::string> trackTitles;   // one an audio track
  std::vector<std::string> trackArtists;  // one an audio track: its own performer, else the disc's
  std::optional<names::ReleaseInfo> release;
  std::string musicbrainzDiscId;
  std::string cddbDiscId;
  std::string date;
};
[[nodiscard]] CopyNames CopyNamesOf(const std::optional<names::DiscNames>& found, std::size_t audioTracks);

// "Artist - Title", or what the names give; "Unknown disc <cddb>" without names.
[[nodiscard]] std::string FolderName(const CopyNames& names);
// "NN - Track name.flac"; "NN - Track NN.flac" without a name.
[[nodiscard]] std::string TrackFileName(const CopyNames& names, std::size_t index, int number);
inline constexpr const char* kHiddenTrackFile = "00 - Hidden track.flac";

// The Vorbis comments of one track's file (`index` among the audio tracks),
// or of the whole disc's file when `index` is std::nullopt.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> TrackTags(const CopyNames& names, const SourceDisc& disc,
                                                                         std::optional<std::size_t> index);

// Whether the audio before track 1 (a hidden track) is given a file: there is
// some and it is not silence.
[[nodiscard]] bool HiddenTrackKept(const SourceDisc& disc, bool silent) noexcept;

// The cue sheet of a copy in files a track (`files[i]` holds audio track i;
// `hiddenFile` the audio before track 1, empty when it was not kept): each
// track's gap at the end of the file before it, INDEX 00 where it starts.
[[nodiscard]] std::string TrackFilesCueSheet(const SourceDisc& disc, const CopyNames& names,
                                             const std::vector<std::string>& files, const std::string& hiddenFile);
// The cue sheet of a copy in one file of the whole disc from sector 0.
[[nodiscard]] std::string ImageCueSheet(const SourceDisc& disc, const CopyNames& names, const std::string& file);
// The same as the FLAC CUESHEET block of that file.
[[nodiscard]] FlacCueSheet ImageFlacCueSheet(const SourceDisc& disc);

// A cue sheet's M:S:F of `sectors`.
[[nodiscard]] std::string CueTime(std::int64_t sectors);

}  // namespace rip
