// Feeds arbitrary text to the font compiler's BDF parser; whatever it accepts
// must compile into a font file.

#include "tools/fontc/FontCompiler.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = fontc::ParseBdf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok) return 0;
    const auto fon = fontc::BuildFon(std::vector<fontc::BdfFont>{parsed.font}, "FUZZ");
    if (!fon.ok || fon.bytes.empty()) std::abort();
    return 0;
}
