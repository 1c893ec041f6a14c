#pragma once
// The kinds of disc image the player reads itself, as rows of one registry:
// a cue sheet, a cdrdao .toc, a FLAC file with its own cue sheet. A row claims
// a path by its name or first bytes and opens it into the disc with its files.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mci/drivers/cdio/DiscSource.h"
#include "platform/mci/drivers/image/AudioFile.h"
#include "platform/mci/drivers/image/DiscImage.h"

namespace win::mci::image {

struct OpenedImage {
  DiscImage image;
  std::vector<std::unique_ptr<AudioFile>> files;  // as the image's extents number them (nullptr: a data file)
  std::vector<cdio::SourceFile> list;             // every file it reads, in the order it names them
};

struct ImageSourceRow {
  const char* name;
  // Whether the row reads `path`, whose first bytes are `head`.
  bool (*claims)(const std::string& path, std::string_view head);
  // The image; std::nullopt with `why` set when it cannot be read.
  std::optional<OpenedImage> (*open)(const std::string& path, std::string& why);
};

// The rows, in the order they are asked.
[[nodiscard]] const std::vector<ImageSourceRow>& ImageSourceRows();

// The row that claims `path`; nullptr when none does.
[[nodiscard]] const ImageSourceRow* ImageSourceFor(const std::string& path);

}  // namespace win::mci::image
