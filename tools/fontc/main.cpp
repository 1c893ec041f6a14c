// vantr-fontc out.fon in1.bdf [in2.bdf ...]: compiles BDF fonts into one NE
// font resource file. The module name is the output file's name without its
// extension, in capitals.

#include "tools/fontc/FontCompiler.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

[[nodiscard]] bool ReadText(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

[[nodiscard]] std::string ModuleName(const std::filesystem::path& out) {
    std::string name = out.stem().string().substr(0, 8);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name.empty() ? std::string("FONTS") : name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vantr-fontc out.fon in1.bdf [in2.bdf ...]\n");
        return 2;
    }
    std::vector<fontc::BdfFont> fonts;
    for (int i = 2; i < argc; ++i) {
        std::string text;
        if (!ReadText(argv[i], text)) {
            std::fprintf(stderr, "vantr-fontc: cannot read %s\n", argv[i]);
            return 1;
        }
        fontc::BdfParseResult parsed = fontc::ParseBdf(text);
        if (!parsed.ok) {
            std::fprintf(stderr, "vantr-fontc: %s: %s\n", argv[i], parsed.error.c_str());
            return 1;
        }
        fonts.push_back(std::move(parsed.font));
    }
    const fontc::FonResult fon = fontc::BuildFon(fonts, ModuleName(argv[1]));
    if (!fon.ok) {
        std::fprintf(stderr, "vantr-fontc: %s\n", fon.error.c_str());
        return 1;
    }
    // Write beside the target and rename, so that a failed write never leaves
    // a truncated font file where the program looks for it.
    const std::filesystem::path target(argv[1]);
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(fon.bytes.data()), static_cast<std::streamsize>(fon.bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "vantr-fontc: cannot write %s\n", temporary.string().c_str());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::fprintf(stderr, "vantr-fontc: cannot write %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    return 0;
}
