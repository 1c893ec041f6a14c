// Feeds arbitrary bytes to AddFontResource as a font file, then makes a font
// of every face it registered and of a few heights, and draws and measures
// every character code with it.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/gdi/Fonts.h"
#include "platform/gdi/Gdi.h"

using namespace win;

namespace {

// The process ID keeps fuzzers running side by side off each other's file, and within one process
// each input overwrites the last.
const std::string& FontPath() {
  static const std::string path = "/tmp/fuzz_fon_" + std::to_string(getpid()) + ".fon";
  return path;
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fwrite(data, 1, size, file) == size;
  // fclose stands first so that the file is closed even after a short write; its own result counts
  // because buffered bytes may fail to reach the disk only then.
  return std::fclose(file) == 0 && written;
}

void DrawEveryCode(HDC dc, const std::string& family, int height) {
  HFONT font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, CLIP_CHARACTER_PRECIS,
                          PROOF_QUALITY, FIXED_PITCH, family.c_str());
  HGDIOBJ previous = SelectObject(dc, font);
  char codes[256];
  for (int i = 0; i < 256; ++i) {
    codes[i] = static_cast<char>(i);
  }
  // Starting at x = -3 puts the text across the left edge of the 64x24 surface, so drawing has to
  // clip.
  TextOut(dc, -3, 2, codes, 256);
  const RECT clip{1, 1, 20, 9};
  ExtTextOut(dc, 0, 0, ETO_CLIPPED | ETO_OPAQUE, &clip, codes + 32, 96, nullptr);
  (void)GetTextExtent(dc, codes, 256);
  TEXTMETRIC metrics;
  (void)GetTextMetrics(dc, &metrics);
  // The font must be out of the DC before it is deleted.
  SelectObject(dc, previous);
  DeleteObject(font);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!WriteFile(FontPath(), data, size)) {
    return 0;
  }
  if (AddFontResource(FontPath().c_str()) > 0) {
    gdi::Surface surface(64, 24);
    HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, {RECT{0, 0, 64, 24}});
    for (const std::string& family : gdi::RegisteredFamilies()) {
      DrawEveryCode(dc, family, 0);
      // A negative height asks for a character height of 7 instead of a cell height; 0 above
      // leaves the height to the default.
      DrawEveryCode(dc, family, -7);
    }
    DeleteDC(dc);
    // Unregistering here keeps this input's faces out of the next input's RegisteredFamilies.
    RemoveFontResource(FontPath().c_str());
  }
  std::remove(FontPath().c_str());
  return 0;
}
