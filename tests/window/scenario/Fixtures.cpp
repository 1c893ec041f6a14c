#include "tests/window/scenario/Fixtures.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "library/DiscLibrary.h"
#include "tools/pcxenc/PcxEncoder.h"

namespace scenario {

namespace {

// Rows have no padding, so pixel (x, y) is indices[y * width + x]. The palette holds 256 RGB
// triples and starts zeroed, so an entry that is not set is black.
struct Picture {
  std::uint16_t width;
  std::uint16_t height;
  std::vector<std::uint8_t> indices;  // rows from the top
  std::array<std::uint8_t, 768> palette{};
};

void SetColour(Picture& picture, int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const auto base = static_cast<std::size_t>(index) * 3;
  picture.palette[base] = red;
  picture.palette[base + 1] = green;
  picture.palette[base + 2] = blue;
}

// Sixteen columns, one palette entry each, with components chosen so that
// gamma's truncation, its limit at 255 and black all show.
Picture GammaPicture() {
  Picture picture{16, 4, {}, {}};
  SetColour(picture, 0, 200, 100, 50);
  SetColour(picture, 1, 255, 255, 255);
  SetColour(picture, 2, 91, 179, 143);
  SetColour(picture, 3, 1, 2, 3);
  // The factors keep the components within a byte up to the last entry: 4 gives (64, 191, 20) and
  // 15 gives (240, 15, 75).
  for (int i = 4; i < 16; ++i) {
    SetColour(picture, i, static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16),
              static_cast<std::uint8_t>(i * 5));
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      picture.indices.push_back(static_cast<std::uint8_t>(x));
    }
  }
  return picture;
}

// A width that is not a multiple of 4, with a pattern that shears visibly
// when a row starts at the wrong byte.
Picture OddWidthPicture(std::uint16_t width, std::uint16_t height) {
  Picture picture{width, height, {}, {}};
  for (int i = 0; i < 8; ++i) {
    SetColour(picture, i, static_cast<std::uint8_t>(30 * i), static_cast<std::uint8_t>(255 - 30 * i),
              static_cast<std::uint8_t>(i % 2 == 0 ? 40 : 220));
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each row starts three colours further on: row 0 begins 0, 1, 2 and row 1 begins 3, 4, 5.
      // The remainder keeps to the eight entries set above.
      picture.indices.push_back(static_cast<std::uint8_t>((x + 3 * y) % 8));
    }
  }
  return picture;
}

// A face of one colour, so that whatever is drawn on it stands alone.
Picture PlainPicture() {
  Picture picture{337, 152, std::vector<std::uint8_t>(337 * 152, 0), {}};
  SetColour(picture, 0, 200, 120, 40);
  return picture;
}

// The block of a button (48 x 24 from its rectangle's corner) on the plain
// face with the focus mark, as it must look: two one-pixel frames, the outer
// in the text colour at gamma 1.0, the inner black.
Picture FocusMarkPicture() {
  // clang-format off
  const char* const rows[] = {
      "................................................",
      "................................................",
      "..gggggggggggggggggggggggggggggggggggggggggg....",
      "..gkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gk......................................kg....",
      "..gkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkg....",
      "..gggggggggggggggggggggggggggggggggggggggggg....",
      "................................................",
      "................................................",
  };
  // clang-format on
  Picture picture{48, 24, {}, {}};
  SetColour(picture, 0, 200, 120, 40);
  SetColour(picture, 1, 91, 179, 143);
  SetColour(picture, 2, 0, 0, 0);
  for (const char* row : rows) {
    for (const char* at = row; *at != '\0'; ++at) {
      picture.indices.push_back(*at == 'g' ? 1 : *at == 'k' ? 2 : 0);
    }
  }
  return picture;
}

std::optional<Picture> PictureFixture(const std::string& name) {
  if (name == "plain-picture") return PlainPicture();
  if (name == "focus-mark-picture") return FocusMarkPicture();
  if (name == "gamma-picture") return GammaPicture();
  if (name == "odd-width-picture") return OddWidthPicture(13, 5);
  if (name == "odd-title-picture") return OddWidthPicture(301, 199);
  // Wider than the decoder's row buffer: it gives a size but no pixels.
  if (name == "too-wide-picture") return OddWidthPicture(2100, 150);
  return std::nullopt;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

constexpr MsfTime Msf(int minutes, int seconds, int frames) {
  // Minutes take the lowest byte, seconds the next, frames the third: Msf(1, 2, 3) is 0x030201.
  return static_cast<MsfTime>(minutes | (seconds << 8) | (frames << 16));
}

// The disc "3:00.00 4:00.00" named with a title far wider than the title strip.
bool WriteLongTitleLibrary(const std::string& path) {
  DiscRecord record;
  const std::string title(80, 'W');
  std::copy(title.begin(), title.end(), record.title.begin());
  record.trackCount = 2;
  record.discLength = Msf(7, 0, 0);
  record.trackLengths[0] = Msf(3, 0, 0);
  record.trackLengths[1] = Msf(4, 0, 0);
  // SaveLibrary is given a directory and not a file name, so callers first require that the target
  // is called LIBRARY.CDS.
  const std::string directory = std::filesystem::path(path).parent_path().string() + "/";
  return SaveLibrary(directory, record).status.Ok();
}

}  // namespace

bool WriteFixture(const std::string& name, const std::string& path) {
  if (const auto picture = PictureFixture(name)) {
    return WriteBytes(path, pcx::EncodePcx(picture->indices, picture->width, picture->height, picture->palette));
  }
  if (name == "long-title-library") {
    return std::filesystem::path(path).filename() == "LIBRARY.CDS" && WriteLongTitleLibrary(path);
  }
  // That library cut inside its only record: a damaged library.
  if (name == "damaged-library") {
    std::error_code error;
    // The order matters: the library has to be written before it can be cut to 40 bytes.
    // resize_file returns nothing, so the comma passes on whether error stayed clear.
    return std::filesystem::path(path).filename() == "LIBRARY.CDS" && WriteLongTitleLibrary(path) &&
           (std::filesystem::resize_file(path, 40, error), !error);
  }
  return false;
}

std::optional<win::gdi::Surface> FixtureSurface(const std::string& name) {
  const auto picture = PictureFixture(name);
  if (!picture) return std::nullopt;
  win::gdi::Surface surface(picture->width, picture->height);
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      const std::size_t index = picture->indices[static_cast<std::size_t>(y) * picture->width + x];
      const auto base = index * 3;
      // Packs the colour as 0x00RRGGBB: (200, 100, 50) becomes 0xC86432.
      surface.Set(x, y,
                  (static_cast<std::uint32_t>(picture->palette[base]) << 16) |
                      (static_cast<std::uint32_t>(picture->palette[base + 1]) << 8) | picture->palette[base + 2]);
    }
  }
  return surface;
}

}  // namespace scenario
