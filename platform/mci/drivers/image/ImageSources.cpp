#include "platform/mci/drivers/image/ImageSources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "platform/mci/drivers/image/AudioDecoders.h"
#include "platform/mci/drivers/image/CueSheet.h"
#include "platform/mci/drivers/image/FileNames.h"
#include "platform/mci/drivers/image/FlacCue.h"
#include "platform/mci/drivers/image/SheetText.h"
#include "platform/mci/drivers/image/TocFile.h"

namespace win::mci::image {

namespace {

// A sheet larger than this is no sheet: a whole disc's takes a few kilobytes.
constexpr std::size_t kMostSheetBytes = 1 << 20;

bool HasExtension(const std::string& path, std::string_view extension) {
  if (path.size() < extension.size()) return false;
  for (std::size_t i = 0; i < extension.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(path[path.size() - extension.size() + i])) != extension[i]) {
      return false;
    }
  }
  return true;
}

// The whole of a sheet's file; std::nullopt with `why` set when it cannot be read.
std::optional<std::string> ReadSheet(const std::string& path, std::string& why) {
  if (why = WhyUnreadable(path); !why.empty()) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = "it cannot be opened";
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMostSheetBytes) break;
  }
  ::close(fd);
  if (text.size() > kMostSheetBytes) {
    why = "it is too large for a sheet";
    return std::nullopt;
  }
  return text;
}

// Opens one audio file that a sheet in `folder` names, adding it to `opened`.
bool OpenSheetFile(const std::string& folder, const std::string& name, std::string_view type, const RawLayout& raw,
                   bool swap, OpenedImage& opened, std::uint64_t& frames, std::string& why) {
  std::optional<std::string> path = FindSheetFile(folder, name);
  if (!path) {
    why = name + ": no such file";
    return false;
  }
  std::optional<OpenedAudio> audio = OpenAudio(*path, type, raw, swap, why);
  if (!audio) {
    why = name + ": " + why;
    return false;
  }
  frames = audio->file->Frames();
  if (std::string warning = audio->file->Warning(); !warning.empty()) {
    opened.image.warnings.push_back(name + ": " + warning);
  }
  opened.list.push_back({*path, audio->format});
  opened.files.push_back(std::move(audio->file));
  return true;
}

std::optional<OpenedImage> OpenCue(const std::string& path, std::string& why) {
  std::optional<std::string> bytes = ReadSheet(path, why);
  if (!bytes) return std::nullopt;
  SheetError error;
  std::optional<CueSheet> sheet = ParseCueSheet(CueSheetText(*bytes), error);
  if (!sheet) {
    why = ErrorText(error);
    return std::nullopt;
  }
  OpenedImage opened;
  std::vector<std::uint64_t> fileBytes;
  const std::string folder = FolderOf(path);
  for (const CueFile& file : sheet->files) {
    const RawLayout raw{file.type == "MOTOROLA" ? ByteOrder::Big : ByteOrder::Little, 0};
    std::uint64_t frames = 0;
    if (!OpenSheetFile(folder, file.name, file.type, raw, false, opened, frames, why)) return std::nullopt;
    fileBytes.push_back(frames * 4);
  }
  std::optional<DiscImage> image = LayoutCueSheet(*sheet, fileBytes, why);
  if (!image) return std::nullopt;
  image->warnings.insert(image->warnings.begin(), opened.image.warnings.begin(), opened.image.warnings.end());
  opened.image = std::move(*image);
  return opened;
}

std::optional<OpenedImage> OpenToc(const std::string& path, std::string& why) {
  std::optional<std::string> bytes = ReadSheet(path, why);
  if (!bytes) return std::nullopt;
  SheetError error;
  std::optional<TocSheet> toc = ParseToc(*bytes, error);
  if (!toc) {
    why = ErrorText(error);
    return std::nullopt;
  }
  OpenedImage opened;
  std::vector<std::uint64_t> units;
  const std::string folder = FolderOf(path);
  for (const TocFileRef& file : toc->files) {
    if (file.data) {
      std::optional<std::string> found = FindSheetFile(folder, file.name);
      std::error_code failed;
      const std::uintmax_t size = found ? std::filesystem::file_size(*found, failed) : 0;
      if (!found || failed) {
        why = file.name + ": no such file";
        return std::nullopt;
      }
      units.push_back(size > file.byteOffset ? size - file.byteOffset : 0);
      opened.list.push_back({*found, "data"});
      opened.files.push_back(nullptr);
      continue;
    }
    // Raw audio in a .toc is big-endian, as cdrdao writes and reads it.
    std::uint64_t frames = 0;
    if (!OpenSheetFile(folder, file.name, "", {ByteOrder::Big, file.byteOffset}, file.swap, opened, frames, why)) {
      return std::nullopt;
    }
    units.push_back(frames);
  }
  std::optional<DiscImage> image = LayoutToc(*toc, units, why);
  if (!image) return std::nullopt;
  image->warnings.insert(image->warnings.begin(), opened.image.warnings.begin(), opened.image.warnings.end());
  opened.image = std::move(*image);
  return opened;
}

std::optional<OpenedImage> OpenFlac(const std::string& path, std::string& why) {
  if (why = WhyUnreadable(path); !why.empty()) return std::nullopt;
  std::optional<FlacCues> cues = ReadFlacCues(path, why);
  if (!cues) return std::nullopt;
  const std::string name = std::filesystem::path(path).filename().string();
  std::optional<CueSheet> sheet = CueSheetOfFlac(*cues, name, why);
  if (!sheet) return std::nullopt;
  OpenedImage opened;
  std::uint64_t frames = 0;
  if (!OpenSheetFile(FolderOf(path), name, "FLAC", {}, false, opened, frames, why)) return std::nullopt;
  std::optional<DiscImage> image = LayoutCueSheet(*sheet, {frames * 4}, why);
  if (!image) return std::nullopt;
  image->warnings.insert(image->warnings.begin(), opened.image.warnings.begin(), opened.image.warnings.end());
  opened.image = std::move(*image);
  return opened;
}

std::string Head(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  std::string head(4, '\0');
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  const ssize_t got = ::read(fd, head.data(), head.size());
  ::close(fd);
  head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return head;
}

}  // namespace

const std::vector<ImageSourceRow>& ImageSourceRows() {
  static const std::vector<ImageSourceRow> rows = {
      {"cue sheet", [](const std::string& path, std::string_view) { return HasExtension(path, ".cue"); }, OpenCue},
      {"cdrdao toc", [](const std::string& path, std::string_view) { return HasExtension(path, ".toc"); }, OpenToc},
      {"FLAC with its own cue sheet",
       [](const std::string& path, std::string_view head) {
         return HasExtension(path, ".flac") || HasExtension(path, ".fla") || head == "fLaC";
       },
       OpenFlac},
  };
  return rows;
}

const ImageSourceRow* ImageSourceFor(const std::string& path) {
  if (path.empty()) return nullptr;
  // Device nodes are never read for a head: opening one may spin a drive up.
  const bool device = path.starts_with("/dev/");
  const std::string head = device ? std::string() : Head(path);
  for (const ImageSourceRow& row : ImageSourceRows()) {
    if (row.claims(path, head)) return &row;
  }
  return nullptr;
}

}  // namespace win::mci::image
