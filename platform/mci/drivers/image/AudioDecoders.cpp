#include "platform/mci/drivers/image/AudioDecoders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/mci/drivers/image/SndfileAudio.h"
#include "platform/mci/drivers/image/WavpackAudio.h"

namespace win::mci::image {

namespace {

bool At(std::string_view head, std::size_t offset, std::string_view magic) {
  return head.size() >= offset + magic.size() && head.substr(offset, magic.size()) == magic;
}

// Bare samples, read straight from the file.
class RawAudio final : public AudioFile {
 public:
  RawAudio(int fd, std::uint64_t frames, const RawLayout& layout) : fd_(fd), frames_(frames), layout_(layout) {}
  ~RawAudio() override { ::close(fd_); }
  RawAudio(const RawAudio&) = delete;
  RawAudio& operator=(const RawAudio&) = delete;

  [[nodiscard]] std::uint64_t Frames() const noexcept override { return frames_; }

  [[nodiscard]] bool Read(std::uint64_t frame, std::uint32_t count, std::uint8_t* out) override {
    const std::size_t bytes = std::size_t{count} * 4;
    std::memset(out, 0, bytes);
    if (frame >= frames_) return true;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, frames_ - frame)) * 4;
    std::size_t done = 0;
    while (done < wanted) {
      const auto offset = static_cast<off_t>(layout_.byteOffset + frame * 4 + done);
      const ssize_t got = ::pread(fd_, out + done, wanted - done, offset);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) return false;  // the file has lost what it held when it was opened
      done += static_cast<std::size_t>(got);
    }
    if (layout_.order == ByteOrder::Big) {
      for (std::size_t i = 0; i + 1 < done; i += 2) std::swap(out[i], out[i + 1]);
    }
    return true;
  }

 private:
  int fd_;
  std::uint64_t frames_;
  RawLayout layout_;
};

// Any decoder's samples with their bytes the other way round (a .toc's SWAP).
class SwappedAudio final : public AudioFile {
 public:
  explicit SwappedAudio(std::unique_ptr<AudioFile> file) : file_(std::move(file)) {}
  [[nodiscard]] std::uint64_t Frames() const noexcept override { return file_->Frames(); }
  [[nodiscard]] bool Read(std::uint64_t frame, std::uint32_t count, std::uint8_t* out) override {
    if (!file_->Read(frame, count, out)) return false;
    for (std::size_t i = 0; i < std::size_t{count} * 4; i += 2) std::swap(out[i], out[i + 1]);
    return true;
  }

 private:
  std::unique_ptr<AudioFile> file_;
};

struct DecoderRow {
  const char* name;
  bool (*reads)(AudioKind kind);
  std::unique_ptr<AudioFile> (*open)(const std::string& path, const RawLayout& raw, std::string& why);
};

const DecoderRow kDecoders[] = {
    {"raw", [](AudioKind kind) { return kind == AudioKind::Raw; }, OpenRawAudio},
    {"libsndfile",
     [](AudioKind kind) {
       return kind == AudioKind::Wave || kind == AudioKind::Aiff || kind == AudioKind::Flac ||
              kind == AudioKind::OggFlac;
     },
     [](const std::string& path, const RawLayout&, std::string& why) { return OpenSndfileAudio(path, why); }},
    {"libwavpack", [](AudioKind kind) { return kind == AudioKind::WavPack; },
     [](const std::string& path, const RawLayout&, std::string& why) { return OpenWavpackAudio(path, why); }},
};

std::string ReadHead(const std::string& path) {
  std::string head(64, '\0');
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  const ssize_t got = ::read(fd, head.data(), head.size());
  ::close(fd);
  head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return head;
}

bool IsRawTypeWord(std::string_view typeWord) {
  return typeWord.empty() || typeWord == "BINARY" || typeWord == "MOTOROLA";
}

}  // namespace

AudioProbe ProbeAudio(std::string_view head, std::string_view typeWord) {
  if ((At(head, 0, "RIFF") || At(head, 0, "RF64") || At(head, 0, "BW64")) && At(head, 8, "WAVE")) {
    return {AudioKind::Wave, {}};
  }
  if (At(head, 0, "FORM") && (At(head, 8, "AIFF") || At(head, 8, "AIFC"))) return {AudioKind::Aiff, {}};
  if (At(head, 0, "fLaC")) return {AudioKind::Flac, {}};
  if (At(head, 0, "wvpk")) return {AudioKind::WavPack, {}};
  const auto lossy = [](const char* name) {
    return AudioProbe{AudioKind::Refused, std::string("it is ") + name + ", a lossy format, not CD audio"};
  };
  if (At(head, 0, "OggS")) {
    if (At(head, 28,
           "\x7F"
           "FLAC")) {
      return {AudioKind::OggFlac, {}};
    }
    return lossy(At(head, 28, "OpusHead") ? "Opus" : At(head, 29, "vorbis") ? "Ogg Vorbis" : "an Ogg stream");
  }
  if (At(head, 4, "ftyp"))
    return {AudioKind::Refused, "it is an MP4 file (AAC or ALAC), which the player does not read"};
  if (At(head, 0, "MAC ")) return {AudioKind::Refused, "it is Monkey's Audio, which the player does not read"};
  if (At(head, 0, "ID3") || typeWord == "MP3") return lossy("MP3");
  const bool frameSync = head.size() >= 2 && static_cast<std::uint8_t>(head[0]) == 0xFF &&
                         (static_cast<std::uint8_t>(head[1]) & 0xE0) == 0xE0;
  if (frameSync && !IsRawTypeWord(typeWord)) return lossy("MP3");
  return {AudioKind::Raw, {}};
}

std::string FormatName(AudioKind kind, ByteOrder rawOrder) {
  switch (kind) {
    case AudioKind::Wave:
      return "wave";
    case AudioKind::Aiff:
      return "aiff";
    case AudioKind::Flac:
    case AudioKind::OggFlac:
      return "flac";
    case AudioKind::WavPack:
      return "wavpack";
    case AudioKind::Refused:
      return "refused";
    case AudioKind::Raw:
      break;
  }
  return rawOrder == ByteOrder::Big ? "motorola" : "binary";
}

std::string WhyUnreadable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
  }
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  // A pipe or a device would hold the player up, or never end.
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  if (::access(path.c_str(), R_OK) != 0) {
    return errno == EACCES ? "no permission" : std::strerror(errno);
  }
  return {};
}

std::string NotCdAudio(long rate, int bits, int channels) {
  if (rate == 44100 && bits == 16 && channels == 2) return {};
  std::string hz = std::to_string(rate);
  if (hz.size() > 3) hz.insert(hz.size() - 3, ",");
  return "it is not CD audio: " + hz + " Hz, " + std::to_string(bits) + "-bit, " + std::to_string(channels) +
         (channels == 1 ? " channel" : " channels");
}

std::unique_ptr<AudioFile> OpenRawAudio(const std::string& path, const RawLayout& raw, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    why = WhyUnreadable(path);
    if (why.empty()) why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  const std::uint64_t frames = size > raw.byteOffset ? (size - raw.byteOffset) / 4 : 0;
  return std::make_unique<RawAudio>(fd, frames, raw);
}

std::optional<OpenedAudio> OpenAudio(const std::string& path, std::string_view typeWord, const RawLayout& raw,
                                     bool swap, std::string& why) {
  if (why = WhyUnreadable(path); !why.empty()) return std::nullopt;
  const AudioProbe probe = ProbeAudio(ReadHead(path), typeWord);
  if (probe.kind == AudioKind::Refused) {
    why = probe.refusal;
    return std::nullopt;
  }
  if (probe.kind == AudioKind::Raw && !IsRawTypeWord(typeWord)) {
    why = "it holds no WAVE, AIFF, FLAC or WavPack audio, as its " + std::string(typeWord) + " type says";
    return std::nullopt;
  }
  for (const DecoderRow& row : kDecoders) {
    if (!row.reads(probe.kind)) continue;
    std::unique_ptr<AudioFile> file = row.open(path, raw, why);
    if (!file) return std::nullopt;
    if (swap) file = std::make_unique<SwappedAudio>(std::move(file));
    return OpenedAudio{std::move(file), FormatName(probe.kind, raw.order)};
  }
  why = "no decoder reads it";
  return std::nullopt;
}

}  // namespace win::mci::image
