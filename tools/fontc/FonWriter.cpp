#include "tools/fontc/ByteWriter.h"
#include "tools/fontc/FontCompiler.h"

namespace fontc {
namespace {

constexpr std::size_t neOffset = 0x80;
constexpr std::uint32_t alignShift = 4;  // resources start on 16-byte boundaries
constexpr std::size_t alignment = std::size_t{1} << alignShift;
constexpr std::uint32_t typeFontDir = 0x8007, typeFont = 0x8008;
constexpr std::uint32_t flagsFontDir = 0x0C50;  // movable, shared, preloaded
constexpr std::uint32_t flagsFont = 0x1C30;     // movable, shared, discardable
constexpr std::size_t fontDirEntryFixed = 113;  // the FNT header up to its reserved dword

// A DOS program that says what the file is and ends, for the old loader.
void WriteDosStub(ByteWriter& out) {
    constexpr std::string_view message = "This is a font resource file.\r\n$";
    const std::size_t imageSize = 0x40 + 14 + message.size();
    out.FixedText("MZ", 2);
    out.Word16(static_cast<std::uint32_t>(imageSize % 512));
    out.Word16(static_cast<std::uint32_t>((imageSize + 511) / 512));
    out.Word16(0);       // relocations
    out.Word16(4);       // header paragraphs
    out.Word16(0);       // minimum extra paragraphs
    out.Word16(0xFFFF);  // maximum extra paragraphs
    out.Word16(0);       // SS
    out.Word16(0xB8);    // SP
    out.Word16(0);       // checksum
    out.Word16(0);       // IP
    out.Word16(0);       // CS
    out.Word16(0x40);    // relocation table offset
    out.Word16(0);       // overlay
    out.PadTo(0x3C);
    out.Word32(neOffset);
    // push cs; pop ds; mov dx, message; mov ah, 9; int 21h; mov ax, 4C01h; int 21h
    for (const std::uint8_t b : {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21})
        out.Byte(b);
    for (const char c : message) out.Byte(static_cast<std::uint8_t>(c));
    out.PadTo(neOffset);
}

[[nodiscard]] std::string Description(std::span<const BdfFont> fonts) {
    // Windows knows a font module by a description starting with FONTRES,
    // the aspect and the resolutions; the faces follow for a person to read.
    std::string text = "FONTRES 100,96,96 : ";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (i > 0) text += ", ";
        text += fonts[i].family + " " + std::to_string(fonts[i].pixelHeight);
    }
    return text.size() > 255 ? text.substr(0, 255) : text;
}

[[nodiscard]] std::vector<std::uint8_t> FontDirectory(const std::vector<std::vector<std::uint8_t>>& fnts,
                                                      std::span<const BdfFont> fonts) {
    ByteWriter out;
    out.Word16(static_cast<std::uint32_t>(fnts.size()));
    for (std::size_t i = 0; i < fnts.size(); ++i) {
        out.Word16(static_cast<std::uint32_t>(i + 1));  // the FONT resource's ordinal
        for (std::size_t b = 0; b < fontDirEntryFixed; ++b) out.Byte(fnts[i][b]);
        out.ZeroText({});  // device name
        out.ZeroText(fonts[i].family);
    }
    return out.Take();
}

void WriteNameInfo(ByteWriter& out, std::size_t offset, std::size_t size, std::uint32_t flags, std::uint32_t id) {
    out.Word16(static_cast<std::uint32_t>(offset >> alignShift));
    out.Word16(static_cast<std::uint32_t>((size + alignment - 1) >> alignShift));
    out.Word16(flags);
    out.Word16(id);
    out.Word32(0);  // handle and usage, for the loader
}

// Where each part of the file goes; the tables between the NE header and the
// resources have known sizes, so every offset is known before writing.
struct FileLayout {
    std::size_t resourceTableSize = 0, fontDirNameOffset = 0;
    std::size_t residentNames = 0, moduleRefs = 0, importedNames = 0, entryTable = 0;
    std::size_t nonResident = 0, nonResidentSize = 0;
    std::vector<std::size_t> resourceOffsets;  // the font directory, then each font
    std::size_t end = 0;
};

constexpr std::size_t neHeaderSize = 0x40;
constexpr std::size_t entryTableSize = 2;
constexpr std::string_view fontDirName = "FONTDIR";

[[nodiscard]] std::size_t Align(std::size_t value) noexcept { return (value + alignment - 1) & ~(alignment - 1); }

[[nodiscard]] FileLayout PlanFile(std::size_t fontCount, std::size_t moduleLength, std::size_t descriptionLength,
                                  std::size_t directorySize, const std::vector<std::vector<std::uint8_t>>& fnts) {
    FileLayout layout;
    layout.fontDirNameOffset = 2 + 8 + 12 + 8 + 12 * fontCount + 2;
    layout.resourceTableSize = layout.fontDirNameOffset + 1 + fontDirName.size() + 1;
    layout.residentNames = neHeaderSize + layout.resourceTableSize;
    layout.moduleRefs = layout.residentNames + 1 + moduleLength + 2 + 1;
    layout.importedNames = layout.moduleRefs;  // no module references
    layout.entryTable = layout.importedNames + 1;
    layout.nonResident = neOffset + layout.entryTable + entryTableSize;
    layout.nonResidentSize = 1 + descriptionLength + 2 + 1;
    std::size_t at = Align(layout.nonResident + layout.nonResidentSize);
    layout.resourceOffsets.push_back(at);
    at += Align(directorySize);
    for (const auto& fnt : fnts) {
        layout.resourceOffsets.push_back(at);
        at += Align(fnt.size());
    }
    layout.end = at;
    return layout;
}

void WriteNeHeader(ByteWriter& out, const FileLayout& layout, std::size_t fontCount) {
    out.FixedText("NE", 2);
    out.Byte(5);  // linker version
    out.Byte(10);
    out.Word16(static_cast<std::uint32_t>(layout.entryTable));
    out.Word16(static_cast<std::uint32_t>(entryTableSize));
    out.Word32(0);       // CRC
    out.Word16(0x8000);  // a library module without data segment
    out.Word16(0);       // automatic data segment
    out.Word16(0);       // heap
    out.Word16(0);       // stack
    out.Word32(0);       // CS:IP
    out.Word32(0);       // SS:SP
    out.Word16(0);       // segments
    out.Word16(0);       // module references
    out.Word16(static_cast<std::uint32_t>(layout.nonResidentSize));
    out.Word16(static_cast<std::uint32_t>(neHeaderSize));  // segment table, empty
    out.Word16(static_cast<std::uint32_t>(neHeaderSize));  // resource table
    out.Word16(static_cast<std::uint32_t>(layout.residentNames));
    out.Word16(static_cast<std::uint32_t>(layout.moduleRefs));
    out.Word16(static_cast<std::uint32_t>(layout.importedNames));
    out.Word32(static_cast<std::uint32_t>(layout.nonResident));
    out.Word16(0);  // movable entry points
    out.Word16(alignShift);
    out.Word16(static_cast<std::uint32_t>(fontCount + 1));
    out.Byte(2);  // Windows
    out.Byte(0);
    out.Word16(0);
    out.Word16(0);
    out.Word16(0);
    out.Word16(0x030A);  // Windows 3.10
}

void WriteResourceTable(ByteWriter& out, const FileLayout& layout, std::size_t directorySize,
                        const std::vector<std::vector<std::uint8_t>>& fnts) {
    out.Word16(alignShift);
    out.Word16(typeFontDir);
    out.Word16(1);
    out.Word32(0);
    WriteNameInfo(out, layout.resourceOffsets[0], directorySize, flagsFontDir,
                  static_cast<std::uint32_t>(layout.fontDirNameOffset));
    out.Word16(typeFont);
    out.Word16(static_cast<std::uint32_t>(fnts.size()));
    out.Word32(0);
    for (std::size_t i = 0; i < fnts.size(); ++i) {
        WriteNameInfo(out, layout.resourceOffsets[i + 1], fnts[i].size(), flagsFont,
                      0x8000 | static_cast<std::uint32_t>(i + 1));
    }
    out.Word16(0);
    out.CountedText(fontDirName);
    out.Byte(0);
}

}  // namespace

FonResult BuildFon(std::span<const BdfFont> fonts, std::string_view moduleName) {
    FonResult result;
    if (fonts.empty() || fonts.size() > 0x7FFF) {
        result.error = "a font file needs between 1 and 32767 fonts";
        return result;
    }
    std::vector<std::vector<std::uint8_t>> fnts;
    for (const BdfFont& font : fonts) {
        FntResult fnt = BuildFnt(font);
        if (!fnt.ok) {
            result.error = fnt.error;
            return result;
        }
        fnts.push_back(std::move(fnt.bytes));
    }
    const std::vector<std::uint8_t> directory = FontDirectory(fnts, fonts);
    const std::string description = Description(fonts);
    const std::string_view module = moduleName.substr(0, 255);
    const FileLayout layout = PlanFile(fnts.size(), module.size(), description.size(), directory.size(), fnts);
    if ((layout.end >> alignShift) > 0xFFFF) {
        result.error = "the fonts are too large for one font file";
        return result;
    }

    ByteWriter out;
    WriteDosStub(out);
    WriteNeHeader(out, layout, fnts.size());
    WriteResourceTable(out, layout, directory.size(), fnts);
    out.CountedText(module);  // resident names: the module name, ordinal 0
    out.Word16(0);
    out.Byte(0);
    out.Byte(0);                   // imported names: the empty name at offset 0
    out.Word16(0);                 // entry table: no bundles
    out.CountedText(description);  // non-resident names: the description, ordinal 0
    out.Word16(0);
    out.Byte(0);

    out.PadTo(layout.resourceOffsets[0]);
    out.Append(directory);
    for (std::size_t i = 0; i < fnts.size(); ++i) {
        out.PadTo(layout.resourceOffsets[i + 1]);
        out.Append(fnts[i]);
    }
    out.PadTo(layout.end);
    result.bytes = out.Take();
    result.ok = true;
    return result;
}

}  // namespace fontc
