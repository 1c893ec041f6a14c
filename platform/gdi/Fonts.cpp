/*
 * Turns a font request into a font ready for use, and keeps the list of raster font files that
 * requests may be served from. Registering a file reads it into memory, opens its faces and counts
 * repeated registrations of the same path. RealiseFont offers those faces to MapFont, then builds
 * or reuses a RealFont for the raster face or the installed scalable family it picked. The list
 * and the font caches are static and have no lock, so calls must not overlap.
 */
#include "platform/gdi/Fonts.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "platform/gdi/FontConfig.h"

namespace win::gdi {
namespace {

// Font files larger than this are not raster font files.
constexpr std::uintmax_t kMaxFontFileBytes = 16u << 20;

struct RegisteredFace {
  std::shared_ptr<FontFace> face;
  RasterHeader header;
};

// One file on the list, under the key FileKey makes. Its faces stay listed until as many
// unregistrations as registrations have come in.
struct RegisteredFile {
  std::string key;
  int references = 1;
  std::vector<RegisteredFace> faces;
};

// Registration order matters to the mapper: an earlier file wins a tie.
std::vector<RegisteredFile>& Files() {
  static std::vector<RegisteredFile> files;
  return files;
}

// Realised fonts are kept, since the player makes its fonts anew for each paint.
using OutlineKey = std::tuple<std::string, int, std::int64_t, std::int32_t, std::int32_t, std::int32_t>;
// Keyed by the address of the face, so an entry has to go when its face leaves the list.
std::map<const FontFace*, std::shared_ptr<const RealFont>>& RasterFonts() {
  static std::map<const FontFace*, std::shared_ptr<const RealFont>> fonts;
  return fonts;
}
// Keyed by the outcome of sizing rather than by the request, so different requests that come to
// the same face, size and weight share one font.
std::map<OutlineKey, std::shared_ptr<const RealFont>>& OutlineFonts() {
  static std::map<OutlineKey, std::shared_ptr<const RealFont>> fonts;
  return fonts;
}

// Resolves links and dots, so that two spellings of a path count as one file. A path whose last
// parts no longer exist still resolves, so a deleted file can be unregistered; on an error the
// path serves as given.
std::string FileKey(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

std::shared_ptr<const std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The size is checked before the buffer is allocated from it.
  if (error || size == 0 || size > kMaxFontFileBytes) {
    return nullptr;
  }
  std::ifstream stream(path, std::ios::binary);
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(size));
  // A file that yields fewer bytes than its stated size fails here as a whole.
  if (!stream.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size))) {
    return nullptr;
  }
  return bytes;
}

// Face 0 decides whether the file counts as a raster font at all. Later faces that do not open or
// have an implausible header are left out one by one, so the result may be shorter than FaceCount.
std::vector<RegisteredFace> ReadRasterFaces(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes) {
  std::vector<RegisteredFace> faces;
  std::unique_ptr<FontFace> first = FontFace::FromMemory(bytes, 0);
  if (first == nullptr || !first->Raster()) {
    return faces;
  }
  // Read before the loop, because the first round moves `first` away.
  const int count = first->FaceCount();
  for (int index = 0; index < count; ++index) {
    std::shared_ptr<FontFace> face =
        index == 0 ? std::shared_ptr<FontFace>(std::move(first)) : FontFace::FromMemory(bytes, index);
    if (face == nullptr) {
      continue;
    }
    const std::optional<RasterHeader> header = face->Raster();
    // Cells taller than any font the mapper serves mark a damaged file.
    if (!header || header->pixelHeight <= 0 || header->pixelHeight > kMaxFontHeight ||
        header->ascent > header->pixelHeight) {
      continue;
    }
    faces.push_back(RegisteredFace{std::move(face), *header});
  }
  return faces;
}

// Fills both lists in step: faces[i] is the face behind candidate i, so `faces` must come in
// empty. The pointers lead into Files() and hold only until a file is registered or removed.
std::vector<RasterCandidate> Candidates(std::vector<const RegisteredFace*>& faces) {
  std::vector<RasterCandidate> candidates;
  for (const RegisteredFile& file : Files()) {
    for (const RegisteredFace& face : file.faces) {
      const RasterHeader& header = face.header;
      // Bit 0 of the pitch byte is set for a variable pitch.
      candidates.push_back(RasterCandidate{header.family, header.pixelHeight,
                                           header.pixelHeight - header.internalLeading, header.weight, header.italic,
                                           (header.pitchAndFamily & 1) == 0});
      faces.push_back(&face);
    }
  }
  return candidates;
}

std::shared_ptr<const RealFont> RasterFont(const RegisteredFace& face) {
  auto& fonts = RasterFonts();
  auto found = fonts.find(face.face.get());
  if (found == fonts.end()) {
    found = fonts.emplace(face.face.get(), std::make_shared<RealFont>(face.face, face.header)).first;
  }
  return found->second;
}

// A failed open is kept as a null entry too, so that file is not tried again.
std::shared_ptr<FontFace> OpenInstalled(const FontLocation& location) {
  static std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> opened;
  const auto key = std::make_pair(location.path, location.index);
  auto found = opened.find(key);
  if (found == opened.end()) {
    found = opened.emplace(key, std::shared_ptr<FontFace>(FontFace::FromFile(location.path, location.index))).first;
  }
  return found->second;
}

// Sizes a scalable face the way a cell height or a character height asks.
std::shared_ptr<const RealFont> OutlineFont(const PlatformChoice& choice) {
  const std::optional<FontLocation> location = FindInstalledFont(choice.family, choice.weight, choice.italic);
  if (!location) {
    return nullptr;
  }
  std::shared_ptr<FontFace> face = OpenInstalled(*location);
  const std::optional<OutlineHeader> header = face == nullptr ? std::nullopt : face->Outline();
  // The sum is the divisor for the cell height below, so it must be positive.
  if (!header || header->ascender + header->descender <= 0) {
    return nullptr;
  }
  const double total = header->ascender + header->descender;
  double pixelsPerEm = 0;
  std::int32_t ascent = 0;
  std::int32_t descent = 0;
  // A positive height is the whole cell, a negative one the em. With 1000 units per em, ascender
  // 900 and descender 300, a height of 24 gives 24 * 1000 / 1200 = 20 pixels per em, ascent 18 and
  // descent 6; a height of -20 gives the same three values.
  if (choice.height > 0) {
    pixelsPerEm = choice.height * header->unitsPerEm / total;
    ascent = static_cast<std::int32_t>(std::lround(choice.height * header->ascender / total));
    // Subtracting instead of rounding again keeps ascent plus descent equal to the height asked
    // for.
    descent = choice.height - ascent;
  } else {
    pixelsPerEm = -choice.height;
    ascent = static_cast<std::int32_t>(std::lround(pixelsPerEm * header->ascender / header->unitsPerEm));
    descent = static_cast<std::int32_t>(std::lround(pixelsPerEm * total / header->unitsPerEm)) - ascent;
  }
  const auto size26Dot6 = static_cast<std::int64_t>(std::lround(pixelsPerEm * 64));
  const OutlineKey key{location->path, location->index, size26Dot6, ascent, descent, choice.weight};
  auto& fonts = OutlineFonts();
  auto found = fonts.find(key);
  if (found == fonts.end()) {
    found =
        fonts.emplace(key, std::make_shared<RealFont>(face, *header, size26Dot6, ascent, descent, choice.weight)).first;
  }
  return found->second;
}

}  // namespace

// Tries the mapper's raster face first, then the scalable family it chose, then the earliest
// registered face; nullptr when none of these is to be had.
std::shared_ptr<const RealFont> RealiseFont(const FontRequest& request) {
  std::vector<const RegisteredFace*> faces;
  const std::vector<RasterCandidate> candidates = Candidates(faces);
  bool installed = false;
  if (!request.faceName.empty() && !PlatformFace(request.faceName)) {
    const std::optional<FontLocation> location = FindInstalledFont(request.faceName, 400, false);
    // Fontconfig answers with the nearest family when the name is missing, so only an equal name
    // counts as installed.
    installed = location && SameFaceName(location->family, request.faceName);
  }
  const FontChoice choice = MapFont(request, candidates, installed);
  if (choice.raster) {
    // The index fits `faces` because Candidates filled both lists together.
    return RasterFont(*faces[*choice.raster]);
  }
  if (std::shared_ptr<const RealFont> font = OutlineFont(choice.platform)) {
    return font;
  }
  // Without any installed scalable font, any raster face is better than none.
  if (!faces.empty()) {
    return RasterFont(*faces.front());
  }
  return nullptr;
}

// Height and weight stay 0, so a registered raster face named System is taken at the size nearest
// 16; failing that, the platform's family for that name is used at height 16 and weight 700.
std::shared_ptr<const RealFont> DefaultRealFont() {
  FontRequest request;
  request.faceName = "System";
  return RealiseFont(request);
}

// Returns the number of usable faces. A known path only gains a reference and is not read again; a
// file that gives no faces returns 0 and leaves the list unchanged.
int RegisterFontFile(const std::string& path) {
  const std::string key = FileKey(path);
  for (RegisteredFile& file : Files()) {
    if (file.key == key) {
      ++file.references;
      return static_cast<int>(file.faces.size());
    }
  }
  const std::shared_ptr<const std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
  if (bytes == nullptr) {
    return 0;
  }
  std::vector<RegisteredFace> faces = ReadRasterFaces(bytes);
  if (faces.empty()) {
    return 0;
  }
  const int count = static_cast<int>(faces.size());
  Files().push_back(RegisteredFile{key, 1, std::move(faces)});
  return count;
}

std::vector<std::string> RegisteredFamilies() {
  std::vector<std::string> families;
  for (const RegisteredFile& file : Files()) {
    for (const RegisteredFace& face : file.faces) {
      families.push_back(face.header.family);
    }
  }
  return families;
}

// Drops one registration and returns false for a path that is not listed. A file registered twice
// stays available after the first call.
bool UnregisterFontFile(const std::string& path) {
  const std::string key = FileKey(path);
  auto& files = Files();
  for (auto file = files.begin(); file != files.end(); ++file) {
    if (file->key != key) {
      continue;
    }
    if (--file->references == 0) {
      // Fonts already made from the file keep its faces alive until deleted.
      for (const RegisteredFace& face : file->faces) {
        // Must come before the file is erased, since the keys are taken from its faces.
        RasterFonts().erase(face.face.get());
      }
      files.erase(file);
    }
    // Keys are unique in the list, and the erase above invalidates the iterator, so the loop ends
    // here.
    return true;
  }
  return false;
}

// Empties the list whatever the reference counts say. Fonts made from installed scalable faces
// stay cached.
void ForgetFontFiles() noexcept {
  RasterFonts().clear();
  Files().clear();
}

}  // namespace win::gdi
