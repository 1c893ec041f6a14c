#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/backend/sdl/KeyMap.h"
#include "platform/backend/sdl/TextCodec.h"
#include "platform/user/User.h"

namespace {

using win::sdl::Cp1252FromUtf8;
using win::sdl::TypedText;
using win::sdl::Utf8FromCp1252;

TEST(DesktopText, Utf8BecomesWindows1252AndRefusesWhatItLacks) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string bytes;
    std::size_t refused;
  };
  const Case cases[] = {
      {"ASCII", "Abc 9", "Abc 9", 0},
      {"Latin-1 letter", "caf\xC3\xA9", "caf\xE9", 0},
      {"euro sign lies at 0x80", "\xE2\x82\xAC", "\x80", 0},
      {"curly quotes", "\xE2\x80\x9Cx\xE2\x80\x9D", "\x93x\x94", 0},
      {"a character the code page lacks", "a\xE6\x97\xA5z", "az", 1},
      {"a four-byte character", "\xF0\x9F\x8E\xB5", "", 1},
      {"a lead byte cut off", "a\xC3", "a", 1},
      {"an overlong slash", "\xC0\xAF", "", 2},
      {"a surrogate", "\xED\xA0\x80", "", 3},
      {"the replacement character itself", "\xEF\xBF\xBD", "", 1},
  };
  for (const Case& c : cases) {
    const win::sdl::Cp1252Text text = Cp1252FromUtf8(c.utf8);
    EXPECT_EQ(text.bytes, c.bytes) << c.name;
    EXPECT_EQ(text.refused, c.refused) << c.name;
  }
}

TEST(DesktopText, EveryDefinedByteComesBackFromItsUtf8) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const win::sdl::Cp1252Text back = Cp1252FromUtf8(Utf8FromCp1252(one));
    const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
    if (undefined) {
      EXPECT_EQ(back.refused, 1U) << "byte " << byte;
    } else {
      EXPECT_EQ(back.bytes, one) << "byte " << byte;
    }
  }
}

TEST(DesktopText, TypedTextKeepsPrintableCharactersOnly) {
  const win::sdl::Cp1252Text typed = TypedText("a\tb\x7F\xC3\xBC");
  EXPECT_EQ(typed.bytes, "ab\xFC");
  EXPECT_EQ(typed.refused, 0U);
}

TEST(DesktopKeys, KeysBecomeVirtualKeys) {
  // SDL key codes: printable keys are their lower-case character; the others
  // are their scan code with bit 30 set.
  constexpr std::int32_t kScancodeKey = 1 << 30;
  struct Case {
    const char* name;
    std::int32_t keycode;
    unsigned virtualKey;
  };
  const Case cases[] = {
      {"a", 'a', 'A'},
      {"z", 'z', 'Z'},
      {"7", '7', '7'},
      {"Return", '\r', static_cast<unsigned>(win::VK_RETURN)},
      {"Escape", 27, static_cast<unsigned>(win::VK_ESCAPE)},
      {"Delete", 127, static_cast<unsigned>(win::VK_DELETE)},
      {"F1", kScancodeKey | 58, 0x70},
      {"F12", kScancodeKey | 69, 0x7B},
      {"Left", kScancodeKey | 80, static_cast<unsigned>(win::VK_LEFT)},
      {"keypad 5", kScancodeKey | 93, '5'},
      {"keypad Enter", kScancodeKey | 88, static_cast<unsigned>(win::VK_RETURN)},
      {"left Shift", kScancodeKey | 225, static_cast<unsigned>(win::VK_SHIFT)},
      {"right Alt", kScancodeKey | 230, static_cast<unsigned>(win::VK_MENU)},
      {"Caps Lock has no name", kScancodeKey | 57, 0},
      {"upper-case code is no key", 'A', 0},
  };
  for (const Case& c : cases) EXPECT_EQ(win::sdl::VirtualKeyFromKeycode(c.keycode), c.virtualKey) << c.name;
}

TEST(DesktopKeys, AltMakesNoTextButAltGrDoes) {
  // SDL's modifier bits: left Shift 0x0001, left Ctrl 0x0040, left Alt 0x0100,
  // right Alt 0x0200, the mode (AltGr) key 0x4000.
  struct Case {
    const char* name;
    std::uint16_t modifiers;
    bool typing;
  };
  const Case cases[] = {
      {"nothing held", 0x0000, true},    {"Shift", 0x0001, true},          {"left Alt", 0x0100, false},
      {"Shift and left Alt", 0x0101, false}, {"right Alt", 0x0200, false}, {"AltGr, the mode key", 0x4000, true},
      {"Ctrl and AltGr", 0x4040, true},
  };
  for (const Case& c : cases) EXPECT_EQ(win::sdl::IsTyping(c.modifiers), c.typing) << c.name;
}

}  // namespace
