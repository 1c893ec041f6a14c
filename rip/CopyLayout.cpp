#include "rip/CopyLayout.h"

#include <cstdio>

#include "rip/AccurateRip.h"

namespace rip {

namespace {

constexpr std::size_t kLongestName = 180;
constexpr const char* kSeparator = " / ";

// Splits "Performer / Title" at its first separator; no separator: no performer.
std::pair<std::string, std::string> SplitLine(const std::string& line) {
  const std::size_t at = line.find(kSeparator);
  if (at == std::string::npos) return {"", line};
  return {line.substr(0, at), line.substr(at + 3)};
}

// A cue sheet's quoted text: its quotes become apostrophes, line breaks spaces.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    out += c == '"' ? '\'' : (c == '\n' || c == '\r') ? ' ' : c;
  }
  return out + "\"";
}

std::string TwoDigits(int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

void TrackLines(std::string& cue, const SourceDisc& disc, const CopyNames& names, std::size_t index) {
  const AudioTrack& track = disc.tracks[index];
  cue += "  TRACK " + TwoDigits(static_cast<int>(index + 1)) + " AUDIO\n";
  if (!names.trackTitles[index].empty()) cue += "    TITLE " + Quoted(names.trackTitles[index]) + "\n";
  if (!names.trackArtists[index].empty()) cue += "    PERFORMER " + Quoted(names.trackArtists[index]) + "\n";
  if (track.preEmphasis) cue += "    FLAGS PRE\n";
  if (!track.isrc.empty()) cue += "    ISRC " + track.isrc + "\n";
}

std::string Header(const SourceDisc& disc, const CopyNames& names) {
  std::string cue;
  if (!names.cddbDiscId.empty()) cue += "REM DISCID " + names.cddbDiscId + "\n";
  if (!names.date.empty()) cue += "REM DATE " + names.date + "\n";
  if (!disc.catalog.empty()) cue += "CATALOG " + disc.catalog + "\n";
  if (!names.artist.empty()) cue += "PERFORMER " + Quoted(names.artist) + "\n";
  if (!names.album.empty()) cue += "TITLE " + Quoted(names.album) + "\n";
  return cue;
}

}  // namespace

std::string SafeFileName(const std::string& name, const std::string& empty) {
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool refused = byte < 0x20 || byte == 0x7f || std::string_view("/\\:*?\"<>|").find(c) != std::string::npos;
    out += refused ? '_' : c;
  }
  if (out.size() > kLongestName) {
    std::size_t cut = kLongestName;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xc0U) == 0x80U) --cut;
    out.resize(cut);
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  if (!out.empty() && out.front() == '.') out.front() = '_';
  return out.empty() ? empty : out;
}

CopyNames CopyNamesOf(const std::optional<names::DiscNames>& found, std::size_t audioTracks) {
  CopyNames names;
  names.trackTitles.assign(audioTracks, "");
  names.trackArtists.assign(audioTracks, "");
  if (found) {
    std::tie(names.artist, names.album) = SplitLine(found->title);
    names.release = found->release;
    for (std::size_t i = 0; i < audioTracks && i < found->tracks.size(); ++i) {
      auto [artist, title] = SplitLine(found->tracks[i]);
      names.trackTitles[i] = title;
      names.trackArtists[i] = artist.empty() ? names.artist : artist;
    }
  }
  for (std::string& artist : names.trackArtists) {
    if (artist.empty()) artist = names.artist;
  }
  return names;
}

std::string FolderName(const CopyNames& names) {
  std::string name;
  if (!names.artist.empty() && !names.album.empty()) {
    name = names.artist + " - " + names.album;
  } else {
    name = names.artist.empty() ? names.album : names.artist;
  }
  return SafeFileName(name, names.cddbDiscId.empty() ? "Unknown disc" : "Unknown disc " + names.cddbDiscId);
}

std::string TrackFileName(const CopyNames& names, std::size_t index, int number) {
  const std::string title = index < names.trackTitles.size() ? names.trackTitles[index] : std::string();
  return TwoDigits(number) + " - " + SafeFileName(title, "Track " + TwoDigits(number)) + ".flac";
}

std::vector<std::pair<std::string, std::string>> TrackTags(const CopyNames& names, const SourceDisc& disc,
                                                           std::optional<std::size_t> index) {
  std::vector<std::pair<std::string, std::string>> tags;
  const auto add = [&tags](const char* name, const std::string& value) {
    if (!value.empty()) tags.emplace_back(name, value);
  };
  const std::optional<names::ReleaseInfo>& release = names.release;
  if (index) {
    add("TITLE", names.trackTitles[*index]);
    add("ARTIST", names.trackArtists[*index]);
  } else {
    add("TITLE", names.album);
    add("ARTIST", names.artist);
  }
  add("ALBUM", names.album);
  add("ALBUMARTIST", release && !release->albumArtist.empty() ? release->albumArtist : names.artist);
  if (index) add("TRACKNUMBER", std::to_string(*index + 1));
  add("TRACKTOTAL", std::to_string(disc.tracks.size()));
  if (release && release->medium > 0) add("DISCNUMBER", std::to_string(release->medium));
  if (release && release->mediumCount > 0) add("DISCTOTAL", std::to_string(release->mediumCount));
  add("DATE", names.date);
  if (index) add("ISRC", disc.tracks[*index].isrc);
  if (release) {
    add("MUSICBRAINZ_ALBUMID", release->release);
    add("MUSICBRAINZ_RELEASEGROUPID", release->releaseGroup);
    for (const std::string& artist : release->artists) add("MUSICBRAINZ_ALBUMARTISTID", artist);
    for (const std::string& artist : release->artists) add("MUSICBRAINZ_ARTISTID", artist);
    if (index && *index < release->recordings.size()) add("MUSICBRAINZ_TRACKID", release->recordings[*index]);
    if (index && *index < release->trackIds.size()) add("MUSICBRAINZ_RELEASETRACKID", release->trackIds[*index]);
  }
  add("MUSICBRAINZ_DISCID", names.musicbrainzDiscId);
  add("CDDB_DISCID", names.cddbDiscId);
  if (!disc.catalog.empty()) add("BARCODE", disc.catalog);
  return tags;
}

bool HiddenTrackKept(const SourceDisc& disc, bool silent) noexcept {
  return !disc.tracks.empty() && disc.tracks.front().startLsn > disc.audioBeginLsn && !silent;
}

std::string CueTime(std::int64_t sectors) {
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(sectors / 4500),
                static_cast<long long>(sectors / 75 % 60), static_cast<long long>(sectors % 75));
  return text;
}

std::string TrackFilesCueSheet(const SourceDisc& disc, const CopyNames& names, const std::vector<std::string>& files,
                               const std::string& hiddenFile) {
  std::string cue = Header(disc, names);
  const std::int32_t hidden = disc.tracks.empty() ? 0 : disc.tracks.front().startLsn - disc.audioBeginLsn;
  for (std::size_t i = 0; i < disc.tracks.size(); ++i) {
    const AudioTrack& track = disc.tracks[i];
    // The gap before this track lies at the end of the previous file: the
    // track opens there with INDEX 00, and its own file starts at INDEX 01.
    const bool gapInPrevious = i > 0 && track.gapLsn >= 0;
    if (i == 0 && hidden > 0 && !hiddenFile.empty()) {
      cue += "FILE " + Quoted(hiddenFile) + " WAVE\n";
      TrackLines(cue, disc, names, i);
      cue += "    INDEX 00 00:00:00\n";
    } else if (gapInPrevious) {
      TrackLines(cue, disc, names, i);
      cue += "    INDEX 00 " + CueTime(track.gapLsn - disc.tracks[i - 1].startLsn) + "\n";
    }
    cue += "FILE " + Quoted(files[i]) + " WAVE\n";
    const bool opened = (i == 0 && hidden > 0 && !hiddenFile.empty()) || gapInPrevious;
    if (!opened) TrackLines(cue, disc, names, i);
    if (i == 0 && hidden > 0 && hiddenFile.empty()) cue += "    PREGAP " + CueTime(hidden) + "\n";
    cue += "    INDEX 01 00:00:00\n";
  }
  return cue;
}

std::string ImageCueSheet(const SourceDisc& disc, const CopyNames& names, const std::string& file) {
  std::string cue = Header(disc, names) + "FILE " + Quoted(file) + " WAVE\n";
  for (std::size_t i = 0; i < disc.tracks.size(); ++i) {
    const AudioTrack& track = disc.tracks[i];
    TrackLines(cue, disc, names, i);
    const std::int32_t gap = i == 0 && track.startLsn > disc.audioBeginLsn ? disc.audioBeginLsn : track.gapLsn;
    if (gap >= 0) cue += "    INDEX 00 " + CueTime(gap - disc.audioBeginLsn) + "\n";
    cue += "    INDEX 01 " + CueTime(track.startLsn - disc.audioBeginLsn) + "\n";
  }
  return cue;
}

FlacCueSheet ImageFlacCueSheet(const SourceDisc& disc) {
  FlacCueSheet sheet;
  sheet.catalog = disc.catalog;
  for (std::size_t i = 0; i < disc.tracks.size(); ++i) {
    const AudioTrack& track = disc.tracks[i];
    const std::int32_t gap = i == 0 && track.startLsn > disc.audioBeginLsn ? disc.audioBeginLsn : track.gapLsn;
    const std::int32_t opens = gap >= 0 ? gap : track.startLsn;
    FlacCueTrack out;
    out.offset = static_cast<std::uint64_t>(opens - disc.audioBeginLsn) * kSamplesPerSector;
    out.number = static_cast<int>(i + 1);
    out.isrc = track.isrc;
    out.preEmphasis = track.preEmphasis;
    if (gap >= 0) out.indices.push_back({0, 0});
    out.indices.push_back({static_cast<std::uint64_t>(track.startLsn - opens) * kSamplesPerSector, 1});
    sheet.tracks.push_back(std::move(out));
  }
  return sheet;
}

}  // namespace rip
