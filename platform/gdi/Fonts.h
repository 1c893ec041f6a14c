#pragma once
// The registered font files and the realisation of font requests.

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/FontMapper.h"
#include "platform/gdi/RealFont.h"

namespace win::gdi {

// The font that serves `request`: a registered raster face, or an installed
// platform face at the size asked. Null only when no font can be found at all.
[[nodiscard]] std::shared_ptr<const RealFont> RealiseFont(const FontRequest& request);

// The default font of a new device context: the platform's system font.
[[nodiscard]] std::shared_ptr<const RealFont> DefaultRealFont();

// Registers every raster face of a .fon or .fnt file; the number of faces
// added, 0 when the file cannot be read or holds no raster font. A file added
// again is counted and must be removed as often.
int RegisterFontFile(const std::string& path);
bool UnregisterFontFile(const std::string& path);
// Forgets every registered font file and the fonts made from them at once.
void ForgetFontFiles() noexcept;

// The family names of every registered raster face, in registration order.
[[nodiscard]] std::vector<std::string> RegisteredFamilies();

}  // namespace win::gdi
